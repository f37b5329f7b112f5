#include "platform/Camera.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/Engine.h"
#include "platform/Object.h"

namespace {

// Half extents of the view at depth `z` in camera space.
Vec2 HalfExtent(const Camera& c, float z, Vec2 screen) {
  float aspect = screen.y > 0 ? screen.x / screen.y : 1;
  float halfH = c.orthographic ? c.orthographicSize
                               : z * std::tan(c.fieldOfView * std::numbers::pi_v<float> / 360);
  return {halfH * aspect, halfH};
}
}  // namespace

Vec3 Camera::WorldToScreen(Vec3 world, Vec2 screen) const {
  Object* o = GetObject();
  Vec3 local = o->Rotation().Inverse() * (world - o->Position());
  Vec2 half = HalfExtent(*this, local.z, screen);
  if (half.x == 0 || half.y == 0) return {screen.x / 2, screen.y / 2, local.z};
  float nx = local.x / half.x;
  float ny = local.y / half.y;
  return {(nx + 1) / 2 * screen.x, (ny + 1) / 2 * screen.y, local.z};
}

Vec3 Camera::ScreenToWorld(Vec3 screen, Vec2 size) const {
  Object* o = GetObject();
  Vec2 half = HalfExtent(*this, screen.z, size);
  float nx = size.x > 0 ? screen.x / size.x * 2 - 1 : 0;
  float ny = size.y > 0 ? screen.y / size.y * 2 - 1 : 0;
  Vec3 local{nx * half.x, ny * half.y, screen.z};
  return o->Position() + o->Rotation() * local;
}

Camera* Camera::Main() {
  const std::vector<Camera*>& cameras = Engine::Current().Platform().cameras;
  return cameras.empty() ? nullptr : cameras.front();
}

void Camera::OnEnable() { Engine::Current().Platform().cameras.push_back(this); }

void Camera::OnDisable() { std::erase(Engine::Current().Platform().cameras, this); }
