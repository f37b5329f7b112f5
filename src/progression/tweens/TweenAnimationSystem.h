#pragma once
// TweenAnimationSystem: a looping move, turn and pulse of its own object, each part switched on
// separately with its own duration, loop type and delay. Placed on objects; plays by itself
// when it becomes active (PlayOnEnable) and stops when it becomes inactive, so a later
// activation starts fresh from the values the object has then.
#include "platform/Component.h"
#include "platform/Ease.h"
#include "platform/Math.h"
#include "platform/Tween.h"

class TweenAnimationSystem : public Component {
public:
  int LoopMode = -1;  // loops of every part; -1 repeats forever
  Vec3 Movement{0, 0, 0};
  Vec3 Rotation_{0, 0, 0};  // Euler angles, degrees
  Vec3 Scale{0, 0, 0};
  Ease ease = Ease::Linear;
  bool PlayOnEnable = true;

  bool enablePositionAnimation = false;
  bool LocalPosition = false;
  float positionSpeed = 1;
  LoopType PositionLoopType = LoopType::Yoyo;
  float PositionDelay = 0;

  bool enableRotationAnimation = false;
  bool LocalRotation = false;
  float rotationSpeed = 1;
  LoopType RotationLoopType = LoopType::Yoyo;
  float RotationDelay = 0;

  bool enableScaleAnimation = false;
  LoopType ScaleLoopType = LoopType::Yoyo;
  float ScaleDelay = 0;
  float scaleSpeed = 1;

  bool Out_Of_TimeScale = false;  // all parts on real time

  void PlayAnimation();
  // Pauses every tween of this object.
  void StopAnimation();

protected:
  void OnEnable() override;
  void OnDisable() override;

private:
  void Configure(Tween tween, LoopType loopType, float delay) const;
};
