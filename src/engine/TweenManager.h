#pragma once
// TweenManager: every running tween of one engine. The Tweens functions add tweens here
// (reached through Engine::Current().Tweens()); the engine advances them once a frame, after
// routines, and tells the manager about every object it destroys.
#include <cstddef>
#include <memory>
#include <vector>

#include "platform/Tween.h"

class Object;
class TweenProperty;

class TweenManager {
public:
  // Starts a tween of `property` on `target` lasting `duration` seconds per loop.
  Tween Add(Object* target, std::unique_ptr<TweenProperty> property, float duration);

  // Advances game-time tweens by `dt` and real-time tweens by `unscaledDt`. A tween created
  // earlier in this frame starts (captures its start value) but gets none of its time; one
  // created by a completion callback during this pass first runs in the next frame.
  void Update(float dt, float unscaledDt);
  // Kills the tweens of a dying object; they never touch it again.
  void OnObjectDestroyed(Object* object);

  int PauseAll(const Object* target);
  int PlayAll(const Object* target);
  int KillAll(const Object* target);

  // Tweens not yet completed nor killed.
  std::size_t ActiveCount() const;

private:
  void Advance(TweenState& tween, float dt);
  static void Finish(TweenState& tween);

  std::vector<std::shared_ptr<TweenState>> tweens_;
  bool updating_ = false;
};
