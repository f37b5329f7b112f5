#pragma once
// Canvas: a screen layer of the UI model. Its descendants with a RectTransform are laid out in
// the canvas's units: the reference resolution scaled to the screen's aspect (the scale factor
// blends matching width and height by `matchWidthOrHeight`, 0 = width, 1 = height). Canvases are
// drawn and hit-tested by `sortingOrder`, higher in front; at equal order the one that became
// active later is in front. The window front end sets the screen size; headless runs keep
// 1920x1080.
#include <vector>

#include "platform/Component.h"
#include "platform/LayoutField.h"
#include "platform/Math.h"

class Canvas : public Component {
public:
  LayoutField<int> sortingOrder = 0;
  LayoutField<Vec2> referenceResolution = Vec2{1920, 1080};
  LayoutField<float> matchWidthOrHeight = 0.5f;

  // Screen pixels per canvas unit (worked out again only when the screen, the reference
  // resolution or the match has changed).
  float ScaleFactor() const;
  // The canvas's size in its own units (the root rectangle its elements are anchored to).
  Vec2 Size() const;
  // True while this canvas and every canvas above it are active and enabled.
  bool IsShown() const;

  // Canvases that are active and enabled, in the order they became so.
  static const std::vector<Canvas*>& Active();
  // The nearest Canvas on `object` or its ancestors, or nullptr.
  static Canvas* Of(const Object* object);

  static Vec2 ScreenSize();
  static void SetScreenSize(Vec2 pixels);

protected:
  void OnEnable() override;
  void OnDisable() override;

private:
  // ScaleFactor on a screen of `screen` pixels.
  float ScaleFactorOn(Vec2 screen) const;

  // The last ScaleFactor and what it was worked out from.
  struct Scale {
    Vec2 screen{};
    Vec2 reference{};
    float match = 0;
    float factor = 0;
  };
  mutable Scale scale_;
};
