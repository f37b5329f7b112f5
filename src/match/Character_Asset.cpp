#include "match/Character_Asset.h"

#include <algorithm>

#include "platform/AudioSource.h"
#include "platform/Random.h"

void Character_Asset::PlayRandomVoice(AudioSource* AS) const {
  if (!AS) return;
  Clip clip;
  switch (Random::Range(0, 3)) {
    case 0: clip = RandomClip(_Stage_1_Voices); break;
    case 1: clip = _Stage_2_Voice; break;
    default: clip = RandomClip(_Stage_3_Voice); break;
  }
  AS->clip = clip;
  AS->loop = false;
  AS->Play();
}

Character_Asset::Clip Character_Asset::Stage1Voice(int count) const {
  if (_Stage_1_Voices.empty()) return nullptr;
  const int last = static_cast<int>(_Stage_1_Voices.size()) - 1;
  return _Stage_1_Voices[static_cast<std::size_t>(std::clamp(count - 1, 0, last))];
}

Character_Asset::Clip Character_Asset::RandomClip(const std::vector<Clip>& clips) {
  if (clips.empty()) return nullptr;
  return clips[static_cast<std::size_t>(Random::Range(0, static_cast<int>(clips.size())))];
}
