#pragma once
// Sound_Asset: the table of interface sound clips, a data asset reached through
// GameSetting::_SounData. The selection screen, the HUD and the outcome screens play through it
// on their own audio players.
#include <memory>

#include "platform/AudioClip.h"

class AudioSource;

class Sound_Asset {
public:
  std::shared_ptr<AudioClip> ButtonSound;
  std::shared_ptr<AudioClip> _HintSound;
  std::shared_ptr<AudioClip> _WinSound;
  std::shared_ptr<AudioClip> _LoseSound;

  // Makes `ac` the player's clip and plays it from the start, stopping what it played. Without a
  // player or a clip it does nothing.
  void PlaySound(AudioSource* AS, const std::shared_ptr<AudioClip>& ac) const;
  void PlayButtonSound(AudioSource* AS) const { PlaySound(AS, ButtonSound); }
  void PlayHintSound(AudioSource* AS) const { PlaySound(AS, _HintSound); }
  void PlayWinSound(AudioSource* AS) const { PlaySound(AS, _WinSound); }
  void PlayLoseSound(AudioSource* AS) const { PlaySound(AS, _LoseSound); }
};
