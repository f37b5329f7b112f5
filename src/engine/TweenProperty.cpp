#include "engine/TweenProperty.h"

#include <algorithm>
#include <cmath>
#include <numbers>

RotationProperty::RotationProperty(std::function<Quat()> get, std::function<void(Quat)> set, Quat end)
    : get_(std::move(get)), set_(std::move(set)), end_(end.Normalized()) {}

void RotationProperty::Capture() {
  start_ = get_().Normalized();
  Measure();
}

void RotationProperty::Measure() {
  Quat delta = (start_.Inverse() * end_).Normalized();
  // q and -q are the same rotation; the one with w >= 0 is the turn of at most 180 degrees.
  if (delta.w < 0) delta = Quat{-delta.x, -delta.y, -delta.z, -delta.w};
  float w = std::clamp(delta.w, -1.0f, 1.0f);
  float s = std::sqrt(std::max(0.0f, 1 - w * w));
  degrees_ = 2 * std::acos(w) * 180 / std::numbers::pi_v<float>;
  axis_ = s > 1e-6f ? Vec3{delta.x / s, delta.y / s, delta.z / s} : Vec3{0, 1, 0};
}

void RotationProperty::Apply(float e) {
  if (e == 0) set_(start_);
  else if (e == 1) set_(end_);
  else set_((start_ * Quat::AngleAxis(degrees_ * e, axis_)).Normalized());
}

void RotationProperty::Advance() {
  Quat next = (end_ * Quat::AngleAxis(degrees_, axis_)).Normalized();
  start_ = end_;
  end_ = next;
}
