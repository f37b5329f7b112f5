#include "platform/AudioListener.h"

#include <algorithm>

#include "engine/Engine.h"

float AudioListener::Volume() { return Engine::Current().Platform().volume; }

void AudioListener::SetVolume(float volume) {
  Engine::Current().Platform().volume = volume > 0 ? std::min(volume, 1.0f) : 0.0f;
}
