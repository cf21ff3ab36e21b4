/*
 * Paints the ornaments of themed islands. Small helpers fill one shape inside a limited box, the
 * motif painters build pictures from them, and the Draw functions at the end choose a painter from
 * the theme's motif and, in some, a hash. Painters take a centre and a size s in pixels, with y
 * growing downwards and offsets given as fractions of s. Later shapes cover earlier ones, so the
 * order of calls is part of each picture. Nothing is stored between calls. The theme's colours a,
 * b and c play different parts in different motifs.
 */
#include "art/island_motifs.h"

#include <cmath>
#include <tuple>
#include <utility>

namespace art::detail {

namespace {

constexpr float kPi = 3.14159265f;

// Turns the point into the ellipse's own frame instead of turning the ellipse. At 90 degrees a
// point 5 below the centre becomes (5, 0), so the rx axis points down; positive angles turn
// clockwise on screen.
float SdTurnedEllipse(float px, float py, float cx, float cy, float rx, float ry, float degrees) {
  const float a = degrees * kPi / 180, c = std::cos(a), s = std::sin(a);
  const float dx = px - cx, dy = py - cy;
  return SdEllipse(dx * c + dy * s, -dx * s + dy * c, 0, 0, rx, ry);
}

// One colour over a shape, visiting only the box of half-size `reach` around (x, y).
template <class Sd>
void Blob(Raster& r, Sd sd, Rgba color, float x, float y, float reach) {
  // The box limits where pixels are visited, so a reach that is too small cuts the shape off with
  // straight edges, while one too large only costs time.
  r.FillColor(sd, color, x - reach, y - reach, x + reach, y + reach);
}
// The two extra pixels leave room for the softened edge; they do not scale with the radius.
void Disc(Raster& r, float x, float y, float radius, Rgba color) {
  Blob(r, [=](float px, float py) { return SdCircle(px, py, x, y, radius); }, color, x, y, radius + 2);
}
// The box is a square round the midpoint. Using the whole longer extent as its half-size covers
// the line in any direction.
void Stick(Raster& r, float ax, float ay, float bx, float by, float width, Rgba color) {
  const float reach = std::max(std::fabs(bx - ax), std::fabs(by - ay)) + width + 2;
  Blob(r, [=](float px, float py) { return SdSegment(px, py, ax, ay, bx, by, width); }, color, (ax + bx) / 2, (ay + by) / 2, reach);
}
// Length and width are half-axes. The reach relies on length being the larger one, which then
// covers the leaf at any angle.
void Leaf(Raster& r, float x, float y, float length, float width, float degrees, Rgba color) {
  Blob(r, [=](float px, float py) { return SdTurnedEllipse(px, py, x, y, length, width, degrees); }, color, x, y, length + 2);
}
// The box is not worked out from the points; the caller must pass a centre and reach that enclose
// them.
void Polygon(Raster& r, const std::vector<P2>& points, Rgba color, float x, float y, float reach) {
  Blob(r, [&](float px, float py) { return SdPolygon(px, py, points); }, color, x, y, reach);
}
Rgba Bark() { return Hex(0x7a5632); }

// Two trunk pieces meet at (x + 0.05s, y) and lean right to the crown. Each frond lies along its
// own angle with its centre about 0.28s out, and being 0.3s long to each side it reaches back to
// the crown.
void Palm(Raster& r, float x, float y, float s, Rgba leaf) {
  const float topX = x + 0.16f * s, topY = y - 0.34f * s;
  Stick(r, x, y + 0.45f * s, x + 0.05f * s, y, 0.055f * s, Bark());
  Stick(r, x + 0.05f * s, y, topX, topY, 0.05f * s, Shade(Bark(), 1.1f));
  // Angles near -90 point up. The three below -80, on the upper left, get the lighter shade.
  for (float degrees : {-175.0f, -135.0f, -95.0f, -55.0f, -15.0f, 25.0f, 160.0f}) {
    const float a = degrees * kPi / 180;
    Leaf(r, topX + std::cos(a) * 0.28f * s, topY + std::sin(a) * 0.22f * s + 0.04f * s, 0.3f * s, 0.075f * s, degrees,
         degrees < -80 ? Shade(leaf, 1.15f) : leaf);
  }
}

// Petals stand 72 degrees apart, the first straight up. Their centres are about 0.2s apart with a
// radius of 0.15s, so they overlap, and the centre disc closes the middle.
void Flower(Raster& r, float x, float y, float s, Rgba petal, Rgba centre) {
  for (int k = 0; k < 5; ++k) {
    const float a = (static_cast<float>(k) * 72 - 90) * kPi / 180;
    Disc(r, x + std::cos(a) * 0.17f * s, y + std::sin(a) * 0.17f * s, 0.15f * s, petal);
  }
  Disc(r, x, y, 0.1f * s, centre);
}

void Skull(Raster& r, float x, float y, float s, Rgba bone, Rgba dark) {
  // Cranium and jaw are one joined shape, so a translucent colour is laid down once and does not
  // darken where they overlap. DrawLandmark uses this for the skull's shadow.
  Blob(r,
       [=](float px, float py) {
         return Union(SdCircle(px, py, x, y - 0.12f * s, 0.36f * s), SdBox(px, py, x, y + 0.2f * s, 0.22f * s, 0.15f * s, 0.07f * s));
       },
       bone, x, y, 0.5f * s);
  Disc(r, x - 0.14f * s, y - 0.06f * s, 0.1f * s, dark);
  Disc(r, x + 0.14f * s, y - 0.06f * s, 0.1f * s, dark);
  Polygon(r, {{x, y + 0.04f * s}, {x + 0.05f * s, y + 0.13f * s}, {x - 0.05f * s, y + 0.13f * s}}, dark, x, y, 0.3f * s);
  for (float dx : {-0.1f, 0.0f, 0.1f}) Stick(r, x + dx * s, y + 0.24f * s, x + dx * s, y + 0.33f * s, 0.012f * s, dark);
}

// Side mirrors the bone to make the second one. Each end gets two discs side by side as knuckles.
void CrossBones(Raster& r, float x, float y, float s, Rgba bone) {
  for (float side : {-1.0f, 1.0f}) {
    const float ax = x - 0.42f * s * side, ay = y - 0.26f * s, bx = x + 0.42f * s * side, by = y + 0.26f * s;
    Stick(r, ax, ay, bx, by, 0.05f * s, bone);
    for (auto [ex, ey] : {std::pair{ax, ay}, std::pair{bx, by}}) {
      Disc(r, ex - 0.05f * s, ey, 0.06f * s, bone);
      Disc(r, ex + 0.05f * s, ey, 0.06f * s, bone);
    }
  }
}

void DeadTree(Raster& r, float x, float y, float s, Rgba wood) {
  Stick(r, x, y + 0.45f * s, x, y - 0.1f * s, 0.05f * s, wood);
  Stick(r, x, y - 0.05f * s, x - 0.3f * s, y - 0.42f * s, 0.03f * s, wood);
  Stick(r, x, y + 0.05f * s, x + 0.3f * s, y - 0.3f * s, 0.03f * s, wood);
  // This twig starts on the right-hand branch, which passes about y - 0.15s at that x; moving the
  // branch means moving the twig.
  Stick(r, x + 0.17f * s, y - 0.14f * s, x + 0.12f * s, y - 0.46f * s, 0.022f * s, wood);
}

void Boulder(Raster& r, float x, float y, float s, Rgba stone) {
  Blob(r, [=](float px, float py) { return SdEllipse(px, py, x, y, 0.42f * s, 0.27f * s); }, stone, x, y, 0.5f * s);
  // The pale patch sits up and to the left, suggesting light from that side.
  Blob(r, [=](float px, float py) { return SdEllipse(px, py, x - 0.1f * s, y - 0.08f * s, 0.22f * s, 0.1f * s); },
       WithAlpha(Shade(stone, 1.4f), 0.6f), x, y, 0.5f * s);
}

// The shadow goes down first, then two faces that share the edge from apex to mid. mid lies right
// of the centre and lower than the outer corners, which makes the flat triangles read as a solid.
void Pyramid(Raster& r, float x, float y, float s, Rgba lit, Rgba dark) {
  Blob(r, [=](float px, float py) { return SdEllipse(px, py, x + 0.3f * s, y + 0.4f * s, 0.75f * s, 0.1f * s); },
       Hex(0x000000, 0.22f), x, y, 1.1f * s);
  const P2 apex{x, y - 0.6f * s}, left{x - 0.75f * s, y + 0.36f * s}, mid{x + 0.14f * s, y + 0.43f * s}, right{x + 0.75f * s, y + 0.36f * s};
  Polygon(r, {apex, left, mid}, lit, x, y, 0.8f * s);
  Polygon(r, {apex, mid, right}, dark, x, y, 0.8f * s);
  // Courses of stone, faintly.
  for (int k = 1; k < 5; ++k) {
    // Each line joins points the same fraction down the lit face's two edges, so the courses stay
    // parallel to its base. For k = 1 both ends are a fifth of the way from the apex.
    const float t = static_cast<float>(k) / 5, yy = apex.y + (left.y - apex.y) * t;
    Stick(r, apex.x + (left.x - apex.x) * t, yy, apex.x + (mid.x - apex.x) * t, apex.y + (mid.y - apex.y) * t, 0.008f * s,
          Hex(0x000000, 0.12f));
  }
}

void Pine(Raster& r, float x, float y, float s, Rgba green, Rgba snow) {
  Polygon(r, {{x, y - 0.8f * s}, {x + 0.5f * s, y + 0.45f * s}, {x - 0.5f * s, y + 0.45f * s}}, green, x, y, s);
  // The cap lies exactly on the tree's sides: they widen by 0.4 per unit of height, so 0.5s below
  // the tip the half-width is 0.2s.
  Polygon(r, {{x, y - 0.8f * s}, {x + 0.2f * s, y - 0.3f * s}, {x - 0.2f * s, y - 0.3f * s}}, snow, x, y, s);
}

void IceSpike(Raster& r, float x, float y, float s, Rgba ice) {
  Polygon(r, {{x - 0.18f * s, y + 0.4f * s}, {x - 0.05f * s, y - 0.7f * s}, {x + 0.2f * s, y + 0.4f * s}}, ice, x, y, s);
  // The darker facet shares the tip and the right edge with the full spike, so only the right part
  // is shaded.
  Polygon(r, {{x - 0.05f * s, y - 0.7f * s}, {x + 0.2f * s, y + 0.4f * s}, {x + 0.04f * s, y + 0.4f * s}}, Shade(ice, 0.8f), x, y, s);
}

void Iceberg(Raster& r, float x, float y, float s) {
  // The pale water ring is painted first, and the ice then hides its middle.
  Blob(r, [=](float px, float py) { return SdEllipse(px, py, x, y + 0.12f * s, 0.6f * s, 0.16f * s); }, Hex(0xcfeaf7, 0.45f), x, y, s);
  const std::vector<P2> berg = {{x - 0.5f * s, y + 0.1f * s}, {x - 0.3f * s, y - 0.25f * s}, {x - 0.05f * s, y - 0.18f * s},
                                {x + 0.12f * s, y - 0.42f * s}, {x + 0.45f * s, y + 0.1f * s}};
  Polygon(r, berg, Hex(0xffffff), x, y, s);
  Polygon(r, {{x + 0.12f * s, y - 0.42f * s}, {x + 0.45f * s, y + 0.1f * s}, {x + 0.1f * s, y + 0.1f * s}}, Hex(0xb9dcf0), x, y, s);
}

void LavaPool(Raster& r, float x, float y, float s, Rgba hot, Rgba core) {
  // A translucent glow with a smaller solid core on top.
  Blob(r, [=](float px, float py) { return SdEllipse(px, py, x, y, 0.4f * s, 0.22f * s); }, WithAlpha(hot, 0.5f), x, y, s);
  Blob(r, [=](float px, float py) { return SdEllipse(px, py, x, y, 0.26f * s, 0.13f * s); }, core, x, y, s);
}

void Flame(Raster& r, float x, float y, float s, Rgba hot, Rgba core) {
  // Builds the distance for a flame of relative size k: a round base joined to a leaning tip. The
  // sideways lean of the tip is not scaled, so the outer and inner flames point the same way.
  auto flame = [=](float k) {
    return [=](float px, float py) {
      return Union(SdCircle(px, py, x, y + 0.15f * s * k, 0.25f * s * k),
                   SdPolygon(px, py, {{x - 0.22f * s * k, y + 0.05f * s * k}, {x + 0.05f * s, y - 0.55f * s * k}, {x + 0.23f * s * k, y + 0.05f * s * k}}));
    };
  };
  Blob(r, flame(1.0f), hot, x, y, s);
  Blob(r, flame(0.55f), core, x, y + 0.1f * s, s);
}

// Stacks floors from the bottom up, sharing a height of 0.9s. Four tiers give a step of 0.225s and
// half-widths of 0.42s, 0.365s, 0.311s and 0.256s. tiers must be at least 1 because it divides,
// and at most 8, since the factor 1 - 0.13k is negative from k = 8.
void Pagoda(Raster& r, float x, float y, float s, int tiers, Rgba walls, Rgba roof) {
  const float step = 0.9f * s / static_cast<float>(tiers);
  for (int k = 0; k < tiers; ++k) {
    const float base = y + 0.45f * s - step * static_cast<float>(k);
    const float half = 0.42f * s * (1 - 0.13f * static_cast<float>(k));
    Blob(r, [=](float px, float py) { return SdBox(px, py, x, base - step * 0.3f, half * 0.55f, step * 0.3f); }, walls, x, base, s);
    // The roof is painted after its walls and covers their top edge; its outer tips reach 15%
    // beyond the floor's half-width.
    const std::vector<P2> eaves = {{x - half * 1.15f, base - step * 0.62f}, {x - half * 0.5f, base - step * 0.78f},
                                   {x + half * 0.5f, base - step * 0.78f}, {x + half * 1.15f, base - step * 0.62f},
                                   {x + half * 0.85f, base - step * 0.5f}, {x - half * 0.85f, base - step * 0.5f}};
    Polygon(r, eaves, roof, x, base, s);
  }
  // step times tiers is 0.9s whatever the number of tiers, so the spire stays near y - 0.45s.
  const float top = y + 0.45f * s - step * static_cast<float>(tiers) - step * 0.2f;
  Stick(r, x, top + step * 0.3f, x, top - step * 0.25f, 0.02f * s, roof);
}

void Bamboo(Raster& r, float x, float y, float s, Rgba green) {
  for (int k = -1; k <= 1; ++k) {
    // k * k is 1 for both outer canes, which makes them 0.1s shorter than the middle one.
    const float sx = x + 0.13f * s * static_cast<float>(k), top = y - (0.5f - 0.1f * static_cast<float>(k * k)) * s;
    Stick(r, sx, y + 0.45f * s, sx, top, 0.035f * s, green);
    // Joints climb from y + 0.3s in steps of 0.18s and stop below the tip: five on the middle
    // cane, four on the outer ones.
    for (float j = y + 0.3f * s; j > top; j -= 0.18f * s) Stick(r, sx - 0.04f * s, j, sx + 0.04f * s, j, 0.012f * s, Shade(green, 0.7f));
    Leaf(r, sx + 0.1f * s, top + 0.08f * s, 0.12f * s, 0.03f * s, -25, Shade(green, 1.2f));
  }
}

void BlossomTree(Raster& r, float x, float y, float s, Rgba pink) {
  Stick(r, x, y + 0.45f * s, x + 0.05f * s, y - 0.05f * s, 0.05f * s, Shade(Bark(), 0.8f));
  // Naming the tuple type on the first entry lets the compiler deduce the list's element type; the
  // other entries convert to it. Each puff paints its own highlight at once, so a later puff may
  // cover part of an earlier one.
  for (auto [dx, dy, k] : {std::tuple{-0.2f, -0.12f, 0.22f}, {0.2f, -0.14f, 0.22f}, {0.0f, -0.3f, 0.25f}, {-0.05f, -0.05f, 0.2f}}) {
    Disc(r, x + dx * s, y + dy * s, k * s, pink);
    Disc(r, x + dx * s - 0.06f * s, y + dy * s - 0.06f * s, k * 0.45f * s, Shade(pink, 1.12f));
  }
}

// A long stone head on its buried body: heavy brow over deep eyes, a long nose, long ears.
void Moai(Raster& r, float x, float y, float s, Rgba stone, Rgba dark, Rgba hat, bool withHat) {
  // Painted from back to front: body, ears, head, then the features. The head covers the inner
  // part of the ears, and the hat overlaps its top by 0.01s so that no gap shows.
  Polygon(r, {{x - 0.2f * s, y + 0.22f * s}, {x + 0.2f * s, y + 0.22f * s}, {x + 0.25f * s, y + 0.5f * s}, {x - 0.25f * s, y + 0.5f * s}},
          Shade(stone, 0.8f), x, y, s);
  for (float side : {-1.0f, 1.0f}) {
    Blob(r, [=](float px, float py) { return SdBox(px, py, x + side * 0.155f * s, y - 0.12f * s, 0.03f * s, 0.13f * s, 0.02f * s); },
         Shade(stone, 0.85f), x, y, s);
  }
  const std::vector<P2> head = {{x - 0.12f * s, y - 0.5f * s}, {x + 0.12f * s, y - 0.5f * s}, {x + 0.15f * s, y - 0.34f * s},
                                {x + 0.14f * s, y + 0.08f * s}, {x + 0.1f * s, y + 0.24f * s}, {x - 0.1f * s, y + 0.24f * s},
                                {x - 0.14f * s, y + 0.08f * s}, {x - 0.15f * s, y - 0.34f * s}};
  // The shade factor falls from 1.1 at the left edge to 0.85 at the right, so the head looks
  // rounded.
  r.Fill([&](float px, float py) { return SdPolygon(px, py, head); },
         [=](float px, float) { return Shade(stone, 1.1f - 0.25f * Smooth(x - 0.15f * s, x + 0.15f * s, px)); }, x - s, y - s, x + s, y + s);
  Blob(r, [=](float px, float py) { return SdBox(px, py, x, y - 0.31f * s, 0.15f * s, 0.025f * s); }, dark, x, y, s);
  for (float side : {-1.0f, 1.0f}) {
    Blob(r, [=](float px, float py) { return SdEllipse(px, py, x + side * 0.07f * s, y - 0.25f * s, 0.045f * s, 0.03f * s); }, dark, x, y, s);
  }
  Polygon(r, {{x - 0.025f * s, y - 0.28f * s}, {x + 0.025f * s, y - 0.28f * s}, {x + 0.06f * s, y - 0.02f * s}, {x - 0.06f * s, y - 0.02f * s}},
          Shade(stone, 0.72f), x, y, s);
  Blob(r, [=](float px, float py) { return SdBox(px, py, x, y + 0.08f * s, 0.07f * s, 0.013f * s); }, dark, x, y, s);
  if (withHat) Blob(r, [=](float px, float py) { return SdBox(px, py, x, y - 0.55f * s, 0.11f * s, 0.06f * s, 0.03f * s); }, hat, x, y, s);
}

void Igloo(Raster& r, float x, float y, float s) {
  // The second term is negative above the ground line, so the intersection keeps the upper half of
  // the circle.
  r.Fill([=](float px, float py) { return Intersect(SdCircle(px, py, x, y + 0.3f * s, 0.55f * s), py - (y + 0.3f * s)); },
         [=](float px, float py) {
           // Rows of snow blocks, each row's joints offset from the row below.
           const float row = (y + 0.3f * s - py) / (0.13f * s), shift = std::fmod(std::floor(row), 2.0f) * 0.5f;
           // A pixel is a joint in the lowest tenth of a row or at the start of a block. Odd rows
           // are shifted by half a block. Adding 20 keeps the fmod operand positive left of the
           // centre, where px - x is negative.
           const bool joint = std::fmod(row, 1.0f) < 0.1f || std::fmod((px - x) / (0.16f * s) + shift + 20, 1.0f) < 0.07f;
           return Shade(Hex(0xf4fbff), (joint ? 0.82f : 1.0f) * (1.02f - 0.18f * Smooth(x - 0.5f * s, x + 0.5f * s, px)));
         },
         x - 0.6f * s, y - 0.3f * s, x + 0.6f * s, y + 0.32f * s);
  // The doorway is cut at the same ground line as the dome, so both end at one level.
  Blob(r, [=](float px, float py) { return Intersect(SdCircle(px, py, x + 0.05f * s, y + 0.3f * s, 0.17f * s), py - (y + 0.3f * s)); },
       Hex(0x2a3f5a), x, y, s);
}

void Egg(Raster& r, float x, float y, float s, Rgba shell, Rgba band) {
  r.Fill([=](float px, float py) { return SdEllipse(px, py, x, y, 0.2f * s, 0.27f * s); },
         [=](float px, float py) {
           // The remainder and absolute value form a triangle wave. At px = x the value is 1 and
           // the line is at y + 0.03s; 0.08s to either side it is 0 and the line is at y - 0.02s.
           // Adding 20 keeps the operand positive over the whole egg.
           const float zig = y + 0.05f * s * std::fabs(std::fmod((px - x) / (0.08f * s) + 20, 2.0f) - 1) - 0.02f * s;
           return std::fabs(py - zig) < 0.045f * s ? band : shell;
         },
         x - 0.3f * s, y - 0.35f * s, x + 0.3f * s, y + 0.35f * s);
}

// The stick goes first, so the sweet hides its upper end.
void Lollipop(Raster& r, float x, float y, float s, Rgba candy) {
  Stick(r, x, y - 0.1f * s, x, y + 0.5f * s, 0.035f * s, Hex(0xfafafa));
  const float radius = 0.3f * s;
  r.Fill([=](float px, float py) { return SdCircle(px, py, x, y - 0.12f * s, radius); },
         [=](float px, float py) {
           // The angle in whole turns, from -0.5 to 0.5. Adding the distance from the centre, one
           // turn per 0.2s, winds the two colours into a spiral of 1.5 turns at the rim. The jump
           // in atan2 is exactly one turn, so the fraction does not change there and no seam
           // appears.
           const float angle = std::atan2(py - (y - 0.12f * s), px - x) / (2 * kPi);
           const float turn = angle + Len(px - x, py - (y - 0.12f * s)) / (0.2f * s);
           return std::fmod(turn + 10, 1.0f) < 0.5f ? candy : Hex(0xffffff);
         },
         x - radius - 2, y - 0.12f * s - radius - 2, x + radius + 2, y - 0.12f * s + radius + 2);
}

void CandyCane(Raster& r, float x, float y, float s, Rgba candy) {
  // The hook's centre plus its radius is x + 0.06s, the line of the shaft, so the arc meets the
  // shaft. Changing one of these numbers alone breaks the join.
  const float cx = x - 0.08f * s, cy = y - 0.22f * s, hook = 0.14f * s, width = 0.05f * s;
  r.Fill(
      [=](float px, float py) {
        const float shaft = SdSegment(px, py, x + 0.06f * s, y + 0.5f * s, x + 0.06f * s, cy, width);
        // Only the upper half of the ring is used; below the hook's centre the huge distance
        // switches it off.
        const float arc = py < cy ? std::fabs(Len(px - cx, py - cy) - hook) - width : 1e9f;
        return Union(shaft, arc);
      },
      [=](float px, float py) { return std::fmod((px - py) / (0.1f * s) + 100, 2.0f) < 1 ? candy : Hex(0xffffff); }, x - 0.4f * s, y - 0.5f * s,
      x + 0.3f * s, y + 0.6f * s);
}

void Gumdrop(Raster& r, float x, float y, float s, Rgba candy) {
  // The cut at y + 0.25s gives the round sweet a flat base.
  Blob(r, [=](float px, float py) { return Intersect(SdCircle(px, py, x, y + 0.15f * s, 0.3f * s), py - (y + 0.25f * s)); }, candy, x, y, s);
  Disc(r, x - 0.08f * s, y - 0.02f * s, 0.05f * s, WithAlpha(Hex(0xffffff), 0.7f));
  Disc(r, x + 0.1f * s, y + 0.1f * s, 0.03f * s, WithAlpha(Hex(0xffffff), 0.6f));
}

// Three large petals at -90, 30 and 150 degrees, with three small ones in the gaps at -30, 90 and
// 210. Each points outwards along its own angle. The spots come last, as they lie on the centre
// disc.
void Tigridia(Raster& r, float x, float y, float s, Rgba petal, Rgba centre, Rgba spots) {
  for (int k = 0; k < 3; ++k) {
    const float degrees = -90 + 120 * static_cast<float>(k), a = degrees * kPi / 180;
    Leaf(r, x + std::cos(a) * 0.22f * s, y + std::sin(a) * 0.22f * s, 0.24f * s, 0.19f * s, degrees, petal);
  }
  for (int k = 0; k < 3; ++k) {
    const float degrees = -30 + 120 * static_cast<float>(k), a = degrees * kPi / 180;
    Leaf(r, x + std::cos(a) * 0.1f * s, y + std::sin(a) * 0.1f * s, 0.12f * s, 0.07f * s, degrees, centre);
  }
  Disc(r, x, y, 0.09f * s, centre);
  for (int k = 0; k < 6; ++k) {
    const float a = static_cast<float>(k) * kPi / 3 + 0.4f;
    Disc(r, x + std::cos(a) * 0.08f * s, y + std::sin(a) * 0.08f * s, 0.022f * s, spots);
  }
}

void RoundTree(Raster& r, float x, float y, float s, Rgba leaf) {
  Stick(r, x, y + 0.45f * s, x, y + 0.1f * s, 0.06f * s, Bark());
  Disc(r, x, y, 0.42f * s, leaf);
  Disc(r, x - 0.12f * s, y - 0.12f * s, 0.2f * s, Shade(leaf, 1.2f));
}

// Legs and head go first, so the shell hides their inner ends. The turtle faces right.
void Turtle(Raster& r, float x, float y, float s, Rgba skin, Rgba shell, Rgba plates) {
  for (float degrees : {-40.0f, 40.0f, 140.0f, 220.0f}) {
    const float a = degrees * kPi / 180;
    Leaf(r, x + std::cos(a) * 0.3f * s, y + std::sin(a) * 0.22f * s, 0.14f * s, 0.06f * s, degrees, skin);
  }
  Disc(r, x + 0.42f * s, y, 0.11f * s, skin);
  Blob(r, [=](float px, float py) { return SdEllipse(px, py, x, y, 0.34f * s, 0.26f * s); }, shell, x, y, s);
  Disc(r, x, y, 0.1f * s, plates);
  // The plates follow a flattened ring, 0.2s by 0.15s, to match the oval shell.
  for (int k = 0; k < 6; ++k) {
    const float a = static_cast<float>(k) * kPi / 3;
    Disc(r, x + std::cos(a) * 0.2f * s, y + std::sin(a) * 0.15f * s, 0.06f * s, plates);
  }
}

void Stripes(Raster& r, float x, float y, float s, Rgba dark) {
  for (int k = -1; k <= 1; ++k) {
    const float dx = 0.25f * s * static_cast<float>(k);
    Polygon(r, {{x + dx - 0.05f * s, y - 0.45f * s}, {x + dx + 0.06f * s, y - 0.4f * s}, {x + dx + 0.02f * s, y + 0.45f * s}}, dark, x, y, s);
  }
}

void Snowflake(Raster& r, float x, float y, float s, Rgba ice) {
  for (int k = 0; k < 6; ++k) {
    const float a = static_cast<float>(k) * kPi / 3, c = std::cos(a), sn = std::sin(a);
    Stick(r, x, y, x + c * 0.45f * s, y + sn * 0.45f * s, 0.03f * s, ice);
    for (float side : {-1.0f, 1.0f}) {
      // Side twigs leave the arm at 0.28s from the centre and turn 0.7 radians, about 40 degrees,
      // to either side of its direction.
      const float b = a + side * 0.7f, bx = x + c * 0.28f * s, by = y + sn * 0.28f * s;
      Stick(r, bx, by, bx + std::cos(b) * 0.13f * s, by + std::sin(b) * 0.13f * s, 0.022f * s, ice);
    }
  }
}

void Volcano(Raster& r, const IslandTheme& t, float x, float y, float s) {
  r.Fill([=](float px, float py) { return SdPolygon(px, py, {{x - 0.75f * s, y + 0.4f * s}, {x - 0.17f * s, y - 0.34f * s},
                                                             {x + 0.17f * s, y - 0.34f * s}, {x + 0.75f * s, y + 0.4f * s}}); },
         [=](float px, float) { return Mix(Hex(0x6a5048), Hex(0x2a1d1a), Smooth(x - 0.5f * s, x + 0.5f * s, px)); }, x - s, y - s, x + s, y + s);
  // Lava running down in gentle bends.
  for (float end : {-0.42f, 0.08f, 0.5f}) {
    // Each stream starts at a fifth of its final sideways offset, so all three begin close
    // together under the crater's rim.
    P2 at{x + end * 0.2f * s, y - 0.32f * s};
    for (int k = 1; k <= 5; ++k) {
      const float f = static_cast<float>(k) / 5;
      // The offset grows to its full value at f = 1 while y falls from -0.32s to 0.38s, just above
      // the cone's foot at 0.4s. The sine adds the bends, and end shifts its phase so the streams
      // differ.
      const P2 next{x + end * (0.2f + 0.8f * f) * s + 0.05f * s * std::sin(f * 7 + end * 5), y + (-0.32f + 0.7f * f) * s};
      Stick(r, at.x, at.y, next.x, next.y, 0.045f * s * (1 - 0.4f * f), WithAlpha(Hex(t.a), 0.55f));
      Stick(r, at.x, at.y, next.x, next.y, 0.02f * s * (1 - 0.4f * f), Hex(t.b));
      at = next;
    }
  }
  // The crater is painted after the lava and covers where the streams begin.
  Blob(r, [=](float px, float py) { return SdEllipse(px, py, x, y - 0.34f * s, 0.2f * s, 0.055f * s); }, Hex(t.a), x, y, s);
  Blob(r, [=](float px, float py) { return SdEllipse(px, py, x, y - 0.34f * s, 0.12f * s, 0.03f * s); }, Hex(t.b), x, y, s);
  for (int k = 0; k < 4; ++k) {
    const float f = static_cast<float>(k);
    // Puffs rise, drift right, grow and fade. The last has its centre at y - 0.9s and a radius of
    // 0.17s, so the picture extends more than s above its centre.
    Disc(r, x + 0.06f * s * f, y - (0.48f + 0.14f * f) * s, (0.08f + 0.03f * f) * s, WithAlpha(Hex(t.c), 0.55f - 0.08f * f));
  }
}

}  // namespace

// Paints one small land ornament; the same theme and hash give the same choice.
void DrawFeature(Raster& r, const IslandTheme& t, float x, float y, float s, uint32_t hash) {
  // Twelve values divide evenly by 2, 3, 4 and 6, so each case can split them without a remainder.
  // A hash of 100 gives 100 >> 3 = 12 and a pick of 0.
  const uint32_t pick = (hash >> 3) % 12;
  switch (t.motif) {
    case Motif::Bella:
      if (pick % 3 == 0) return Flower(r, x, y, s * 0.8f, Hex(t.b), Hex(t.c));
      return Palm(r, x, y, s * 1.2f, Hex(t.a));
    case Motif::Skull:
      // Of the twelve picks, three give a skull, three a dead tree and six a boulder.
      if (pick % 4 == 0) return Skull(r, x, y, s * 0.9f, Hex(t.a), Hex(t.b));
      if (pick % 4 == 1) return DeadTree(r, x, y, s, Hex(t.c));
      return Boulder(r, x, y, s, Shade(Hex(t.rock), 1.25f));
    case Motif::Pyramid:
      if (pick % 3 == 0) return Palm(r, x, y, s, Hex(t.c));
      return Pyramid(r, x, y, s * 0.9f, Hex(t.a), Hex(t.b));
    case Motif::Ice:
      if (pick % 3 == 0) return IceSpike(r, x, y, s, Hex(t.c));
      return Pine(r, x, y, s, Hex(t.a), Hex(t.b));
    case Motif::Volcano:
      if (pick % 3 == 0) return LavaPool(r, x, y, s, Hex(t.a), Hex(t.b));
      return Boulder(r, x, y, s, Hex(t.c));
    case Motif::FungFu:
      if (pick % 4 == 0) return Pagoda(r, x, y, s * 1.1f, 2, Hex(t.a), Hex(t.b));
      if (pick % 4 == 1) return BlossomTree(r, x, y, s, Hex(t.c));
      return Bamboo(r, x, y, s, Hex(0x4f9a32));
    case Motif::Easter:
      // Picks 0, 3, 6 and 9 arrive here, and 0 and 6 get the hat.
      if (pick % 3 == 0) return Moai(r, x, y, s * 1.1f, Hex(t.a), Hex(t.b), Hex(t.c), pick % 2 == 0);
      if (pick % 3 == 1) {
        static constexpr unsigned kShells[] = {0xffd1dc, 0xc7e9ff, 0xfff3b0, 0xd8f5c4};
        // Picks 1, 4, 7 and 10 give the indices 1, 0, 3 and 2, so each of the four shell colours
        // is used once.
        return Egg(r, x, y, s * 0.8f, Hex(kShells[pick % 4]), Hex(0x9b7bd6));
      }
      return RoundTree(r, x, y, s * 0.7f, Hex(0x4f7f35));
    case Motif::Candy:
      if (pick % 3 == 0) return Lollipop(r, x, y, s, Hex(pick % 2 ? t.a : t.b));
      if (pick % 3 == 1) return CandyCane(r, x, y, s, Hex(t.a));
      return Gumdrop(r, x, y, s, Hex(pick % 2 ? t.c : t.b));
    case Motif::Tigridia:
      // Even picks arrive here: 0, 4 and 8 take the fixed orange, and 2, 6 and 10 the theme's
      // colour.
      if (pick % 2 == 0) return Tigridia(r, x, y, s, Hex(pick % 4 ? t.a : 0xff9a1f), Hex(t.b), Hex(t.c));
      return RoundTree(r, x, y, s, Hex(0x2f7a2a));
    case Motif::Tortoise:
      // The other eight picks leave the spot bare.
      if (pick % 3 == 0) return Palm(r, x, y, s, Hex(0x3f8f3a));
      return;
  }
}

// Paints something for the ice motif alone; other motifs leave the sea as it is. The hash has no
// influence.
void DrawSeaFeature(Raster& r, const IslandTheme& t, float x, float y, float s, uint32_t) {
  if (t.motif == Motif::Ice) Iceberg(r, x, y, s * 1.2f);
}

// Paints the island's one large ornament and reports whether it did. Motif::Tortoise has no case
// and returns false; its extra parts come from DrawTortoiseLimbs.
bool DrawLandmark(Raster& r, const IslandTheme& t, float x, float y, float size) {
  switch (t.motif) {
    case Motif::Bella:
      Palm(r, x - 0.28f * size, y + 0.02f * size, 0.9f * size, Hex(t.a));
      Palm(r, x + 0.12f * size, y - 0.05f * size, 1.05f * size, Shade(Hex(t.a), 1.1f));
      for (auto [dx, dy] : {std::pair{-0.45f, 0.42f}, {0.35f, 0.45f}, {-0.05f, 0.5f}}) {
        Flower(r, x + dx * size, y + dy * size, 0.32f * size, Hex(t.b), Hex(t.c));
      }
      return true;
    case Motif::Ice: Igloo(r, x, y, 0.9f * size); return true;
    case Motif::Skull:
      Polygon(r, {{x - 0.8f * size, y + 0.5f * size}, {x - 0.35f * size, y + 0.05f * size}, {x + 0.3f * size, y}, {x + 0.85f * size, y + 0.5f * size}},
              Shade(Hex(t.rock), 1.5f), x, y, size);
      // A shadow made from the skull itself, moved by 0.03 of the size. Its dark colour has zero
      // alpha, so the eyes and nose add nothing to it. It must come before the real skull.
      Skull(r, x + 0.03f * size, y + 0.03f * size, size, Hex(0x000000, 0.3f), Hex(0x000000, 0.0f));
      Skull(r, x, y, size, Mix(Hex(t.a), Hex(t.rock), 0.25f), Hex(t.b));
      return true;
    case Motif::Pyramid:
      // The two small pyramids go first, so the large one stands in front of them.
      Pyramid(r, x - 0.5f * size, y + 0.14f * size, 0.5f * size, Hex(t.a), Hex(t.b));
      Pyramid(r, x + 0.48f * size, y + 0.18f * size, 0.42f * size, Hex(t.a), Hex(t.b));
      Pyramid(r, x, y, 0.8f * size, Hex(t.a), Hex(t.b));
      return true;
    case Motif::Volcano: Volcano(r, t, x, y, size); return true;
    case Motif::FungFu: Pagoda(r, x, y, size, 4, Hex(t.a), Hex(t.b)); return true;
    case Motif::Easter:
      Blob(r, [=](float px, float py) { return SdBox(px, py, x, y + 0.47f * size, 0.52f * size, 0.035f * size, 0.02f * size); },
           Hex(t.b), x, y, size);
      // Three heads in a row on the platform; only the middle one has a hat.
      for (int k = -1; k <= 1; ++k) Moai(r, x + 0.33f * size * static_cast<float>(k), y, size * 0.85f, Hex(t.a), Hex(t.b), Hex(t.c), k == 0);
      return true;
    case Motif::Candy:
      CandyCane(r, x + 0.3f * size, y + 0.02f * size, 0.85f * size, Hex(t.a));
      Lollipop(r, x - 0.15f * size, y, 0.95f * size, Hex(t.b));
      return true;
    case Motif::Tigridia:
      // The long leaves go under the flower, which covers their inner ends.
      for (float degrees : {-150.0f, -30.0f, 110.0f}) {
        const float a = degrees * kPi / 180;
        Leaf(r, x + std::cos(a) * 0.35f * size, y + std::sin(a) * 0.3f * size, 0.32f * size, 0.07f * size, degrees, Hex(0x2f7a2a));
      }
      Tigridia(r, x, y, 1.1f * size, Hex(t.a), Hex(t.b), Hex(t.c));
      return true;
    default: return false;
  }
}

// Adds legs, a head and an eye around a tortoise island; other motifs return at once. height must
// hold one value per raster pixel, row by row, because it is indexed with the raster's width.
void DrawTortoiseLimbs(Raster& r, const IslandTheme& t, const std::vector<float>& height, P2 centre, P2 radii, float headX) {
  if (t.motif != Motif::Tortoise) return;
  const int w = r.W(), h = r.H();
  const Rgba skin = Hex(t.a);
  auto inSea = [&](float px, float py) {
    // A sampled point may lie beyond the picture, so it is clamped to the nearest pixel before the
    // height is read.
    const int ix = std::clamp(static_cast<int>(px), 0, w - 1), iy = std::clamp(static_cast<int>(py), 0, h - 1);
    return height[static_cast<size_t>(iy) * w + ix] <= 0.01f;
  };
  const float size = radii.y;
  for (float degrees : {-35.0f, 35.0f, 145.0f, 215.0f}) {
    // Each leg is centred on the island's ellipse, so half of it points inwards; colouring only
    // sea pixels makes it appear from beneath the land.
    const float a = degrees * kPi / 180, fx = centre.x + std::cos(a) * radii.x, fy = centre.y + std::sin(a) * radii.y;
    r.Fill([=](float px, float py) { return SdTurnedEllipse(px, py, fx, fy, 0.5f * size, 0.17f * size, degrees); },
           [&](float px, float py) { return inSea(px, py) ? skin : Rgba{0, 0, 0, 0}; }, fx - size, fy - size, fx + size, fy + size);
  }
  // The head grows with the island up to a limit set by the picture's height. With h = 400 the
  // limit is 120, so a size of 200 gives 0.28 * 120 = 33.6 instead of 56. Unlike the legs, the
  // head is painted over land too.
  const float head = 0.28f * std::min(size, static_cast<float>(h) * 0.3f);
  Blob(r, [=](float px, float py) { return SdEllipse(px, py, headX, centre.y, head, head * 0.75f); }, skin, headX, centre.y, head * 1.2f);
  Disc(r, headX + 0.35f * head, centre.y - 0.25f * head, 0.15f * head, Hex(0x1f1a12));
}

// Paints the motif in white, black and greys; the theme supplies only the choice of motif, not its
// colours.
void DrawTableMotif(Raster& r, const IslandTheme& t, float x, float y, float s, uint32_t hash) {
  // True when bit 5 of the hash is clear, so 0 to 31 choose the first picture and 32 to 63 the
  // second. Motifs with a single picture ignore it.
  const bool other = (hash >> 5) % 2 == 0;
  const Rgba light = Hex(0xffffff), dark = Hex(0x000000);
  switch (t.motif) {
    case Motif::Bella: return other ? Flower(r, x, y, s, light, dark) : Palm(r, x, y, s, light);
    case Motif::Skull:
      // The bones go first, so the skull lies over their crossing.
      CrossBones(r, x, y + 0.1f * s, s * 0.9f, light);
      return Skull(r, x, y - 0.05f * s, s * 0.75f, light, dark);
    case Motif::Pyramid: return Pyramid(r, x, y, s * 0.7f, light, Shade(light, 0.55f));
    case Motif::Ice: return Snowflake(r, x, y, s, light);
    case Motif::Volcano: return Flame(r, x, y, s, light, Shade(light, 0.5f));
    case Motif::FungFu: return other ? Pagoda(r, x, y, s, 3, light, light) : Bamboo(r, x, y, s, light);
    case Motif::Easter: return other ? Moai(r, x, y, s, light, Shade(light, 0.45f), light, true) : Egg(r, x, y, s, light, Shade(light, 0.45f));
    // Both sweets alternate the given colour with a fixed white, so they get a darker shade here;
    // plain white would make the stripes vanish.
    case Motif::Candy: return other ? Lollipop(r, x, y, s, Shade(light, 0.4f)) : CandyCane(r, x, y, s, Shade(light, 0.4f));
    case Motif::Tigridia: return other ? Tigridia(r, x, y, s, light, Shade(light, 0.6f), dark) : Stripes(r, x, y, s, light);
    case Motif::Tortoise: return Turtle(r, x, y, s, light, light, Shade(light, 0.5f));
  }
}

}  // namespace art::detail
