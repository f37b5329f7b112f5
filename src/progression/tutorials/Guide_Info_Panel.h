#pragma once
// Guide_Info_Panel: the sound of a guide's info panel. PlaySound() is bound to the panel's control
// and plays the sound unless it is already playing, so repeated taps do not restart it.
#include "platform/Component.h"

class AudioSource;

class Guide_Info_Panel : public Component {
public:
  AudioSource* _AudioSource = nullptr;

  void PlaySound();
};
