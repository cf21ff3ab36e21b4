/*
 * Turns a node's collider into an oriented box in world space and tests such boxes, against each
 * other by separating axes and against a line along z by slabs. OfCollider moves the scale into
 * the half extents, so the tests work with unit axes, or with a zero vector where the node is
 * flattened.
 */
#include "engine/physics.h"

#include <cmath>

#include "engine/node.h"

namespace engine {

namespace {
constexpr float kTouchEpsilon = 1e-4f;

float Project(const OrientedBox& b, Vec3 axis) {
  return b.half.x * std::fabs(b.axis[0].Dot(axis)) + b.half.y * std::fabs(b.axis[1].Dot(axis)) +
         b.half.z * std::fabs(b.axis[2].Dot(axis));
}

Vec3 Normalized(Vec3 v) {
  const float len = v.Length();
  return len > 1e-9f ? v * (1.0f / len) : Vec3{};
}
}  // namespace

OrientedBox OrientedBox::OfCollider(const Node& node, bool uniformScale) {
  const Mat4& m = node.WorldMatrix();
  // A node without a collider is measured with the default one; the enabled flag is not looked at.
  const BoxCollider box = node.collider.value_or(BoxCollider{});
  OrientedBox out;
  out.center = m.Point(box.center);
  const Vec3 scale{m.ax.Length(), m.ay.Length(), m.az.Length()};
  out.axis[0] = Normalized(m.ax);
  out.axis[1] = Normalized(m.ay);
  out.axis[2] = Normalized(m.az);
  const Vec3 s = uniformScale ? Vec3{scale.x, scale.x, scale.x} : scale;
  out.half = {box.size.x * 0.5f * s.x, box.size.y * 0.5f * s.y, box.size.z * 0.5f * s.z};
  return out;
}

bool Overlaps(const OrientedBox& a, const OrientedBox& b) {
  const Vec3 d = b.center - a.center;
  auto separated = [&](Vec3 axis) {
    const float len = axis.Length();
    if (len < 1e-6f) return false;  // parallel edges give no axis
    axis = axis * (1.0f / len);
    const float distance = std::fabs(d.Dot(axis));
    // The epsilon makes touching count as apart: with half extents 0.5 and centres 1 apart, 1 >=
    // 0.9999 holds.
    return distance >= Project(a, axis) + Project(b, axis) - kTouchEpsilon;
  };
  for (int i = 0; i < 3; ++i) {
    if (separated(a.axis[i]) || separated(b.axis[i])) return false;
  }
  for (int i = 0; i < 3; ++i) {
    for (int j = 0; j < 3; ++j) {
      if (separated(a.axis[i].Cross(b.axis[j]))) return false;
    }
  }
  return true;
}

bool ContainsRay(const OrientedBox& box, Vec2 point) {
  // Slab test of the line p(t) = (x, y, t) against the three slabs of the box.
  const Vec3 origin{point.x, point.y, 0};
  const Vec3 dir{0, 0, 1};
  float tMin = -1e30f, tMax = 1e30f;
  const float half[3] = {box.half.x, box.half.y, box.half.z};
  for (int i = 0; i < 3; ++i) {
    const float e = box.axis[i].Dot(box.center - origin);
    const float f = box.axis[i].Dot(dir);
    // A line parallel to a slab never crosses its faces, so it is only tested for lying between
    // them.
    if (std::fabs(f) > 1e-9f) {
      float t1 = (e + half[i]) / f, t2 = (e - half[i]) / f;
      if (t1 > t2) std::swap(t1, t2);
      // Narrows the stretch of the line that is inside the slabs so far; once it is empty the line
      // misses.
      tMin = std::max(tMin, t1);
      tMax = std::min(tMax, t2);
      if (tMin > tMax) return false;
    } else if (std::fabs(e) > half[i]) {
      return false;
    }
  }
  return true;
}

}  // namespace engine
