#pragma once
// Tween: a handle to one running tween, as the Tweens functions return it. The handle stays
// valid after the tween has ended or its target was destroyed: every operation on an ended
// tween (or on an empty handle) does nothing and IsActive() is false.
//
// Settings are chained and take effect if made before the tween starts, i.e. in the same frame
// it was created:  Tweens::Move(obj, to, 1).SetEase(Ease::OutBack).SetDelay(0.5f).OnComplete(f);
//
// Timing: a tween created during a frame starts counting in the next frame; one created
// outside a frame counts from the next frame step. After its delay it captures the target's
// current value as its start, then runs `duration` seconds per loop. It ends exactly on its
// end value (a yoyo with an even loop count ends on its start value), then calls OnComplete.
#include <functional>
#include <memory>

#include "platform/Ease.h"

class Object;
struct TweenState;

enum class LoopType {
  Restart,      // each loop starts again from the start value
  Yoyo,         // loops run forwards and backwards in turn
  Incremental,  // each loop continues from where the last one ended, by the same change
};

class Tween {
public:
  Tween() = default;
  explicit Tween(std::shared_ptr<TweenState> state) : state_(std::move(state)) {}

  Tween SetEase(Ease ease);
  Tween SetDelay(float seconds);
  // `count` is the total number of loops (1 = play once; -1 = forever).
  Tween SetLoops(int count, LoopType type = LoopType::Restart);
  // true: runs on real time, ignoring the time scale and the application's suspension.
  Tween SetUpdate(bool realTime);
  // Called once when the tween completes; not called when it is killed.
  Tween OnComplete(std::function<void()> action);

  // Ends the tween where it is, without OnComplete.
  void Kill();
  void Pause();
  void Play();

  // Not yet completed nor killed (a paused tween is active).
  bool IsActive() const;
  bool IsPlaying() const;
  // The object whose property the tween changes; nullptr once the tween has ended.
  Object* Target() const;

private:
  std::shared_ptr<TweenState> state_;
};
