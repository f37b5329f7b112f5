#include "platform/AudioListener.h"

#include <algorithm>

namespace {
float g_volume = 1;
}  // namespace

float AudioListener::Volume() { return g_volume; }

void AudioListener::SetVolume(float volume) { g_volume = volume > 0 ? std::min(volume, 1.0f) : 0.0f; }
