#include "platform/Math.h"

#include <numbers>

namespace {
constexpr float kDegToRad = std::numbers::pi_v<float> / 180.0f;
constexpr float kRadToDeg = 180.0f / std::numbers::pi_v<float>;

float NormalizeDegrees(float a) {
  a = std::fmod(a, 360.0f);
  return a < 0 ? a + 360.0f : a;
}
}  // namespace

Quat Quat::AngleAxis(float degrees, Vec3 axis) {
  Vec3 n = axis.Normalized();
  float half = degrees * kDegToRad * 0.5f;
  float s = std::sin(half);
  return Quat{n.x * s, n.y * s, n.z * s, std::cos(half)};
}

Quat Quat::Euler(Vec3 d) {
  // Z first, then X, then Y: q = qy * qx * qz.
  return AngleAxis(d.y, {0, 1, 0}) * AngleAxis(d.x, {1, 0, 0}) * AngleAxis(d.z, {0, 0, 1});
}

Quat Quat::operator*(Quat o) const {
  return Quat{w * o.x + x * o.w + y * o.z - z * o.y, w * o.y - x * o.z + y * o.w + z * o.x,
              w * o.z + x * o.y - y * o.x + z * o.w, w * o.w - x * o.x - y * o.y - z * o.z};
}

Vec3 Quat::operator*(Vec3 v) const {
  Vec3 u{x, y, z};
  Vec3 t = Vec3::Cross(u, v) * 2.0f;
  return v + t * w + Vec3::Cross(u, t);
}

Quat Quat::Normalized() const {
  float l = std::sqrt(x * x + y * y + z * z + w * w);
  if (l < 1e-9f) return Identity();
  return Quat{x / l, y / l, z / l, w / l};
}

Quat Quat::LookRotation(Vec3 forward, Vec3 up) {
  Vec3 f = forward.Normalized();
  if (f.Length() < 0.5f) return Identity();
  Vec3 r = Vec3::Cross(up, f).Normalized();
  if (r.Length() < 0.5f) r = Vec3::Cross(Vec3{0, 0, 1}, f).Normalized();
  if (r.Length() < 0.5f) r = Vec3{1, 0, 0};
  Vec3 u = Vec3::Cross(f, r);
  // Columns of the rotation matrix are r, u, f.
  float m00 = r.x, m01 = u.x, m02 = f.x;
  float m10 = r.y, m11 = u.y, m12 = f.y;
  float m20 = r.z, m21 = u.z, m22 = f.z;
  float trace = m00 + m11 + m22;
  Quat q;
  if (trace > 0) {
    float s = std::sqrt(trace + 1.0f) * 2;
    q = {(m21 - m12) / s, (m02 - m20) / s, (m10 - m01) / s, 0.25f * s};
  } else if (m00 > m11 && m00 > m22) {
    float s = std::sqrt(1.0f + m00 - m11 - m22) * 2;
    q = {0.25f * s, (m01 + m10) / s, (m02 + m20) / s, (m21 - m12) / s};
  } else if (m11 > m22) {
    float s = std::sqrt(1.0f + m11 - m00 - m22) * 2;
    q = {(m01 + m10) / s, 0.25f * s, (m12 + m21) / s, (m02 - m20) / s};
  } else {
    float s = std::sqrt(1.0f + m22 - m00 - m11) * 2;
    q = {(m02 + m20) / s, (m12 + m21) / s, 0.25f * s, (m10 - m01) / s};
  }
  return q.Normalized();
}

Vec3 Quat::EulerAngles() const {
  // Inverse of Euler(): q = qy * qx * qz.
  float sinX = 2.0f * (w * x - y * z);
  float ex;
  float ey;
  float ez;
  if (std::fabs(sinX) >= 0.9999f) {
    ex = std::copysign(90.0f, sinX);
    ey = std::atan2(-2.0f * (x * z - w * y), 1.0f - 2.0f * (y * y + z * z)) * kRadToDeg;
    ez = 0;
  } else {
    ex = std::asin(sinX) * kRadToDeg;
    ey = std::atan2(2.0f * (x * z + w * y), 1.0f - 2.0f * (x * x + y * y)) * kRadToDeg;
    ez = std::atan2(2.0f * (x * y + w * z), 1.0f - 2.0f * (x * x + z * z)) * kRadToDeg;
  }
  return {NormalizeDegrees(ex), NormalizeDegrees(ey), NormalizeDegrees(ez)};
}

bool Quat::ApproxEquals(Quat o, float eps) const {
  float d = std::fabs(x * o.x + y * o.y + z * o.z + w * o.w);
  return d > 1.0f - eps;
}
