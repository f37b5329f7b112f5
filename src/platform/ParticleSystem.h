#pragma once
// ParticleSystem: a particle effect. Like audio, it follows engine game time: played at game
// time T it is playing until T + `duration` (forever while `loop`). An effect that becomes
// inactive stops; with `playOnAwake` it plays each time it becomes active.
#include "platform/Component.h"

class ParticleSystem : public Component {
public:
  float duration = 1;
  bool loop = false;
  bool playOnAwake = false;

  // Plays from the start. Does nothing while inactive or disabled.
  void Play();
  void Stop() { playing_ = false; }
  bool IsPlaying() const;

protected:
  void OnEnable() override;
  void OnDisable() override { Stop(); }

private:
  bool playing_ = false;
  double startedAt_ = 0;
};
