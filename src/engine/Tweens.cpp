#include "platform/Tweens.h"

#include <cassert>

#include "engine/Engine.h"
#include "engine/TweenManager.h"
#include "engine/TweenProperty.h"
#include "platform/Image.h"
#include "platform/Object.h"
#include "platform/RectTransform.h"

namespace {

template <class T>
Tween Start(Object* target, std::function<T()> get, std::function<void(T)> set, T to, float duration) {
  return Engine::Current().Tweens().Add(
      target, std::make_unique<ValueProperty<T>>(std::move(get), std::move(set), to), duration);
}

}  // namespace

Tween Tweens::Move(Object* o, Vec3 to, float duration) {
  assert(o && "Tweens::Move needs a target");
  return Start<Vec3>(o, [o] { return o->Position(); }, [o](Vec3 v) { o->SetPosition(v); }, to, duration);
}

Tween Tweens::MoveLocal(Object* o, Vec3 to, float duration) {
  assert(o && "Tweens::MoveLocal needs a target");
  return Start<Vec3>(o, [o] { return o->LocalPosition(); }, [o](Vec3 v) { o->SetLocalPosition(v); }, to,
                     duration);
}

Tween Tweens::Rotate(Object* o, Vec3 eulerTo, float duration) {
  assert(o && "Tweens::Rotate needs a target");
  return Engine::Current().Tweens().Add(
      o,
      std::make_unique<RotationProperty>([o] { return o->Rotation(); }, [o](Quat q) { o->SetRotation(q); },
                                         Quat::Euler(eulerTo)),
      duration);
}

Tween Tweens::RotateLocal(Object* o, Vec3 eulerTo, float duration) {
  assert(o && "Tweens::RotateLocal needs a target");
  return Engine::Current().Tweens().Add(
      o,
      std::make_unique<RotationProperty>([o] { return o->LocalRotation(); },
                                         [o](Quat q) { o->SetLocalRotation(q); }, Quat::Euler(eulerTo)),
      duration);
}

Tween Tweens::Scale(Object* o, Vec3 to, float duration) {
  assert(o && "Tweens::Scale needs a target");
  return Start<Vec3>(o, [o] { return o->LocalScale(); }, [o](Vec3 v) { o->SetLocalScale(v); }, to, duration);
}

Tween Tweens::AnchorPos(RectTransform* r, Vec2 to, float duration) {
  assert(r && "Tweens::AnchorPos needs a target");
  return Start<Vec2>(r->GetObject(), [r] { return r->anchoredPosition; }, [r](Vec2 v) { r->anchoredPosition = v; },
                     to, duration);
}

Tween Tweens::Fill(Image* image, float to, float duration) {
  assert(image && "Tweens::Fill needs a target");
  return Start<float>(image->GetObject(), [image] { return image->FillAmount(); },
                      [image](float v) { image->SetFillAmount(v); }, to, duration);
}

int Tweens::PauseAll(const Object* target) { return Engine::Current().Tweens().PauseAll(target); }

int Tweens::PlayAll(const Object* target) { return Engine::Current().Tweens().PlayAll(target); }

int Tweens::KillAll(const Object* target) { return Engine::Current().Tweens().KillAll(target); }
