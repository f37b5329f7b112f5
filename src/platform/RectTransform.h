#pragma once
// RectTransform: the rectangle of a UI element, placed inside the rectangle of its nearest
// ancestor that has a RectTransform, or inside the canvas when a Canvas comes first.
//
// Coordinates: canvas units (see Canvas), origin at the canvas's BOTTOM-LEFT corner, y up.
// Anchors and pivot are fractions of the parent's rectangle / of this one's, (0,0) bottom-left.
// The rectangle: size = parent size * (anchorMax - anchorMin) + sizeDelta; the pivot sits at
// anchoredPosition from the point of the anchor rectangle under the pivot. The object's local
// position (x, y) adds to that, and its local scale (x, y) scales the element and its children
// about the pivot, so move and scale tweens of UI objects show. Rotation is not applied.
#include "platform/Component.h"
#include "platform/LayoutField.h"
#include "platform/Math.h"
#include "platform/Rect.h"

class Canvas;

class RectTransform : public Component {
public:
  LayoutField<Vec2> anchorMin = Vec2{0.5f, 0.5f};
  LayoutField<Vec2> anchorMax = Vec2{0.5f, 0.5f};
  LayoutField<Vec2> pivot = Vec2{0.5f, 0.5f};
  LayoutField<Vec2> anchoredPosition = Vec2{};
  LayoutField<Vec2> sizeDelta = Vec2{100, 100};

  // Fills the parent: anchors at the corners, no size difference, centred.
  void Stretch();

  // The element as shown, in canvas units.
  Rect CanvasRect() const;
  // The element as shown, in screen pixels (origin bottom-left).
  Rect ScreenRect() const;
  // The element before its own position offset and scale, in its parent's frame; its size is
  // the size the element lays its content out in.
  Rect LocalRect() const;
  // `canvasPoint` in canvas units.
  bool Contains(Vec2 canvasPoint) const;

  // How an element's frame maps to canvas units: p -> offset + p * scale (per axis), plus
  // the rectangle that children are anchored in (in this frame). A walk down the hierarchy
  // (UiView) carries the frames along instead of asking each element for its ancestors'.
  struct Frame {
    Rect rect;
    Vec2 offset{};
    Vec2 scale{1, 1};
  };
  // The frame the element on `object` is placed in: that of its nearest ancestor with a
  // RectTransform, or the canvas's when a Canvas comes first.
  static Frame ParentFrame(const Object* object);
  // The frame of `element` placed in `parent`; its children are placed in it.
  static Frame FrameOf(const RectTransform& element, const Frame& parent);
  // The frame of a canvas's root: the canvas's size in its own units.
  static Frame CanvasFrame(const Canvas& canvas);
  // The element of frame `frame` as shown, in canvas units.
  static Rect CanvasRectOf(const Frame& frame);

private:
  static Rect Place(const RectTransform& element, const Rect& parent);
};
