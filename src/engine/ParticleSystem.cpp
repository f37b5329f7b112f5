#include "platform/ParticleSystem.h"

#include "platform/Time.h"

void ParticleSystem::Play() {
  if (!IsActiveAndEnabled()) return;
  playing_ = true;
  startedAt_ = Time::GameTime();
}

bool ParticleSystem::IsPlaying() const {
  return playing_ && (loop || Time::GameTime() < startedAt_ + duration);
}

void ParticleSystem::OnEnable() {
  if (playOnAwake) Play();
}
