#include "progression/tutorials/Guide_Info_Panel.h"

#include <cassert>

#include "platform/AudioSource.h"

void Guide_Info_Panel::PlaySound() {
  assert(_AudioSource && "the info panel is wired to its audio source");
  if (!_AudioSource->IsPlaying()) _AudioSource->Play();
}
