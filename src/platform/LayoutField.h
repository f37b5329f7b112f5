#pragma once
// LayoutField: a public value of a UI component that decides where an element sits or whether
// it is seen or hit (a RectTransform's anchors, pivot, position and size, a canvas's order and
// scaling, an image's or a label's raycastTarget). It reads as the value itself; assigning it
// another value (bit for bit) raises Object::UiStamp, so a look at the UI model (UiView) can
// keep what it saw while the stamp stands still. Read a member of the value through Get()
// (`rect.sizeDelta.Get().x`); change one by assigning the whole value.
#include <cstring>
#include <type_traits>

#include "platform/Object.h"

template <class T>
class LayoutField {
  static_assert(std::is_trivially_copyable_v<T>, "compared bit for bit");

public:
  LayoutField() = default;
  LayoutField(const T& value) : value_(value) {}  // implicit: made as the value is
  LayoutField(const LayoutField&) = default;

  LayoutField& operator=(const T& value) {
    if (std::memcmp(&value_, &value, sizeof(T)) == 0) return *this;
    value_ = value;
    Object::UiChanged();
    return *this;
  }
  LayoutField& operator=(const LayoutField& other) { return *this = other.value_; }

  operator const T&() const { return value_; }  // implicit: read as the value is
  const T& Get() const { return value_; }

private:
  T value_{};
};
