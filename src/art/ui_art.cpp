/*
 * Draws the interface pictures in code, from panels, buttons and icons to map marks and a few game
 * props, instead of loading them. UiImage takes a name and a scale and passes the scale to the
 * matching builder. A builder sizes a Raster from design units, lays shapes on it from back to
 * front, and turns it into an image. Shapes are functions of a pixel position whose value is
 * negative inside, zero on the edge and positive outside, so adding to the value shrinks a shape
 * and taking its absolute value makes an outline. Simple icons come from a shared table built on
 * first use, and a name that matches nothing gives an empty result.
 */
#include <cmath>
#include <functional>
#include <map>
#include <string>

#include "art/art_internal.h"

namespace art::detail {

namespace {

constexpr float kPi = 3.14159265f;

Rgba Grey(float v, float a = 1) { return {v, v, v, a}; }

// A sliced panel picture: corners of radius `radius` inside a square of three borders.
struct Sliced {
  Raster r;
  // Corner size in whole pixels. Builders lay out their shapes from it and hand the same number to
  // ToImage, so the drawn corners and the slice lines agree.
  int border;
  // Side of the square, three borders long, kept as a float for the shape arithmetic.
  float size;
};

// The border is turned into whole pixels first and the side is built from it, so the three slices
// are exactly equal. Builders then derive their own unit k from the real border rather than from
// scale, which keeps rims and radii in step with any rounding. The default matte is white with
// zero alpha; Banner and Curtain pass a colour near their own instead.
Sliced MakeSliced(float designBorder, float scale, Rgba matte = Grey(1, 0)) {
  const int b = Px(designBorder, scale);
  const int n = 3 * b;
  return Sliced{Raster(n, n, matte), b, static_cast<float>(n)};
}

std::optional<engine::Image> Panel(float scale) {
  Sliced s = MakeSliced(44, scale);
  const float n = s.size, k = static_cast<float>(s.border) / 44;
  // The half-pixel inset keeps the edge inside the raster. The radius is 40 units against a border
  // of 44, so the curve stays within the corner slice and isn't stretched with the middle; keep it
  // below the border when changing either.
  auto shape = [&](float x, float y) { return SdBox(x, y, n / 2, n / 2, n / 2 - 0.5f, n / 2 - 0.5f, 40 * k); };
  s.r.Fill(shape, [&](float, float y) { return Grey(0.97f - 0.14f * y / n); });
  // The absolute value turns the filled box into a band. With a centre 2k inside the edge and a
  // half-width of 2k, it covers depths 0 to 4k, so the rim touches the outline but never spills
  // past it.
  s.r.FillColor([&](float x, float y) { return std::fabs(shape(x, y) + 2 * k) - 2 * k; }, Grey(0.62f));
  // A thin inner highlight at depths 5.8k to 8.2k, clear of the rim. Its alpha starts at 0.7 at
  // the top and reaches zero at 70% of the height; the clamp stops it from going negative below
  // that.
  s.r.Fill([&](float x, float y) { return std::fabs(shape(x, y) + 7 * k) - 1.2f * k; },
           [&](float, float y) { return Grey(1, std::clamp(0.7f - y / n, 0.0f, 0.7f)); });
  return s.r.ToImage(s.border);
}

std::optional<engine::Image> ButtonSkin(float scale) {
  Sliced s = MakeSliced(30, scale);
  const float n = s.size, k = static_cast<float>(s.border) / 30;
  auto shape = [&](float x, float y) { return SdBox(x, y, n / 2, n / 2, n / 2 - 0.5f, n / 2 - 0.5f, 28 * k); };
  // The face is smaller than the base and shifted up: it runs from 2k to n - 8k vertically and
  // leaves 2k at the sides. The darker base therefore shows as a thicker lip at the bottom, which
  // makes the button look raised.
  auto face = [&](float x, float y) { return SdBox(x, y, n / 2, n / 2 - 3 * k, n / 2 - 2 * k, n / 2 - 5 * k, 26 * k); };
  s.r.FillColor(shape, Grey(0.52f));
  s.r.Fill(face, [&](float, float y) { return Grey(1.0f - 0.2f * y / n); });
  // The gloss is the face shrunk by 4k and cut off at 45% of the height. Its alpha falls from 0.32
  // to zero exactly at that cut, so the cut leaves no visible line.
  s.r.Fill([&](float x, float y) { return Intersect(face(x, y) + 4 * k, y - n * 0.45f); },
           [&](float, float y) { return Grey(1, 0.32f * (1 - y / (n * 0.45f))); });
  return s.r.ToImage(s.border);
}

std::optional<engine::Image> Field(float scale) {
  Sliced s = MakeSliced(20, scale);
  const float n = s.size, k = static_cast<float>(s.border) / 20;
  auto shape = [&](float x, float y) { return SdBox(x, y, n / 2, n / 2, n / 2 - 0.5f, n / 2 - 0.5f, 18 * k); };
  s.r.FillColor(shape, Grey(0.7f));
  // The inner area starts 2k inside the darker rim. It brightens from 0.9 to 1.0 over the first
  // 10k rows and then stays flat, which reads as a shadow under the top edge of a sunken box.
  s.r.Fill([&](float x, float y) { return shape(x, y) + 2 * k; }, [&](float, float y) { return Grey(0.9f + 0.1f * std::min(1.0f, y / (10 * k))); });
  return s.r.ToImage(s.border);
}

// The notification banner in full colour: a navy pill with a gold rim.
std::optional<engine::Image> Banner(float scale) {
  Sliced s = MakeSliced(40, scale, Hex(0x1b2d52, 0));
  const float n = s.size, k = static_cast<float>(s.border) / 40;
  auto shape = [&](float x, float y) { return SdBox(x, y, n / 2, n / 2, n / 2 - 0.5f, n / 2 - 0.5f, 38 * k); };
  s.r.Fill(shape, [&](float, float y) { return Mix(Hex(0x27437a), Hex(0x14213f), y / n); });
  // The rim covers depths 1.2k to 4.8k, so a thin navy line remains outside the gold.
  s.r.FillColor([&](float x, float y) { return std::fabs(shape(x, y) + 3 * k) - 1.8f * k; }, Hex(0xe4b64a));
  return s.r.ToImage(s.border);
}

std::optional<engine::Image> BarFrame(float scale) {
  Sliced s = MakeSliced(16, scale);
  const float n = s.size, k = static_cast<float>(s.border) / 16;
  auto shape = [&](float x, float y) { return SdBox(x, y, n / 2, n / 2, n / 2 - 0.5f, n / 2 - 0.5f, 15 * k); };
  // The shade rises from 0.55 to full white within the first 12k rows; std::min holds it there for
  // the rest, so the groove is dark only near its top.
  s.r.Fill(shape, [&](float, float y) { return Grey(0.55f + 0.45f * std::min(1.0f, y / (12 * k))); });
  s.r.FillColor([&](float x, float y) { return std::fabs(shape(x, y) + 1 * k) - 1 * k; }, Grey(1.8f / 2, 0.5f));
  return s.r.ToImage(s.border);
}

std::optional<engine::Image> BarFill(float scale) {
  Sliced s = MakeSliced(10, scale);
  const float n = s.size, k = static_cast<float>(s.border) / 10;
  // At k = 1 the half-pixel inset plus the 9.5 radius comes to exactly the 10-pixel border, so the
  // ends are as round as the slice allows.
  auto shape = [&](float x, float y) { return SdBox(x, y, n / 2, n / 2, n / 2 - 0.5f, n / 2 - 0.5f, 9.5f * k); };
  s.r.Fill(shape, [&](float, float y) {
    const float t = y / n;
    // The jump from 1.0 to 0.92 at 35% of the height is deliberate in effect: it gives the
    // highlight a hard lower edge. Below it the grey falls slowly to about 0.76.
    return Grey(t < 0.35f ? 1.0f : 0.92f - 0.25f * (t - 0.35f));
  });
  return s.r.ToImage(s.border);
}

std::optional<engine::Image> Glow(float scale) {
  const int n = Px(64, scale);
  Raster r(n, n);
  const float c = static_cast<float>(n) / 2;
  r.Paint([&](float x, float y) {
    // The distance is 0 at the centre, 1 at the middle of a side and about 1.41 in the corners.
    const float d = Len(x - c, y - c) / c;
    // The clamp has to come before the squaring. In a corner 1 - d is about -0.41, whose square
    // would give an alpha near 0.17 and light the corners up again.
    return Grey(1, std::clamp(1 - d, 0.0f, 1.0f) * std::clamp(1 - d, 0.0f, 1.0f));
  });
  return r.ToImage();
}

// Draws a filled gold disc when on, and a translucent white ring when off. Both have the same
// raster size, so one can replace the other without moving the layout. The insets of 1 and 3 are
// output pixels and don't follow scale, while the ring's thickness does.
std::optional<engine::Image> Dot(float scale, bool on) {
  const int n = Px(32, scale);
  Raster r(n, n);
  const float c = static_cast<float>(n) / 2;
  if (on) {
    r.Fill([&](float x, float y) { return SdCircle(x, y, c, c, c - 1); }, [&](float, float y) { return Mix(Hex(0xffe082), Hex(0xf0a500), y / (2 * c)); });
  } else {
    r.FillColor([&](float x, float y) { return std::fabs(SdCircle(x, y, c, c, c - 3)) - 1.6f * c / 16; }, Grey(1, 0.85f));
  }
  return r.ToImage();
}

// The loading curtain: green baize doors with gold trim from the sides, then navy panels from
// above and below.
std::optional<engine::Image> Curtain(float scale, int side) {
  const bool door = side < 2;
  Sliced s = MakeSliced(64, scale, door ? Hex(0x14503a, 0) : Hex(0x152a4f, 0));
  const float n = s.size, k = static_cast<float>(s.border) / 64;
  auto shape = [&](float x, float y) { return SdBox(x, y, n / 2, n / 2, n / 2 - 0.5f, n / 2 - 0.5f, 20 * k); };
  const Rgba deep = door ? Hex(0x0c3a27) : Hex(0x0e1c3a), lit = door ? Hex(0x1f7a52) : Hex(0x27437a);
  s.r.Fill(shape, [&](float x, float y) {
    // A side outside 0 to 3 would leave this at zero and give a flat panel in the deep colour.
    float t = 0;
    if (side == 0) t = x / n;  // lighter towards the middle of the screen
    if (side == 1) t = 1 - x / n;
    if (side == 2) t = y / n;
    if (side == 3) t = 1 - y / n;
    return Mix(deep, lit, t);
  });
  // Three nested trims follow the same outline: a dark gold band at depths 0 to 6k, a bright one
  // at 12k to 16k and a faint hairline around 24k. They lie well within the 64k border, so their
  // corners aren't stretched.
  s.r.FillColor([&](float x, float y) { return std::fabs(shape(x, y) + 3 * k) - 3 * k; }, Hex(0xb8892e));
  s.r.FillColor([&](float x, float y) { return std::fabs(shape(x, y) + 14 * k) - 2 * k; }, Hex(0xe4b64a));
  s.r.FillColor([&](float x, float y) { return std::fabs(shape(x, y) + 24 * k) - 0.8f * k; }, Hex(0xe4b64a, 0.55f));
  return s.r.ToImage(s.border);
}

using Shape = std::function<float(float x, float y, float n)>;

// Shapes in the table use fractions of the side n, so one definition serves any scale. This passes
// the real pixel side in and fills the result with solid white.
std::optional<engine::Image> Icon(float scale, const Shape& shape) {
  const int px = Px(96, scale);
  Raster r(px, px);
  const float n = static_cast<float>(px);
  r.FillColor([&](float x, float y) { return shape(x, y, n); }, Grey(1));
  return r.ToImage();
}

// Distance to a ring segment with round ends. Angles are in radians and, as y grows downwards, run
// clockwise from the right: -kPi to 0 is the upper half. The width is half the stroke's thickness.
// The start must lie between -kPi and kPi; the end may go beyond kPi.
float Arc(float x, float y, float cx, float cy, float radius, float width, float from, float to) {
  const float ring = std::fabs(SdCircle(x, y, cx, cy, radius)) - width;
  float a = std::atan2(y - cy, x - cx);
  // atan2 gives -pi to pi, so angles before the start are moved one turn on. For the arc from 0.4
  // to 1.6 kPi, a point straight up has -0.5 kPi, becomes 1.5 kPi and counts as inside.
  if (a < from) a += 2 * kPi;
  const bool inside = a >= from && a <= to;
  if (inside) return ring;
  // Outside the sweep the nearest part of the stroke is one of its two end points, and subtracting
  // the width there gives the round caps.
  const float ends = std::min(Len(x - (cx + radius * std::cos(from)), y - (cy + radius * std::sin(from))),
                              Len(x - (cx + radius * std::cos(to)), y - (cy + radius * std::sin(to)))) - width;
  return ends;
}

// The table is built once, on the first call, and lives until the program ends, so the reference
// stays valid. The std::less<> comparator lets UiImage search with a string_view without making a
// std::string.
const std::map<std::string, Shape, std::less<>>& Icons() {
  static const std::map<std::string, Shape, std::less<>> icons = {
      {"ui/icon_close", [](float x, float y, float n) {
         return Union(SdSegment(x, y, n * 0.25f, n * 0.25f, n * 0.75f, n * 0.75f, n * 0.08f),
                      SdSegment(x, y, n * 0.75f, n * 0.25f, n * 0.25f, n * 0.75f, n * 0.08f));
       }},
      {"ui/icon_plus", [](float x, float y, float n) {
         return Union(SdSegment(x, y, n * 0.5f, n * 0.22f, n * 0.5f, n * 0.78f, n * 0.09f),
                      SdSegment(x, y, n * 0.22f, n * 0.5f, n * 0.78f, n * 0.5f, n * 0.09f));
       }},
      {"ui/icon_check", [](float x, float y, float n) {
         return Union(SdSegment(x, y, n * 0.2f, n * 0.52f, n * 0.42f, n * 0.74f, n * 0.08f),
                      SdSegment(x, y, n * 0.42f, n * 0.74f, n * 0.8f, n * 0.28f, n * 0.08f));
       }},
      {"ui/icon_play", [](float x, float y, float n) {
         return SdPolygon(x, y, {{n * 0.3f, n * 0.2f}, {n * 0.8f, n * 0.5f}, {n * 0.3f, n * 0.8f}}) - n * 0.04f;
       }},
      {"ui/icon_back", [](float x, float y, float n) {
         return Union(SdSegment(x, y, n * 0.25f, n * 0.5f, n * 0.78f, n * 0.5f, n * 0.08f),
                      Union(SdSegment(x, y, n * 0.25f, n * 0.5f, n * 0.5f, n * 0.25f, n * 0.08f),
                            SdSegment(x, y, n * 0.25f, n * 0.5f, n * 0.5f, n * 0.75f, n * 0.08f)));
       }},
      {"ui/icon_undo", [](float x, float y, float n) {
         // The sweep starts just above the left side and runs over the top and right to the lower
         // left. Its start falls near (0.26n, 0.51n), under the middle of the arrowhead's base, so
         // moving the arc means moving the head too.
         const float arc = Arc(x, y, n * 0.52f, n * 0.55f, n * 0.26f, n * 0.075f, -kPi * 0.95f, kPi * 0.75f);
         const float head = SdPolygon(x, y, {{n * 0.1f, n * 0.5f}, {n * 0.4f, n * 0.5f}, {n * 0.25f, n * 0.3f}}) - n * 0.02f;
         return Union(arc, head);
       }},
      {"ui/icon_home", [](float x, float y, float n) {
         const float roof = SdPolygon(x, y, {{n * 0.12f, n * 0.5f}, {n * 0.5f, n * 0.15f}, {n * 0.88f, n * 0.5f}});
         const float body = SdBox(x, y, n * 0.5f, n * 0.65f, n * 0.27f, n * 0.2f);
         // The door ends at 0.86n and the body at 0.85n. The small overshoot makes the cut open at
         // the floor instead of leaving a sliver below it.
         const float door = SdBox(x, y, n * 0.5f, n * 0.74f, n * 0.07f, n * 0.12f);
         return Subtract(Union(roof, body), door);
       }},
      {"ui/icon_lock", [](float x, float y, float n) {
         // The half ring ends at x = 0.32n and 0.68n, where the two legs begin. The legs go down
         // to 0.55n, past the body's top at 0.48n, so the parts join without a gap.
         const float shackle = Arc(x, y, n * 0.5f, n * 0.42f, n * 0.18f, n * 0.06f, -kPi, 0);
         const float legs = Union(SdSegment(x, y, n * 0.32f, n * 0.42f, n * 0.32f, n * 0.55f, n * 0.06f),
                                  SdSegment(x, y, n * 0.68f, n * 0.42f, n * 0.68f, n * 0.55f, n * 0.06f));
         const float body = SdBox(x, y, n * 0.5f, n * 0.68f, n * 0.28f, n * 0.2f, n * 0.05f);
         const float hole = SdCircle(x, y, n * 0.5f, n * 0.66f, n * 0.06f);
         return Union(Union(shackle, legs), Subtract(body, hole));
       }},
      {"ui/icon_settings", [](float x, float y, float n) {
         const float a = std::atan2(y - n / 2, x - n / 2);
         // The radius swings between 0.26n and 0.40n eight times a turn. Multiplying the cosine by
         // 3 before clamping flattens the peaks and valleys, which gives square-looking teeth
         // rather than waves.
         const float teeth = n * (0.33f + 0.07f * std::clamp(std::cos(a * 8) * 3, -1.0f, 1.0f));
         return Subtract(Len(x - n / 2, y - n / 2) - teeth, SdCircle(x, y, n / 2, n / 2, n * 0.13f));
       }},
      {"ui/icon_music", [](float x, float y, float n) {
         float d = Union(SdEllipse(x, y, n * 0.3f, n * 0.72f, n * 0.12f, n * 0.09f), SdEllipse(x, y, n * 0.7f, n * 0.64f, n * 0.12f, n * 0.09f));
         d = Union(d, SdSegment(x, y, n * 0.4f, n * 0.72f, n * 0.4f, n * 0.25f, n * 0.04f));
         d = Union(d, SdSegment(x, y, n * 0.8f, n * 0.64f, n * 0.8f, n * 0.17f, n * 0.04f));
         return Union(d, SdSegment(x, y, n * 0.4f, n * 0.27f, n * 0.8f, n * 0.19f, n * 0.07f));
       }},
      {"ui/icon_sound", [](float x, float y, float n) {
         float d = SdPolygon(x, y, {{n * 0.15f, n * 0.38f}, {n * 0.3f, n * 0.38f}, {n * 0.5f, n * 0.2f}, {n * 0.5f, n * 0.8f},
                                    {n * 0.3f, n * 0.62f}, {n * 0.15f, n * 0.62f}});
         // Both sound waves are centred on the wide end of the cone and open 54 degrees up and
         // down from the right.
         d = Union(d, Arc(x, y, n * 0.5f, n * 0.5f, n * 0.16f, n * 0.04f, -kPi * 0.3f, kPi * 0.3f));
         return Union(d, Arc(x, y, n * 0.5f, n * 0.5f, n * 0.3f, n * 0.04f, -kPi * 0.3f, kPi * 0.3f));
       }},
      {"ui/icon_video", [](float x, float y, float n) {
         return Union(SdBox(x, y, n * 0.42f, n * 0.5f, n * 0.26f, n * 0.2f, n * 0.05f),
                      SdPolygon(x, y, {{n * 0.66f, n * 0.5f}, {n * 0.9f, n * 0.32f}, {n * 0.9f, n * 0.68f}}));
       }},
      {"ui/icon_gift", [](float x, float y, float n) {
         float d = SdBox(x, y, n * 0.5f, n * 0.62f, n * 0.3f, n * 0.22f, n * 0.03f);
         d = Union(d, SdBox(x, y, n * 0.5f, n * 0.36f, n * 0.35f, n * 0.07f, n * 0.03f));
         // The ribbon is a transparent gap cut through box and lid, because the icon has a single
         // colour and can't show a band on top.
         d = Subtract(d, SdBox(x, y, n * 0.5f, n * 0.6f, n * 0.05f, n * 0.3f));
         d = Union(d, Union(SdEllipse(x, y, n * 0.38f, n * 0.22f, n * 0.12f, n * 0.07f), SdEllipse(x, y, n * 0.62f, n * 0.22f, n * 0.12f, n * 0.07f)));
         return d;
       }},
      {"ui/icon_trophy", [](float x, float y, float n) {
         float d = Intersect(SdEllipse(x, y, n * 0.5f, n * 0.25f, n * 0.25f, n * 0.32f), y - n * 0.18f);
         // The handles are mirrored arcs: this one is open to the right, the next one to the left.
         d = Union(d, Arc(x, y, n * 0.25f, n * 0.32f, n * 0.1f, n * 0.035f, kPi * 0.4f, kPi * 1.6f));
         d = Union(d, Arc(x, y, n * 0.75f, n * 0.32f, n * 0.1f, n * 0.035f, -kPi * 0.6f, kPi * 0.6f));
         d = Union(d, SdSegment(x, y, n * 0.5f, n * 0.5f, n * 0.5f, n * 0.7f, n * 0.05f));
         return Union(d, SdBox(x, y, n * 0.5f, n * 0.78f, n * 0.2f, n * 0.06f, n * 0.02f));
       }},
      {"ui/icon_hint", [](float x, float y, float n) {
         float d = SdCircle(x, y, n * 0.5f, n * 0.4f, n * 0.22f);
         d = Union(d, SdBox(x, y, n * 0.5f, n * 0.66f, n * 0.1f, n * 0.08f, n * 0.02f));
         return Union(d, SdBox(x, y, n * 0.5f, n * 0.8f, n * 0.07f, n * 0.03f, n * 0.02f));
       }},
      {"ui/icon_cards", [](float x, float y, float n) {
         const float back = SdBox(x, y, n * 0.42f, n * 0.47f, n * 0.17f, n * 0.25f, n * 0.04f);
         const float front = SdBox(x, y, n * 0.58f, n * 0.53f, n * 0.17f, n * 0.25f, n * 0.04f);
         // Taking 0.04n from the front card's distance makes it larger for the cut alone. That
         // leaves a clear gap around the front card, without which the two white cards would merge
         // into one blob.
         return Union(Subtract(back, front - n * 0.04f), front);
       }},
      {"ui/icon_stats", [](float x, float y, float n) {
         float d = SdBox(x, y, n * 0.5f, n * 0.8f, n * 0.34f, n * 0.035f);
         // The three bars share a bottom at 0.77n, just below the top of the base line at 0.765n,
         // so they stand on it. To change a bar's height, move its centre by the same amount as
         // its half-height.
         d = Union(d, SdBox(x, y, n * 0.29f, n * 0.64f, n * 0.07f, n * 0.13f, n * 0.02f));
         d = Union(d, SdBox(x, y, n * 0.5f, n * 0.53f, n * 0.07f, n * 0.24f, n * 0.02f));
         return Union(d, SdBox(x, y, n * 0.71f, n * 0.42f, n * 0.07f, n * 0.35f, n * 0.02f));
       }},
      {"ui/icon_mail", [](float x, float y, float n) {
         const float body = std::fabs(SdBox(x, y, n * 0.5f, n * 0.52f, n * 0.34f, n * 0.24f, n * 0.04f)) - n * 0.045f;
         const float flap = Union(SdSegment(x, y, n * 0.18f, n * 0.32f, n * 0.5f, n * 0.56f, n * 0.045f),
                                  SdSegment(x, y, n * 0.82f, n * 0.32f, n * 0.5f, n * 0.56f, n * 0.045f));
         return Union(body, flap);
       }},
      {"ui/icon_person", [](float x, float y, float n) {
         const float head = SdCircle(x, y, n * 0.5f, n * 0.33f, n * 0.16f);
         // The cut keeps the part above 0.82n, so the shoulders are round on top and flat below.
         const float body = Intersect(SdEllipse(x, y, n * 0.5f, n * 0.86f, n * 0.32f, n * 0.3f), y - n * 0.82f);
         return Union(head, body);
       }},
      {"ui/icon_podium", [](float x, float y, float n) {
         // The three steps all end at 0.82n, while their tops lie at 0.28n, 0.50n and 0.60n.
         float d = SdBox(x, y, n * 0.5f, n * 0.55f, n * 0.13f, n * 0.27f, n * 0.02f);
         d = Union(d, SdBox(x, y, n * 0.22f, n * 0.66f, n * 0.12f, n * 0.16f, n * 0.02f));
         d = Union(d, SdBox(x, y, n * 0.78f, n * 0.71f, n * 0.12f, n * 0.11f, n * 0.02f));
         return Union(d, SdCircle(x, y, n * 0.5f, n * 0.16f, n * 0.07f));
       }},
      {"ui/icon_info", [](float x, float y, float n) {
         const float ring = std::fabs(SdCircle(x, y, n / 2, n / 2, n * 0.36f)) - n * 0.05f;
         return Union(ring, Union(SdCircle(x, y, n / 2, n * 0.33f, n * 0.05f), SdSegment(x, y, n / 2, n * 0.46f, n / 2, n * 0.68f, n * 0.045f)));
       }},
  };
  return icons;
}

std::optional<engine::Image> CoinIcon(float scale) {
  const int n = Px(96, scale);
  Raster r(n, n, Hex(0xf0a500, 0));
  DrawCoin(r, n / 2.0f, n / 2.0f, n * 0.46f);
  return r.ToImage();
}

// Lit and unlit stars share size, centre and radius and differ in colours alone, so swapping them
// causes no jump.
std::optional<engine::Image> StarIcon(float scale, bool lit) {
  const int n = Px(96, scale);
  Raster r(n, n, lit ? Hex(0xffc107, 0) : Hex(0x9e9e9e, 0));
  if (lit) {
    DrawStar(r, n / 2.0f, n * 0.53f, n * 0.46f, Hex(0xffc400), Hex(0xa86a00));
  } else {
    DrawStar(r, n / 2.0f, n * 0.53f, n * 0.46f, Hex(0x8d97a3), Hex(0x4a5360));
  }
  return r.ToImage();
}

std::optional<engine::Image> DiamondIcon(float scale) {
  const int px = Px(96, scale);
  Raster r(px, px, Hex(0x4fc3f7, 0));
  const float n = static_cast<float>(px);
  const std::vector<P2> gem = {{n * 0.2f, n * 0.38f}, {n * 0.35f, n * 0.2f}, {n * 0.65f, n * 0.2f}, {n * 0.8f, n * 0.38f}, {n * 0.5f, n * 0.84f}};
  // The outline is the gem grown by 0.02n and painted first; the gem then covers all of it but the
  // edge.
  r.FillColor([&](float x, float y) { return SdPolygon(x, y, gem) - n * 0.02f; }, Hex(0x0d47a1));
  r.Fill([&](float x, float y) { return SdPolygon(x, y, gem); }, [&](float x, float y) {
    // The gem is widest at 0.38n, which serves as the fold between the pale crown and the deeper
    // lower part. The shade runs from the middle column outwards and reaches its end colour at the
    // side corners, 0.3n away.
    const bool top = y < n * 0.38f;
    const float t = std::fabs(x - n / 2) / (n * 0.3f);
    return top ? Mix(Hex(0xe1f5fe), Hex(0x81d4fa), t) : Mix(Hex(0x4fc3f7), Hex(0x1565c0), t);
  });
  return r.ToImage();
}

std::optional<engine::Image> Cobweb(float scale) {
  const int w = Px(kCardW, scale), h = Px(kCardH, scale);
  Raster r(w, h);
  // The unit u comes from the real pixel width, so the threads and card outline fit the raster
  // even after rounding.
  const float fw = static_cast<float>(w), fh = static_cast<float>(h), u = fw / kCardW;
  const float cx = fw * 0.5f, cy = fh * 0.45f;
  auto web = [&](float x, float y) {
    const float a = std::atan2(y - cy, x - cx), d = Len(x - cx, y - cy);
    constexpr int kSpokes = 12;
    const float sector = 2 * kPi / kSpokes;
    // Folds the angle into one 30-degree sector, giving -15 to 15 degrees around its middle. The
    // added full turn keeps the value positive, since fmod would otherwise return a negative
    // remainder for negative angles.
    const float local = std::fmod(a + 2 * kPi, sector) - sector / 2;
    // The sine of the angle to a spoke times the distance from the centre is the distance to that
    // spoke's line. The two bounding spokes of the sector are enough, as the others are farther
    // away.
    float best = std::fabs(std::sin(local + sector / 2)) * d;
    best = std::min(best, std::fabs(std::sin(local - sector / 2)) * d);
    // Rings sag between the spokes, as real webs do.
    const float ringGap = 22 * u;
    const float sag = (1 - std::cos(local)) * d * 0.9f;
    // Distance to the nearest ring. With a gap of 22u the rings lie where d + sag is 11u, 33u, 55u
    // and so on.
    const float rd = std::fabs(std::fmod(d + sag + 1000 * ringGap, ringGap) - ringGap / 2);
    return std::min(best - 1.1f * u, rd - 1.0f * u);
  };
  r.Fill([&](float x, float y) { return Intersect(web(x, y), CardShape(x, y, fw, fh, u)); },
         [&](float x, float y) { return Grey(1, 0.85f - 0.35f * Len(x - cx, y - cy) / fh); });
  // A faint white veil over the full card shape, so the card looks covered between the threads
  // too.
  r.Fill([&](float x, float y) { return CardShape(x, y, fw, fh, u); }, [](float, float) { return Grey(1, 0.12f); });
  return r.ToImage();
}

std::optional<engine::Image> Bomb(float scale) {
  const int px = Px(120, scale);
  Raster r(px, px, Hex(0x263238, 0));
  const float n = static_cast<float>(px);
  const float cx = n * 0.45f, cy = n * 0.58f, rad = n * 0.34f;
  // The neck goes first so that the round body hides its lower part.
  r.FillColor([&](float x, float y) { return SdBox(x, y, n * 0.62f, n * 0.3f, n * 0.07f, n * 0.06f, n * 0.02f); }, Hex(0x455a64));
  r.Fill([&](float x, float y) { return SdCircle(x, y, cx, cy, rad); }, [&](float x, float y) {
    // The light centre sits up and left of the middle by 0.35 of the radius. The far rim is then
    // about 1.49 radii away, so t ends near 0.93 and the edge is almost the darkest colour.
    const float t = Len(x - (cx - rad * 0.35f), y - (cy - rad * 0.35f)) / (rad * 1.6f);
    return Mix(Hex(0x78909c), Hex(0x102027), std::clamp(t, 0.0f, 1.0f));
  });
  r.FillColor([&](float x, float y) { return SdEllipse(x, y, cx - rad * 0.4f, cy - rad * 0.42f, rad * 0.2f, rad * 0.12f); }, Grey(1, 0.6f));
  // The fuse starts at (0.67n, 0.3n) beside the neck and ends near (0.84n, 0.18n). The spark is
  // centred just above that end and painted later, so it hides the fuse's tip.
  r.FillColor([&](float x, float y) { return Arc(x, y, n * 0.8f, n * 0.3f, n * 0.13f, n * 0.025f, -kPi, -kPi * 0.4f); }, Hex(0x8d6e63));
  const auto spark = StarPoints(n * 0.84f, n * 0.13f, n * 0.11f, n * 0.04f, 6);
  r.FillColor([&](float x, float y) { return SdPolygon(x, y, spark); }, Hex(0xff9100));
  r.FillColor([&](float x, float y) { return SdCircle(x, y, n * 0.84f, n * 0.13f, n * 0.035f); }, Hex(0xfff59d));
  return r.ToImage();
}

// The rocket a rocket card fires at the desk: nose up, with its flame below.
std::optional<engine::Image> FlyingRocket(float scale) {
  const int w = Px(110, scale), h = Px(220, scale);
  Raster r(w, h, Hex(0xffffff, 0));
  const float fw = static_cast<float>(w), fh = static_cast<float>(h), u = fw / 110, cx = fw / 2;
  // The flame comes first because the hull must cover its upper end: at design size it spans 146
  // to 218, and the hull reaches down to about 170.
  r.Fill([&](float x, float y) { return SdEllipse(x, y, cx, fh - 38 * u, 16 * u, 36 * u); },
         [&](float, float y) { return Mix(Hex(0xfff176), Hex(0xff6d00), std::clamp((y - (fh - 70 * u)) / (60 * u), 0.0f, 1.0f)); });
  const std::vector<P2> finL = {{cx - 22 * u, fh - 120 * u}, {cx - 48 * u, fh - 62 * u}, {cx - 20 * u, fh - 70 * u}};
  const std::vector<P2> finR = {{cx + 22 * u, fh - 120 * u}, {cx + 48 * u, fh - 62 * u}, {cx + 20 * u, fh - 70 * u}};
  r.FillColor([&](float x, float y) { return Union(SdPolygon(x, y, finL), SdPolygon(x, y, finR)) - 1.5f * u; }, Hex(0xd32f2f));
  const float bodyY = fh * 0.42f;
  r.Fill([&](float x, float y) { return SdEllipse(x, y, cx, bodyY, 25 * u, 78 * u); },
         [&](float x, float) { return Mix(Hex(0xffffff), Hex(0xb0bec5), std::fabs(x - cx + 7 * u) / (30 * u)); });
  // The red nose reuses the hull's ellipse, cut to the part above bodyY - 44u, so its sides match
  // the hull exactly. Change both ellipses together.
  r.FillColor([&](float x, float y) { return Intersect(SdEllipse(x, y, cx, bodyY, 25 * u, 78 * u), y - (bodyY - 44 * u)); },
              Hex(0xe53935));
  r.FillColor([&](float x, float y) { return SdCircle(x, y, cx, bodyY, 13 * u); }, Hex(0x37474f));
  r.FillColor([&](float x, float y) { return SdCircle(x, y, cx, bodyY, 9 * u); }, Hex(0x4fc3f7));
  return r.ToImage();
}

std::optional<engine::Image> Totem(float scale) {
  const int w = Px(160, scale), h = Px(300, scale);
  Raster r(w, h, Hex(0x8d5524, 0));
  const float fw = static_cast<float>(w), fh = static_cast<float>(h), u = fw / 160;
  const Rgba woods[3] = {Hex(0xb86b2d), Hex(0x9c5a24), Hex(0xc97f3c)};
  const Rgba paint[3] = {Hex(0x2e7d32), Hex(0xc62828), Hex(0x1565c0)};
  for (int i = 0; i < 3; ++i) {
    // Blocks are placed from the bottom up, so index 0 is the lowest. Centres are 80u apart and
    // blocks are 76u high, which leaves a 4u gap between them.
    const float cy = fh - (45 + static_cast<float>(i) * 80) * u;
    r.Fill([&](float x, float y) { return SdBox(x, y, fw / 2, cy, 48 * u, 38 * u, 10 * u); },
           [&](float x, float y) { return Shade(woods[i], 0.85f + 0.3f * Fbm(x / (8 * u), y / (30 * u), 3 + static_cast<uint32_t>(i), 2)); });
    for (float s : {-1.0f, 1.0f}) {
      r.FillColor([&](float x, float y) { return SdCircle(x, y, fw / 2 + s * 20 * u, cy - 10 * u, 10 * u); }, Hex(0xfafafa));
      r.FillColor([&](float x, float y) { return SdCircle(x, y, fw / 2 + s * 20 * u, cy - 10 * u, 5 * u); }, Hex(0x1a1a1a));
    }
    r.FillColor([&](float x, float y) { return SdBox(x, y, fw / 2, cy + 18 * u, 22 * u, 5 * u, 3 * u); }, paint[i]);
  }
  for (float s : {-1.0f, 1.0f}) {
    // The wings start at 44u from the middle, inside the top block's half-width of 48u, so they
    // stay attached. Multiplying by s mirrors the points for the other side.
    const std::vector<P2> wing = {{fw / 2 + s * 44 * u, fh - 210 * u}, {fw / 2 + s * 78 * u, fh - 240 * u}, {fw / 2 + s * 70 * u, fh - 190 * u}};
    r.FillColor([&](float x, float y) { return SdPolygon(x, y, wing) - 3 * u; }, Hex(0xf9a825));
  }
  const std::vector<P2> beak = {{fw / 2 - 12 * u, fh - 220 * u}, {fw / 2 + 12 * u, fh - 220 * u}, {fw / 2, fh - 196 * u}};
  r.FillColor([&](float x, float y) { return SdPolygon(x, y, beak); }, Hex(0xffb300));
  return r.ToImage();
}

std::optional<engine::Image> Marker(float scale) {
  const int w = Px(96, scale), h = Px(128, scale);
  Raster r(w, h, Hex(0xe53935, 0));
  const float fw = static_cast<float>(w), fh = static_cast<float>(h), u = fw / 96;
  r.FillColor([&](float x, float y) { return SdEllipse(x, y, fw / 2, fh - 8 * u, 22 * u, 7 * u); }, Grey(0, 0.3f));
  auto pin = [&](float x, float y) {
    // The triangle's upper corners are 30u from the middle at a height of 66u, where the circle's
    // half-width is about 31u. They stay just inside the circle, so the outline has no notches
    // where the parts meet.
    return Union(SdCircle(x, y, fw / 2, 44 * u, 38 * u), SdPolygon(x, y, {{fw / 2 - 30 * u, 66 * u}, {fw / 2 + 30 * u, 66 * u}, {fw / 2, fh - 10 * u}}));
  };
  // The dark edge is the same pin grown by 2u and painted beneath it.
  r.FillColor([&](float x, float y) { return pin(x, y) - 2 * u; }, Hex(0x8e1b1b));
  r.Fill(pin, [&](float x, float y) { return Mix(Hex(0xff6f60), Hex(0xc62828), std::clamp((x + y) / (fw + fh), 0.0f, 1.0f)); });
  r.FillColor([&](float x, float y) { return SdCircle(x, y, fw / 2, 44 * u, 24 * u); }, Hex(0xffffff));
  DrawPeaks(r, fw / 2, 46 * u, 30 * u, Hex(0x37474f), Hex(0xe3f2fd));
  return r.ToImage();
}

std::optional<engine::Image> LevelDisc(float scale) {
  const int n = Px(120, scale);
  Raster r(n, n, Hex(0xffffff, 0));
  const float c = static_cast<float>(n) / 2;
  r.FillColor([&](float x, float y) { return SdCircle(x, y, c, c + 3 * scale, c - 2); }, Grey(0.45f));
  // The face sits 5 * scale higher than the dark disc below it, which shows as the disc's
  // thickness along the lower edge.
  r.Fill([&](float x, float y) { return SdCircle(x, y, c, c - 2 * scale, c - 4); }, [&](float, float y) { return Grey(1.0f - 0.22f * y / (2 * c)); });
  r.FillColor([&](float x, float y) { return std::fabs(SdCircle(x, y, c, c - 2 * scale, c - 12 * scale)) - 2 * scale; }, Grey(1, 0.7f));
  return r.ToImage();
}

std::optional<engine::Image> Cloud(float scale) {
  const int w = Px(256, scale), h = Px(128, scale);
  Raster r(w, h, Hex(0xffffff, 0));
  const float fw = static_cast<float>(w), fh = static_cast<float>(h);
  // The puffs are merged into one shape before painting. Filled one by one at 0.92 alpha, they
  // would show denser patches where they overlap.
  auto puffs = [&](float x, float y) {
    float d = SdEllipse(x, y, fw * 0.5f, fh * 0.68f, fw * 0.42f, fh * 0.2f);
    d = Union(d, SdCircle(x, y, fw * 0.36f, fh * 0.52f, fh * 0.26f));
    d = Union(d, SdCircle(x, y, fw * 0.58f, fh * 0.42f, fh * 0.34f));
    return Union(d, SdCircle(x, y, fw * 0.75f, fh * 0.58f, fh * 0.2f));
  };
  r.Fill(puffs, [&](float, float y) { return Grey(1.0f - 0.12f * y / fh, 0.92f); }, 3 * scale);
  return r.ToImage();
}

// The badge of a booster without a picture of its own: a violet disc in a gold rim, with a sparkle.
std::optional<engine::Image> BoosterBadge(float scale) {
  const int n = Px(128, scale);
  Raster r(n, n, Hex(0x7e57c2, 0));
  const float c = static_cast<float>(n) / 2;
  r.FillColor([&](float x, float y) { return SdCircle(x, y, c, c, c * 0.94f); }, Hex(0xc98a1b));
  // The violet disc covers the gold one except for a rim of 0.12c, about 7.7 pixels when c is 64.
  r.Fill([&](float x, float y) { return SdCircle(x, y, c, c, c * 0.82f); },
         [&](float, float y) { return Mix(Hex(0x9c6ade), Hex(0x4a2a8a), y / static_cast<float>(n)); });
  const auto sparkle = StarPoints(c, c, c * 0.62f, c * 0.17f, 4);
  r.FillColor([&](float x, float y) { return SdPolygon(x, y, sparkle); }, Hex(0xffe9a8));
  const auto small = StarPoints(c * 1.45f, c * 0.62f, c * 0.2f, c * 0.06f, 4);
  r.FillColor([&](float x, float y) { return SdPolygon(x, y, small); }, Hex(0xfff6df));
  return r.ToImage();
}

}  // namespace

// Names are compared exactly, including case, and the first match wins. An empty result means that
// no builder knows the name, or that the chosen one returned none.
std::optional<engine::Image> UiImage(std::string_view name, float scale) {
  if (name == "ui/panel") return Panel(scale);
  if (name == "ui/button") return ButtonSkin(scale);
  if (name == "ui/field") return Field(scale);
  if (name == "ui/banner") return Banner(scale);
  if (name == "ui/bar_frame") return BarFrame(scale);
  if (name == "ui/bar_fill") return BarFill(scale);
  if (name == "ui/bar_light" || name == "ui/glow") return Glow(scale);
  if (name == "ui/dot") return Dot(scale, false);
  if (name == "ui/dot_on") return Dot(scale, true);
  if (name == "ui/curtain_left") return Curtain(scale, 0);
  if (name == "ui/curtain_right") return Curtain(scale, 1);
  if (name == "ui/curtain_top") return Curtain(scale, 2);
  if (name == "ui/curtain_down") return Curtain(scale, 3);
  if (name == "ui/coin") return CoinIcon(scale);
  if (name == "ui/star") return StarIcon(scale, true);
  if (name == "ui/star_empty") return StarIcon(scale, false);
  if (name == "ui/diamond") return DiamondIcon(scale);
  if (name == "Games/Extras/cobweb") return Cobweb(scale);
  if (name == "Games/Extras/bomb") return Bomb(scale);
  if (name == "Games/Objects/totem") return Totem(scale);
  if (name == "Games/Prefabs/Boosters/rocket") return FlyingRocket(scale);
  if (name == "map/marker") return Marker(scale);
  if (name == "map/level") return LevelDisc(scale);
  if (name == "map/cloud") return Cloud(scale);
  // This must come before the badge at the end: a booster with its own picture returns here, and
  // an empty result lets the search go on.
  if (auto icon = BoosterIcon(name, scale)) return icon;
  // The inbox entries' pictures, by the kind of entry.
  static const std::map<std::string_view, std::string_view> kNews = {
      {"Games/Images/News/Bonus", "ui/icon_gift"}, {"Games/Images/News/Facebook", "ui/icon_person"},
      {"Games/Images/News/Notification", "ui/icon_info"}};
  // Points the local name at an icon in the shared table, so the lookup below handles aliases and
  // direct names alike. The views refer to string literals and stay valid.
  if (auto alias = kNews.find(name); alias != kNews.end()) name = alias->second;
  const auto& icons = Icons();
  if (auto it = icons.find(name); it != icons.end()) return Icon(scale, it->second);
  // Fallback for booster names that nothing above matched, so they still get a picture.
  if (name.starts_with("ui/booster/")) return BoosterBadge(scale);
  return std::nullopt;
}

}  // namespace art::detail
