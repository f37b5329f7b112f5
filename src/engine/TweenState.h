#pragma once
// TweenState: everything about one tween, shared by the TweenManager that runs it and the Tween
// handles that steer it. The manager drops its reference when the tween ends; handles keep the
// state (with `property` and `target` cleared) so that late calls are harmless.
#include <functional>
#include <memory>

#include "engine/TweenProperty.h"
#include "platform/Ease.h"
#include "platform/Tween.h"

class Object;

struct TweenState {
  Object* target = nullptr;
  std::unique_ptr<TweenProperty> property;
  float duration = 0;
  float delay = 0;
  Ease ease = Ease::Linear;
  int loops = 1;
  LoopType loopType = LoopType::Restart;
  bool realTime = false;
  std::function<void()> onComplete;

  bool holdFirstStep = false;  // created inside a frame: that frame's time does not count
  bool started = false;        // the delay is over and the start value captured
  bool paused = false;
  bool ended = false;          // completed or killed
  float delayElapsed = 0;
  float elapsed = 0;  // within the current loop
  int loop = 0;       // index of the current loop

  void End() {
    ended = true;
    target = nullptr;
    property.reset();
    onComplete = nullptr;
  }
};
