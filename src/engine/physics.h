#pragma once

#include "engine/math.h"

namespace engine {

class Node;

// A box in world space: centre, three unit axes and the half extent along each.
struct OrientedBox {
  Vec3 center;
  Vec3 axis[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
  Vec3 half{0.5f, 0.5f, 0.5f};

  // The box of a node's collider. With `uniformScale` the half extents are size / 2 times the
  // node's world x-scale on every axis (the rule the card table's cover test uses).
  static OrientedBox OfCollider(const Node& node, bool uniformScale = false);
};

// Boxes that only touch do not overlap: an overlap needs a positive volume in common (for flat
// cards, a positive area).
bool Overlaps(const OrientedBox& a, const OrientedBox& b);
// Whether the line through (x, y) along +z passes through the box.
bool ContainsRay(const OrientedBox& box, Vec2 point);

}  // namespace engine
