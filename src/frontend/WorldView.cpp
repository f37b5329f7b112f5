#include "frontend/WorldView.h"

#include <algorithm>
#include <cmath>

#include "platform/Camera.h"
#include "platform/Object.h"

namespace {
// Width of the floor disc round the table, as a share of the screen height.
constexpr float kTableScreenShare = 0.95f;
}  // namespace

WorldView::WorldView(const Camera& camera, Vec2 screenSize, Vec3 tableCenter)
    : camera_(camera), screen_(screenSize) {
  const Projected middle = Unzoomed(tableCenter);
  if (!middle.visible || middle.unit <= 0) return;
  zoom_ = std::clamp(screen_.y * kTableScreenShare / (2 * kFloorRadius * middle.unit), 0.5f, 3.0f);
  focusFrom_ = middle.point;
  focusTo_ = {screen_.x / 2, screen_.y * 0.42f};
}

WorldView::Projected WorldView::Unzoomed(Vec3 world) const {
  Projected out;
  const Vec3 p = camera_.WorldToScreen(world, screen_);
  if (p.z <= camera_.nearClipPlane) return out;
  const Vec3 up = camera_.WorldToScreen(world + camera_.GetObject()->Up(), screen_);
  out.point = {p.x, p.y};
  out.depth = p.z;
  out.unit = std::hypot(up.x - p.x, up.y - p.y);
  out.visible = true;
  return out;
}

WorldView::Projected WorldView::Project(Vec3 world) const {
  Projected out = Unzoomed(world);
  if (!out.visible) return out;
  out.point = focusTo_ + (out.point - focusFrom_) * zoom_;
  out.unit *= zoom_;
  return out;
}
