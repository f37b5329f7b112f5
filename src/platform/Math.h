#pragma once
// Small vector and rotation types shared by the engine, the game and the front end.
// Rotations are unit quaternions; Euler angles are in degrees, applied Z, then X, then Y,
// with +Y up and +Z forward (a left-handed world, as the scene content is laid out).
#include <cmath>

struct Vec2 {
  float x = 0, y = 0;
  constexpr Vec2() = default;
  constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}
  constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
  constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
  constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
  constexpr bool operator==(const Vec2&) const = default;
  static Vec2 Lerp(Vec2 a, Vec2 b, float t) { return a + (b - a) * t; }
};

struct Vec3 {
  float x = 0, y = 0, z = 0;
  constexpr Vec3() = default;
  constexpr Vec3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}
  constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
  constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
  constexpr Vec3 operator-() const { return {-x, -y, -z}; }
  constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
  constexpr Vec3 operator/(float s) const { return {x / s, y / s, z / s}; }
  constexpr bool operator==(const Vec3&) const = default;
  constexpr Vec3 Scaled(Vec3 o) const { return {x * o.x, y * o.y, z * o.z}; }
  float Length() const { return std::sqrt(x * x + y * y + z * z); }
  Vec3 Normalized() const {
    float l = Length();
    return l > 1e-6f ? *this / l : Vec3{};
  }
  static constexpr float Dot(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
  static constexpr Vec3 Cross(Vec3 a, Vec3 b) {
    return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
  }
  static Vec3 Lerp(Vec3 a, Vec3 b, float t) { return a + (b - a) * t; }
  static constexpr Vec3 Zero() { return {0, 0, 0}; }
  static constexpr Vec3 One() { return {1, 1, 1}; }
  static constexpr Vec3 Up() { return {0, 1, 0}; }
  static constexpr Vec3 Forward() { return {0, 0, 1}; }
};

struct Quat {
  float x = 0, y = 0, z = 0, w = 1;

  static constexpr Quat Identity() { return {0, 0, 0, 1}; }
  static Quat AngleAxis(float degrees, Vec3 axis);
  static Quat Euler(Vec3 degrees);
  static Quat Euler(float x, float y, float z) { return Euler(Vec3{x, y, z}); }
  // The rotation whose forward (+Z) points along `forward` with `up` kept as close to up as it
  // can; a zero forward gives the identity.
  static Quat LookRotation(Vec3 forward, Vec3 up = Vec3::Up());

  Quat operator*(Quat o) const;
  Vec3 operator*(Vec3 v) const;
  Quat Inverse() const { return {-x, -y, -z, w}; }
  Quat Normalized() const;
  Vec3 EulerAngles() const;
  bool ApproxEquals(Quat o, float eps = 1e-4f) const;
};
