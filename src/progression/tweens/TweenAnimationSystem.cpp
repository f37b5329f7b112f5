#include "progression/tweens/TweenAnimationSystem.h"

#include "platform/Object.h"
#include "platform/Tweens.h"

void TweenAnimationSystem::Configure(Tween tween, LoopType loopType, float delay) const {
  tween.SetEase(ease).SetLoops(LoopMode, loopType).SetDelay(delay).SetUpdate(Out_Of_TimeScale);
}

void TweenAnimationSystem::PlayAnimation() {
  Object* self = GetObject();
  if (enablePositionAnimation) {
    Tween move = LocalPosition ? Tweens::MoveLocal(self, Movement, positionSpeed)
                               : Tweens::Move(self, Movement, positionSpeed);
    Configure(move, PositionLoopType, PositionDelay);
  }
  if (enableRotationAnimation) {
    Tween turn = LocalRotation ? Tweens::RotateLocal(self, Rotation_, rotationSpeed)
                               : Tweens::Rotate(self, Rotation_, rotationSpeed);
    Configure(turn, RotationLoopType, RotationDelay);
  }
  if (enableScaleAnimation) Configure(Tweens::Scale(self, Scale, scaleSpeed), ScaleLoopType, ScaleDelay);
}

void TweenAnimationSystem::StopAnimation() { Tweens::PauseAll(GetObject()); }

void TweenAnimationSystem::OnEnable() {
  if (PlayOnEnable) PlayAnimation();
}

void TweenAnimationSystem::OnDisable() { StopAnimation(); }
