#include "platform/RectTransform.h"

#include <algorithm>

#include "platform/Canvas.h"
#include "platform/Object.h"

namespace {
Vec2 Mul(Vec2 a, Vec2 b) { return {a.x * b.x, a.y * b.y}; }
}  // namespace

void RectTransform::Stretch() {
  anchorMin = {0, 0};
  anchorMax = {1, 1};
  pivot = {0.5f, 0.5f};
  anchoredPosition = Vec2{};
  sizeDelta = Vec2{};
}

Rect RectTransform::Place(const RectTransform& e, const Rect& parent) {
  Vec2 psize{parent.width, parent.height};
  Vec2 aMin = parent.Min() + Mul(psize, e.anchorMin);
  Vec2 aMax = parent.Min() + Mul(psize, e.anchorMax);
  Vec2 size = Mul(psize, e.anchorMax.Get() - e.anchorMin) + e.sizeDelta;
  Vec2 reference = aMin + Mul(aMax - aMin, e.pivot);
  Vec2 pivotAt = reference + e.anchoredPosition;
  Vec2 min = pivotAt - Mul(size, e.pivot);
  return {min.x, min.y, size.x, size.y};
}

RectTransform::Frame RectTransform::ParentFrame(const Object* object) {
  for (const Object* o = object->Parent(); o; o = o->Parent()) {
    if (auto* canvas = o->GetComponent<Canvas>()) return CanvasFrame(*canvas);
    if (auto* rt = o->GetComponent<RectTransform>()) return FrameOf(*rt, ParentFrame(o));
  }
  return Frame{};
}

RectTransform::Frame RectTransform::FrameOf(const RectTransform& e, const Frame& parent) {
  Rect local = Place(e, parent.rect);
  Vec3 lp = e.GetObject()->LocalPosition();
  Vec3 ls = e.GetObject()->LocalScale();
  Vec2 shift{lp.x, lp.y};
  Vec2 s{ls.x, ls.y};
  local.x += shift.x;
  local.y += shift.y;
  Vec2 pivotAt = local.Min() + Mul(Vec2{local.width, local.height}, e.pivot);
  // Children are anchored in `local`; scaling about the pivot: q = pivot + (p - pivot) * s.
  Frame f;
  f.rect = local;
  f.offset = parent.offset + Mul(parent.scale, pivotAt - Mul(pivotAt, s));
  f.scale = Mul(parent.scale, s);
  return f;
}

RectTransform::Frame RectTransform::CanvasFrame(const Canvas& canvas) {
  Vec2 size = canvas.Size();
  return Frame{{0, 0, size.x, size.y}, {}, {1, 1}};
}

Rect RectTransform::CanvasRectOf(const Frame& f) {
  Vec2 a = f.offset + Mul(f.rect.Min(), f.scale);
  Vec2 b = f.offset + Mul(f.rect.Max(), f.scale);
  Vec2 lo{std::min(a.x, b.x), std::min(a.y, b.y)};
  Vec2 hi{std::max(a.x, b.x), std::max(a.y, b.y)};
  return {lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

Rect RectTransform::LocalRect() const { return Place(*this, ParentFrame(GetObject()).rect); }

Rect RectTransform::CanvasRect() const { return CanvasRectOf(FrameOf(*this, ParentFrame(GetObject()))); }

Rect RectTransform::ScreenRect() const {
  Rect r = CanvasRect();
  Canvas* canvas = Canvas::Of(GetObject());
  float s = canvas ? canvas->ScaleFactor() : 1.0f;
  return {r.x * s, r.y * s, r.width * s, r.height * s};
}

bool RectTransform::Contains(Vec2 canvasPoint) const { return CanvasRect().Contains(canvasPoint); }
