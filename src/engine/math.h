/*
 * Small value types for vectors, colours and affine transforms, passed mostly by copy and combined
 * through inline operators. Matrices act on column vectors, so a * b applies b first, and a
 * parent's matrix times a child's local one maps child space to the space above the parent.
 */
#pragma once

#include <cmath>

namespace engine {

struct Vec2 {
  float x = 0, y = 0;
  friend Vec2 operator+(Vec2 a, Vec2 b) { return {a.x + b.x, a.y + b.y}; }
  friend Vec2 operator-(Vec2 a, Vec2 b) { return {a.x - b.x, a.y - b.y}; }
  friend Vec2 operator*(Vec2 a, float s) { return {a.x * s, a.y * s}; }
  friend bool operator==(Vec2, Vec2) = default;
};

struct Vec3 {
  float x = 0, y = 0, z = 0;
  friend Vec3 operator+(Vec3 a, Vec3 b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
  friend Vec3 operator-(Vec3 a, Vec3 b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
  friend Vec3 operator*(Vec3 a, float s) { return {a.x * s, a.y * s, a.z * s}; }
  friend Vec3 operator*(float s, Vec3 a) { return a * s; }
  // Compares components exactly, with no tolerance, so two results that differ by rounding are
  // unequal.
  friend bool operator==(Vec3, Vec3) = default;
  Vec3& operator+=(Vec3 o) { return *this = *this + o; }
  float Dot(Vec3 o) const { return x * o.x + y * o.y + z * o.z; }
  Vec3 Cross(Vec3 o) const { return {y * o.z - z * o.y, z * o.x - x * o.z, x * o.y - y * o.x}; }
  float Length() const { return std::sqrt(Dot(*this)); }
  float SqrLength() const { return Dot(*this); }
  static Vec3 One() { return {1, 1, 1}; }
  // t is not clamped: 1.5 lands half the distance beyond b.
  static Vec3 Lerp(Vec3 a, Vec3 b, float t) { return a + (b - a) * t; }
};

inline float Lerp(float a, float b, float t) { return a + (b - a) * t; }
// A NaN fails both comparisons and is returned as it is.
inline float Clamp01(float t) { return t < 0 ? 0 : (t > 1 ? 1 : t); }

struct Color {
  float r = 1, g = 1, b = 1, a = 1;
  friend bool operator==(Color, Color) = default;
  static Color White() { return {1, 1, 1, 1}; }
  static Color Grey() { return {0.5f, 0.5f, 0.5f, 1}; }
  // Reads hex as 0xRRGGBB and ignores higher bits: 0xFF8000 gives r = 1, g = 128/255 (about 0.502)
  // and b = 0.
  static Color Rgb(unsigned hex, float alpha = 1) {
    return {((hex >> 16) & 0xff) / 255.0f, ((hex >> 8) & 0xff) / 255.0f, (hex & 0xff) / 255.0f, alpha};
  }
  Color operator*(Color o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
};

// Affine transform: columns are the images of the x, y and z axes, plus a translation.
struct Mat4 {
  Vec3 ax{1, 0, 0}, ay{0, 1, 0}, az{0, 0, 1}, t{0, 0, 0};

  Vec3 Point(Vec3 p) const { return ax * p.x + ay * p.y + az * p.z + t; }
  // Leaves out the translation but keeps the scale, so a unit vector may come back longer or
  // shorter.
  Vec3 Direction(Vec3 v) const { return ax * v.x + ay * v.y + az * v.z; }
  friend Mat4 operator*(const Mat4& a, const Mat4& b) {
    // The axes of b are directions and take no translation from a, while its origin is a point and
    // does.
    return {a.Direction(b.ax), a.Direction(b.ay), a.Direction(b.az), a.Point(b.t)};
  }
  Mat4 Inverse() const;
  // Translation, then Euler rotation in degrees (applied Z, then X, then Y), then scale.
  static Mat4 Trs(Vec3 position, Vec3 eulerDegrees, Vec3 scale);
  static Mat4 Rotation(Vec3 eulerDegrees);
};

}  // namespace engine
