#pragma once
// Tweens: the tweening library's entry points. Each function starts a tween of one property of
// one object on the current engine's TweenManager and returns its handle (see platform/Tween.h).
// "The tweens of an object" are those whose target is that object, including the tweens of its
// RectTransform and Image; they are killed when the object is destroyed.
#include "platform/Math.h"
#include "platform/Tween.h"

class Image;
class Object;
class RectTransform;

class Tweens {
public:
  static Tween Move(Object* target, Vec3 to, float duration);       // world position
  static Tween MoveLocal(Object* target, Vec3 to, float duration);  // local position
  // Turns the short way towards the Euler angles `eulerTo` (degrees).
  static Tween Rotate(Object* target, Vec3 eulerTo, float duration);       // world rotation
  static Tween RotateLocal(Object* target, Vec3 eulerTo, float duration);  // local rotation
  static Tween Scale(Object* target, Vec3 to, float duration);             // local scale
  static Tween AnchorPos(RectTransform* target, Vec2 to, float duration);
  static Tween Fill(Image* target, float to, float duration);  // fill amount, 0..1

  // Pause, resume or kill every tween of `target`; each returns how many tweens it touched.
  static int PauseAll(const Object* target);
  static int PlayAll(const Object* target);
  static int KillAll(const Object* target);
};
