#include "core/Sound_Asset.h"

#include "platform/AudioSource.h"

void Sound_Asset::PlaySound(AudioSource* AS, const std::shared_ptr<AudioClip>& ac) const {
  if (!AS || !ac) return;
  AS->clip = ac;
  AS->Play();
}
