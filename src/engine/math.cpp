/*
 * Builds affine matrices from a position, Euler angles and scale, and inverts them. Trs takes the
 * pure rotation and stretches its columns, so scale acts before rotation. Inverse treats the 3x3
 * part as general rather than as a rotation, so it also handles the shear that nested uneven
 * scales produce.
 */
#include "engine/math.h"

namespace engine {

namespace {
constexpr float kDegToRad = 3.14159265358979323846f / 180.0f;

Vec3 RotX(Vec3 v, float c, float s) { return {v.x, c * v.y - s * v.z, s * v.y + c * v.z}; }
Vec3 RotY(Vec3 v, float c, float s) { return {c * v.x + s * v.z, v.y, -s * v.x + c * v.z}; }
Vec3 RotZ(Vec3 v, float c, float s) { return {c * v.x - s * v.y, s * v.x + c * v.y, v.z}; }
}  // namespace

Mat4 Mat4::Rotation(Vec3 e) {
  const float cx = std::cos(e.x * kDegToRad), sx = std::sin(e.x * kDegToRad);
  const float cy = std::cos(e.y * kDegToRad), sy = std::sin(e.y * kDegToRad);
  const float cz = std::cos(e.z * kDegToRad), sz = std::sin(e.z * kDegToRad);
  auto rotate = [&](Vec3 v) { return RotY(RotX(RotZ(v, cz, sz), cx, sx), cy, sy); };
  return {rotate({1, 0, 0}), rotate({0, 1, 0}), rotate({0, 0, 1}), {0, 0, 0}};
}

Mat4 Mat4::Trs(Vec3 position, Vec3 eulerDegrees, Vec3 scale) {
  Mat4 m = Rotation(eulerDegrees);
  m.ax = m.ax * scale.x;
  m.ay = m.ay * scale.y;
  m.az = m.az * scale.z;
  m.t = position;
  return m;
}

Mat4 Mat4::Inverse() const {
  // General 3x3 inverse via cofactors, then the translation.
  const Vec3 r0 = ay.Cross(az), r1 = az.Cross(ax), r2 = ax.Cross(ay);
  const float det = ax.Dot(r0);
  // A flattened matrix, such as one with a zero scale on one axis, yields the identity instead of
  // infinities. A uniform scale s gives a determinant of s cubed, so scales below about 0.0001
  // count as flat too.
  if (std::fabs(det) < 1e-12f) return Mat4{};
  const float inv = 1.0f / det;
  // Rows of the inverse are r0, r1, r2 scaled; convert to columns.
  Mat4 m;
  m.ax = Vec3{r0.x, r1.x, r2.x} * inv;
  m.ay = Vec3{r0.y, r1.y, r2.y} * inv;
  m.az = Vec3{r0.z, r1.z, r2.z} * inv;
  // Needs the inverted axes set above: the inverse translation is the old one taken through them
  // and negated.
  m.t = m.Direction(t) * -1.0f;
  return m;
}

}  // namespace engine
