#include "progression/tweens/AssignMultipleScaleOnStart.h"

#include "platform/Object.h"
#include "platform/Tweens.h"

void AssignMultipleScaleOnStart::AssignScales() {
  float delay = initialDelay;
  for (Object* target : ObjToScale) {
    if (!target || !target->ActiveSelf()) continue;
    Tweens::PauseAll(target);
    target->SetLocalScale(ScaleStart);
    Tweens::Scale(target, ScaleEnd, speed).SetEase(SpeedType).SetDelay(delay).SetUpdate(Out_Of_Time_Scale);
    delay += DelayFactor;
  }
}

void AssignMultipleScaleOnStart::SkipAnimation() {
  for (Object* target : ObjToScale) {
    if (!target || !target->ActiveSelf()) continue;
    Tweens::PauseAll(target);
    target->SetLocalScale(ScaleStart);
    Tweens::Scale(target, ScaleEnd, 0);
  }
}

void AssignMultipleScaleOnStart::DisableAll() {
  for (Object* target : ObjToScale)
    if (target && !target->IsDestroyed()) Tweens::PauseAll(target);
}

void AssignMultipleScaleOnStart::OnEnable() {
  if (!ObjToScale.empty() && OnEnableBool) AssignScales();
}

void AssignMultipleScaleOnStart::OnDestroy() { DisableAll(); }
