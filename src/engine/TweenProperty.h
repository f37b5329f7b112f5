#pragma once
// TweenProperty: the value one tween changes, as the TweenManager drives it. Capture() reads the
// start value when the tween starts; Apply(e) writes start + (end - start) * e, exactly the start
// at 0 and exactly the end at 1; Advance() moves the pair on by one change (incremental loops).
#include <functional>

#include "platform/Math.h"

class TweenProperty {
public:
  virtual ~TweenProperty() = default;
  virtual void Capture() = 0;
  virtual void Apply(float eased) = 0;
  virtual void Advance() = 0;
};

// A property of a plain value type (float, Vec2, Vec3) read and written through accessors.
template <class T>
class ValueProperty final : public TweenProperty {
public:
  ValueProperty(std::function<T()> get, std::function<void(T)> set, T end)
      : get_(std::move(get)), set_(std::move(set)), end_(end) {}

  void Capture() override { start_ = get_(); }
  void Apply(float e) override {
    if (e == 0) set_(start_);
    else if (e == 1) set_(end_);
    else set_(start_ + (end_ - start_) * e);
  }
  void Advance() override {
    T change = end_ - start_;
    start_ = end_;
    end_ = end_ + change;
  }

private:
  std::function<T()> get_;
  std::function<void(T)> set_;
  T start_{};
  T end_;
};

// A rotation, turned the short way from the captured start to the end rotation.
class RotationProperty final : public TweenProperty {
public:
  RotationProperty(std::function<Quat()> get, std::function<void(Quat)> set, Quat end);
  void Capture() override;
  void Apply(float e) override;
  void Advance() override;

private:
  void Measure();

  std::function<Quat()> get_;
  std::function<void(Quat)> set_;
  Quat start_{};
  Quat end_;
  Vec3 axis_{0, 1, 0};  // the turn from start to end, about `axis_` (in start's frame)
  float degrees_ = 0;
};
