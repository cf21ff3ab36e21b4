// The pictures of the mini-games: the lucky wheel, the slot machine and its six symbols, the
// lucky card game's face, and the prizes they pay (coins, diamonds, tickets).
#include <cmath>
#include <functional>
#include <map>
#include <string>

#include "art/art_internal.h"

namespace art::detail {

namespace {

// Full float precision is enough here, since angles end up as pixel positions or segment numbers.
constexpr float kPi = 3.14159265f;
const Rgba kGold = Hex(0xf0b429), kGoldDeep = Hex(0xa86a00), kGoldLight = Hex(0xffe57f);

// The wheel's segments in wheel order, each with its own colour.
const Rgba kSegmentColors[8] = {Hex(0x8e24aa), Hex(0xe53935), Hex(0x1e88e5), Hex(0x43a047),
                                Hex(0x00acc1), Hex(0xfb8c00), Hex(0x3949ab), Hex(0xd81b60)};

// A gold rim of width `width` just inside radius `radius`.
void GoldRing(Raster& r, float cx, float cy, float radius, float width) {
  // The band runs from radius - width out to radius: with radius 379 and width 34 its centre line
  // is 362 and the gold covers 345 to 379. The paint goes from light at the upper left to deep at
  // the lower right. The clamp matters because Mix itself lets t leave 0..1, and on the lower
  // right diagonal t would reach about 1.14.
  r.Fill([&](float x, float y) { return std::fabs(SdCircle(x, y, cx, cy, radius - width / 2)) - width / 2; },
         [&](float x, float y) { return Mix(kGoldLight, kGoldDeep, std::clamp((x - cx + y - cy) / (2.2f * radius) + 0.5f, 0.0f, 1.0f)); });
}

// Layers go from back to front: coloured segments, dividing lines, gold rim, bulbs. Every measure
// is a share of a 760 unit design through u, so the picture keeps its proportions at any scale.
std::optional<engine::Image> Wheel(float scale) {
  const int px = Px(760, scale);
  // The matte has alpha 0, so the canvas starts empty. Its colour is only what ToImage writes into
  // pixels that stay transparent, and it is close to the edge colour of the picture so that
  // scaling draws no odd fringe. The other painters here choose their mattes in the same way.
  Raster r(px, px, Hex(0x6a1b9a, 0));
  const float n = static_cast<float>(px), c = n / 2, u = n / 760;
  // At full size c is 380, the rim 34 and the face 346. The disc is painted 2 units larger than
  // the face, and the rim starts at 345, so the rim hides the seam between them.
  const float rim = 34 * u, face = c - rim;
  // Segment i is centred 45 × i degrees clockwise from the top.
  r.Fill([&](float x, float y) { return SdCircle(x, y, c, c, face + 2 * u); }, [&](float x, float y) {
    // The extra 22.5 puts the middle of segment 0, not its border, at the top. A point due right
    // gives 90 + 22.5 = 112.5, which is segment 2; one due left gives -67.5, then 292.5, which is
    // segment 6.
    float a = std::atan2(x - c, c - y) * 180 / kPi + 22.5f;  // clockwise from the top
    if (a < 0) a += 360;
    // The remainder catches a tiny negative angle that rounds to exactly 360 after the addition;
    // it would otherwise index colour 8, past the end of the array.
    const int segment = static_cast<int>(a / 45) % 8;
    const float d = Len(x - c, y - c) / face;
    return Mix(Shade(kSegmentColors[segment], 1.25f), Shade(kSegmentColors[segment], 0.8f), std::clamp(d, 0.0f, 1.0f));
  });
  // The dividers lie at 22.5, 67.5 and so on, the same borders that the angle above produces.
  // Their round ends reach 3 units past the face, so the rim has to be painted after them.
  for (int i = 0; i < 8; ++i) {
    const float a = (45.0f * static_cast<float>(i) + 22.5f) * kPi / 180;
    const float ex = c + std::sin(a) * face, ey = c - std::cos(a) * face;
    r.FillColor([&](float x, float y) { return SdSegment(x, y, c, c, ex, ey, 3 * u); }, Hex(0xfff8e1));
  }
  GoldRing(r, c, c, c - 1, rim);
  // Sixteen bulbs start at 11.25 degrees and stand 22.5 apart, so each is halfway between the
  // middle of a segment and a border. Their radius is the centre line of the rim. An even count
  // lets the two colours alternate all the way round without two equal neighbours.
  for (int i = 0; i < 16; ++i) {
    const float a = (22.5f * static_cast<float>(i) + 11.25f) * kPi / 180;
    const float bx = c + std::sin(a) * (c - rim / 2 - 1), by = c - std::cos(a) * (c - rim / 2 - 1);
    r.FillColor([&](float x, float y) { return SdCircle(x, y, bx, by, 9 * u); }, Hex(0xfff3c4));
    r.FillColor([&](float x, float y) { return SdCircle(x, y, bx, by, 5 * u); }, i % 2 ? Hex(0xffffff) : Hex(0xfff176));
  }
  return r.ToImage();
}

// The hub is a plain coin on its own small canvas, so it can be laid over the wheel as a separate
// picture. The radius stops 2 pixels short of the canvas edge.
std::optional<engine::Image> WheelHub(float scale) {
  const int px = Px(150, scale);
  Raster r(px, px, Hex(0xa86a00, 0));
  const float n = static_cast<float>(px), c = n / 2;
  DrawCoin(r, c, c, c - 2);
  return r.ToImage();
}

// The pointer above the wheel, its tip down.
std::optional<engine::Image> WheelPointer(float scale) {
  // u follows the width alone, while positions down the picture use the height.
  const int w = Px(96, scale), h = Px(120, scale);
  Raster r(w, h, Hex(0xc62828, 0));
  const float fw = static_cast<float>(w), fh = static_cast<float>(h), u = fw / 96;
  // The circle below is as wide as the top side of this triangle, 0.14 to 0.86 of the width, so
  // the two join into one drop. The tip stops 4 units above the bottom because the outline grows
  // the shape by 4 and then just reaches the edge.
  const std::vector<P2> arrow = {{fw * 0.14f, fh * 0.3f}, {fw * 0.86f, fh * 0.3f}, {fw * 0.5f, fh - 4 * u}};
  auto shape = [&](float x, float y) { return Union(SdPolygon(x, y, arrow), SdCircle(x, y, fw / 2, fh * 0.3f, fw * 0.36f)); };
  // Subtracting from a signed distance grows the shape by that many pixels. The grown shape is
  // painted first and the real one over it, which leaves a border; the symbols and tickets below
  // get their outlines in this way, so the order of the two fills must stay.
  r.FillColor([&](float x, float y) { return shape(x, y) - 4 * u; }, kGoldDeep);
  r.Fill(shape, [&](float x, float) { return Mix(Hex(0xff5252), Hex(0xb71c1c), std::fabs(x - fw * 0.4f) / (fw * 0.5f)); });
  r.FillColor([&](float x, float y) { return SdCircle(x, y, fw / 2, fh * 0.3f, fw * 0.14f); }, kGoldLight);
  return r.ToImage();
}

// The seven, the gem, the bell, the clover, the cherries and the coin, in symbol order.
void DrawSeven(Raster& r, float n) {
  const float u = n / 176;
  // A horizontal bar and a slanted stem, each a thick line with round ends. As a single union they
  // get one outline, with no dark line across the joint.
  auto seven = [&](float x, float y) {
    return Union(SdSegment(x, y, n * 0.26f, n * 0.22f, n * 0.74f, n * 0.22f, 15 * u),
                 SdSegment(x, y, n * 0.72f, n * 0.24f, n * 0.42f, n * 0.8f, 15 * u));
  };
  r.FillColor([&](float x, float y) { return seven(x, y) - 6 * u; }, Hex(0x7f0000));
  r.Fill(seven, [&](float, float y) { return Mix(Hex(0xff6e6e), Hex(0xc62828), y / n); });
  // The highlight lies a little above the centre line of the bar, 0.20 against 0.22 of the side,
  // and is thin enough to stay within the red.
  r.FillColor([&](float x, float y) { return SdSegment(x, y, n * 0.3f, n * 0.2f, n * 0.62f, n * 0.2f, 3 * u); }, Hex(0xffcdd2, 0.8f));
}

void DrawGem(Raster& r, float n) {
  const std::vector<P2> gem = {{n * 0.14f, n * 0.38f}, {n * 0.32f, n * 0.18f}, {n * 0.68f, n * 0.18f},
                               {n * 0.86f, n * 0.38f}, {n * 0.5f, n * 0.86f}};
  r.FillColor([&](float x, float y) { return SdPolygon(x, y, gem) - n * 0.025f; }, Hex(0x0d47a1));
  r.Fill([&](float x, float y) { return SdPolygon(x, y, gem); }, [&](float x, float y) {
    // t is 0 on the vertical axis and 1 at the side corners, since 0.5 - 0.14 = 0.36. The colours
    // switch at 0.38 of the height, where those corners lie, and the white line painted afterwards
    // covers this hard change.
    const float t = std::fabs(x - n / 2) / (n * 0.36f);
    return y < n * 0.38f ? Mix(Hex(0xe1f5fe), Hex(0x81d4fa), t) : Mix(Hex(0x4fc3f7), Hex(0x1565c0), t);
  });
  r.FillColor([&](float x, float y) { return SdSegment(x, y, n * 0.14f, n * 0.38f, n * 0.86f, n * 0.38f, n * 0.008f); }, Hex(0xffffff, 0.7f));
}

void DrawBell(Raster& r, float n) {
  // An ellipse makes the dome and a rounded box the flared lip. The intersection drops all that
  // lies below 0.72 of the height, which gives the bell a flat bottom although the ellipse reaches
  // down to 0.78.
  auto bell = [&](float x, float y) {
    float d = SdEllipse(x, y, n * 0.5f, n * 0.48f, n * 0.27f, n * 0.3f);
    d = Union(d, SdBox(x, y, n * 0.5f, n * 0.66f, n * 0.36f, n * 0.06f, n * 0.05f));
    return Intersect(d, y - n * 0.72f);
  };
  // The clapper and the knob come before the bell, which covers their inner halves. Painted later
  // they would lie as full discs on top of it.
  r.FillColor([&](float x, float y) { return SdCircle(x, y, n * 0.5f, n * 0.76f, n * 0.08f); }, kGoldDeep);
  r.FillColor([&](float x, float y) { return SdCircle(x, y, n * 0.5f, n * 0.17f, n * 0.06f); }, kGoldDeep);
  r.FillColor([&](float x, float y) { return bell(x, y) - n * 0.025f; }, kGoldDeep);
  r.Fill(bell, [&](float x, float) { return Mix(Hex(0xfff59d), Hex(0xf9a825), std::fabs(x - n * 0.42f) / (n * 0.36f)); });
}

void DrawClover(Raster& r, float n) {
  auto leaves = [&](float x, float y) {
    // The huge start value is neutral for Union, which takes the smaller distance, so the first
    // leaf simply replaces it.
    float d = 1e9f;
    for (int i = 0; i < 4; ++i) {
      // The leaves sit on the diagonals, 0.16 of the side from the middle with a radius of 0.15.
      // Neighbours overlap, but the middle itself stays 0.01 outside all four; the outline, grown
      // by 0.02, fills that spot with dark green.
      const float a = kPi / 4 + kPi / 2 * static_cast<float>(i);
      d = Union(d, SdCircle(x, y, n * 0.5f + std::cos(a) * n * 0.16f, n * 0.44f + std::sin(a) * n * 0.16f, n * 0.15f));
    }
    return d;
  };
  // The stem starts inside the leaves, so it must be painted before them for its upper end to be
  // hidden.
  r.FillColor([&](float x, float y) { return SdSegment(x, y, n * 0.5f, n * 0.5f, n * 0.6f, n * 0.86f, n * 0.035f); }, Hex(0x2e7d32));
  r.FillColor([&](float x, float y) { return leaves(x, y) - n * 0.02f; }, Hex(0x1b5e20));
  r.Fill(leaves, [&](float x, float y) { return Mix(Hex(0x9ccc65), Hex(0x2e7d32), Len(x - n * 0.5f, y - n * 0.44f) / (n * 0.34f)); });
}

void DrawCherries(Raster& r, float n) {
  const float u = n / 176;
  // Both stalks end at the same point near the top, under the leaf, and their lower ends run into
  // the cherries, which are painted over them.
  r.FillColor([&](float x, float y) {
    return Union(SdSegment(x, y, n * 0.34f, n * 0.62f, n * 0.56f, n * 0.2f, 4 * u), SdSegment(x, y, n * 0.68f, n * 0.66f, n * 0.56f, n * 0.2f, 4 * u));
  }, Hex(0x558b2f));
  r.FillColor([&](float x, float y) { return SdEllipse(x, y, n * 0.68f, n * 0.2f, n * 0.13f, n * 0.06f); }, Hex(0x7cb342));
  // The discs have radius 0.17 and their centres are about 0.36 apart, so the cherries do not
  // touch and their order is free. The shading is centred on the same spot, up and to the left,
  // that gets the white highlight.
  for (P2 at : {P2{n * 0.32f, n * 0.68f}, P2{n * 0.68f, n * 0.72f}}) {
    r.FillColor([&](float x, float y) { return SdCircle(x, y, at.x, at.y, n * 0.17f); }, Hex(0x880e4f));
    r.Fill([&](float x, float y) { return SdCircle(x, y, at.x, at.y, n * 0.15f); },
           [&](float x, float y) { return Mix(Hex(0xff5252), Hex(0xb71c1c), Len(x - at.x + n * 0.05f, y - at.y + n * 0.05f) / (n * 0.2f)); });
    r.FillColor([&](float x, float y) { return SdCircle(x, y, at.x - n * 0.05f, at.y - n * 0.05f, n * 0.03f); }, Hex(0xffffff, 0.8f));
  }
}

// The number is the digit at the end of the picture's name, so reordering the cases changes which
// picture a name gives. MiniGameImage passes 0 to 5, and 5 reaches the coin through the default.
// Each painter gets the canvas side in pixels and scales itself by it.
std::optional<engine::Image> SlotSymbol(int id, float scale) {
  const int px = Px(176, scale);
  Raster r(px, px, Hex(0x888888, 0));
  const float n = static_cast<float>(px);
  switch (id) {
    case 0: DrawSeven(r, n); break;
    case 1: DrawGem(r, n); break;
    case 2: DrawBell(r, n); break;
    case 3: DrawClover(r, n); break;
    case 4: DrawCherries(r, n); break;
    default: DrawCoin(r, n / 2, n / 2, n * 0.38f); break;
  }
  return r.ToImage();
}

// The red cabinet behind the reels with its gold frame, for a node of 830 × 670.
std::optional<engine::Image> SlotCabinet(float scale) {
  const int w = Px(830, scale), h = Px(670, scale);
  Raster r(w, h, Hex(0x8e1b1b, 0));
  const float fw = static_cast<float>(w), fh = static_cast<float>(h), u = fw / 830;
  // The body keeps one pixel free on each side, which leaves room for its soft edge.
  auto body = [&](float x, float y) { return SdBox(x, y, fw / 2, fh / 2, fw / 2 - 1, fh / 2 - 1, 36 * u); };
  r.Fill(body, [&](float, float y) { return Mix(Hex(0xd32f2f), Hex(0x7f0000), y / fh); });
  // Adding to the distance moves the line inward, and the absolute value turns it into a band.
  // This one lies 2 to 12 units inside the edge; the thin light one below lies 14.5 to 17.5
  // inside, with a strip of red between them.
  r.FillColor([&](float x, float y) { return std::fabs(body(x, y) + 7 * u) - 5 * u; }, kGold);
  r.FillColor([&](float x, float y) { return std::fabs(body(x, y) + 16 * u) - 1.5f * u; }, kGoldLight);
  return r.ToImage();
}

// The lever beside the cabinet: its ball up while the machine waits, pulled down while it runs.
std::optional<engine::Image> SlotLever(bool down, float scale) {
  const int w = Px(120, scale), h = Px(420, scale);
  Raster r(w, h, Hex(0x9e9e9e, 0));
  const float fw = static_cast<float>(w), fh = static_cast<float>(h), u = fw / 120, cx = fw / 2;
  // Both states share one canvas size and one base, so exchanging the pictures moves only the rod
  // and the ball. At full height 420 the base is at 231 and the ball at about 50 when up or 361
  // when down.
  const float baseY = fh * 0.55f, ballY = down ? fh * 0.86f : fh * 0.12f;
  r.Fill([&](float x, float y) { return SdSegment(x, y, cx, baseY, cx, ballY, 9 * u); },
         [&](float x, float) { return Mix(Hex(0xeceff1), Hex(0x78909c), std::fabs(x - cx + 3 * u) / (12 * u)); });
  // The housing covers the inner end of the rod, and the ball painted after it covers the outer
  // end.
  r.Fill([&](float x, float y) { return SdBox(x, y, cx, baseY, 30 * u, 46 * u, 14 * u); },
         [&](float x, float) { return Mix(kGoldLight, kGoldDeep, std::fabs(x - cx + 8 * u) / (36 * u)); });
  r.FillColor([&](float x, float y) { return SdCircle(x, y, cx, ballY, 40 * u); }, Hex(0x7f0000));
  r.Fill([&](float x, float y) { return SdCircle(x, y, cx, ballY, 36 * u); },
         [&](float x, float y) { return Mix(Hex(0xff8a80), Hex(0xc62828), Len(x - cx + 12 * u, y - ballY + 12 * u) / (46 * u)); });
  return r.ToImage();
}

// The chooser's picture of the slot machine: a small cabinet with three sevens.
std::optional<engine::Image> SlotIcon(float scale) {
  const int px = Px(240, scale);
  Raster r(px, px, Hex(0x8e1b1b, 0));
  const float n = static_cast<float>(px), u = n / 240;
  auto body = [&](float x, float y) { return SdBox(x, y, n / 2, n / 2, n * 0.46f, n * 0.36f, 22 * u); };
  r.Fill(body, [&](float, float y) { return Mix(Hex(0xd32f2f), Hex(0x7f0000), y / n); });
  r.FillColor([&](float x, float y) { return std::fabs(body(x, y) + 5 * u) - 4 * u; }, kGold);
  for (int i = 0; i < 3; ++i) {
    // The reels are centred at 0.24, 0.50 and 0.76 of the side, each 0.22 wide, which leaves gaps
    // of 0.04. The digit comes after its reel because the reel would cover it.
    const float cx = n * (0.24f + 0.26f * static_cast<float>(i));
    r.FillColor([&](float x, float y) { return SdBox(x, y, cx, n / 2, n * 0.11f, n * 0.22f, 8 * u); }, Hex(0xfdf8ec));
    r.Text("7", cx, n / 2, 64 * u, true, Hex(0xd32f2f));
  }
  return r.ToImage();
}

// The face of a turned lucky card: warm paper with a gold frame and a faint sunburst.
std::optional<engine::Image> LuckyFace(float scale) {
  float u = 0;
  Raster r = CardBase(scale, u, Hex(0xfff8e1), Hex(0xffe0a3));
  const float w = static_cast<float>(r.W()), h = static_cast<float>(r.H());
  // The absolute sine of nine times the angle falls to zero in 18 directions. Its value times 30
  // minus 18 is negative while the sine is below 0.6, which makes 18 rays about 8 degrees wide,
  // one every 20 degrees. The factor must be whole, or a break shows where atan2 jumps from 180 to
  // -180. The intersection ends the rays 10 units inside the card.
  r.Fill([&](float x, float y) { return Intersect(CardShape(x, y, w, h, u) + 10 * u, std::fabs(std::sin(std::atan2(y - h * 0.42f, x - w / 2) * 9)) * 30 * u - 18 * u); },
         [&](float, float) { return Hex(0xffca28, 0.18f); });
  // This frame covers 4.5 to 9.5 units inside the edge, so it stays just clear of the rays.
  r.FillColor([&](float x, float y) { return std::fabs(CardShape(x, y, w, h, u) + 7 * u) - 2.5f * u; }, kGold);
  CardEdge(r, u, Hex(0xc9a54a));
  return r.ToImage();
}

// A ticket: a rounded strip with notched ends, a perforation and whatever `mark` paints on it.
std::optional<engine::Image> Ticket(float scale, Rgba color, const std::function<void(Raster&, float, float, float)>& mark) {
  const int px = Px(160, scale);
  Raster r(px, px, WithAlpha(color, 0));
  const float n = static_cast<float>(px), u = n / 160;
  // The notch circles are centred on the two short ends, at 0.04 and 0.96 of the side, so half of
  // each cuts into the strip. In the outline below, the 3 units that grow the strip also shrink
  // the notches from 14 to 11, so the dark border follows them too.
  auto strip = [&](float x, float y) {
    float d = SdBox(x, y, n / 2, n / 2, n * 0.46f, n * 0.3f, 14 * u);
    d = Subtract(d, SdCircle(x, y, n * 0.04f, n / 2, 14 * u));
    return Subtract(d, SdCircle(x, y, n * 0.96f, n / 2, 14 * u));
  };
  r.FillColor([&](float x, float y) { return strip(x, y) - 3 * u; }, Shade(color, 0.55f));
  // The gradient runs from 0.2 to 0.8 of the height, the top and bottom of the strip.
  r.Fill(strip, [&](float, float y) { return Mix(Shade(color, 1.3f), color, std::clamp((y - n * 0.2f) / (n * 0.6f), 0.0f, 1.0f)); });
  // Six dots from 0.25 to 0.75 of the height, all within the strip.
  for (int i = 0; i < 6; ++i) {
    const float y0 = n * 0.25f + static_cast<float>(i) * n * 0.1f;
    r.FillColor([&](float x, float y) { return SdCircle(x, y, n * 0.3f, y0, 2.5f * u); }, Hex(0xffffff, 0.75f));
  }
  // The mark goes on last, centred at 0.63, halfway between the perforation at 0.3 and the right
  // end at 0.96. Its last argument is the canvas side, by which the mark sizes itself. It must
  // hold a function, as calling an empty std::function throws.
  mark(r, n * 0.63f, n / 2, n);
  return r.ToImage();
}

// The two lower coins come first, so the upper one overlaps them as if in front.
std::optional<engine::Image> CoinStack(float scale) {
  const int px = Px(160, scale);
  Raster r(px, px, Hex(0xf0a500, 0));
  const float n = static_cast<float>(px);
  DrawCoin(r, n * 0.36f, n * 0.6f, n * 0.27f);
  DrawCoin(r, n * 0.64f, n * 0.62f, n * 0.27f);
  DrawCoin(r, n * 0.5f, n * 0.38f, n * 0.3f);
  return r.ToImage();
}

// The map's bonus icon: a small wheel in white, tinted like every icon.
std::optional<engine::Image> BonusIcon(float scale) {
  const int px = Px(96, scale);
  Raster r(px, px);
  const float n = static_cast<float>(px), c = n / 2;
  // All parts are joined into one distance and painted once, so soft edges do not add up where
  // they overlap. Four lines through the centre make eight spokes; they end at 0.32 of the side,
  // inside the ring that covers 0.29 to 0.39. The triangle at the top points down into the ring.
  r.FillColor([&](float x, float y) {
    float d = std::fabs(SdCircle(x, y, c, c * 1.08f, n * 0.34f)) - n * 0.05f;
    for (int i = 0; i < 4; ++i) {
      const float a = kPi / 4 * static_cast<float>(i);
      d = Union(d, SdSegment(x, y, c - std::cos(a) * n * 0.32f, c * 1.08f - std::sin(a) * n * 0.32f, c + std::cos(a) * n * 0.32f,
                             c * 1.08f + std::sin(a) * n * 0.32f, n * 0.025f));
    }
    d = Union(d, SdCircle(x, y, c, c * 1.08f, n * 0.09f));
    return Union(d, SdPolygon(x, y, {{c - n * 0.1f, n * 0.02f}, {c + n * 0.1f, n * 0.02f}, {c, n * 0.2f}}));
  }, Rgba{1, 1, 1, 1});
  return r.ToImage();
}

// Here n is the radius of the wheel, not the canvas side as in the symbol painters.
void DrawMiniWheel(Raster& r, float cx, float cy, float n) {
  for (int i = 0; i < 8; ++i) {
    r.FillColor([&](float x, float y) {
      float a = std::atan2(x - cx, cy - y) * 180 / kPi + 22.5f;
      if (a < 0) a += 360;
      // Outside its own segment a pixel gets a huge distance and so no paint. Each pixel centre
      // belongs to exactly one segment, so the eight passes neither overlap nor leave gaps. The
      // angle is worked out as in Wheel, which keeps the colours in the same places.
      return static_cast<int>(a / 45) % 8 == i ? SdCircle(x, y, cx, cy, n) : 1e9f;
    }, kSegmentColors[i]);
  }
  GoldRing(r, cx, cy, n, n * 0.18f);
  r.FillColor([&](float x, float y) { return SdCircle(x, y, cx, cy, n * 0.2f); }, kGold);
}

// The table holds painters, not finished pictures, so each request paints anew. std::less<> lets
// find take a string_view without building a string.
const std::map<std::string, std::function<std::optional<engine::Image>(float)>, std::less<>>& Pictures() {
  // Built once, on the first call, and kept until the program ends. If a name were entered twice,
  // the first entry would win.
  static const std::map<std::string, std::function<std::optional<engine::Image>(float)>, std::less<>> pictures = {
      {"Games/MiniGame/Wheel/wheel", Wheel},
      {"Games/MiniGame/Wheel/hub", WheelHub},
      {"Games/MiniGame/Wheel/pointer", WheelPointer},
      {"Games/MiniGame/Wheel/icon", Wheel},
      {"Games/MiniGame/Slot/icon", SlotIcon},
      {"Games/MiniGame/Slot/cabinet", SlotCabinet},
      {"Games/MiniGame/Slot/lever_up", [](float s) { return SlotLever(false, s); }},
      {"Games/MiniGame/Slot/lever_down", [](float s) { return SlotLever(true, s); }},
      {"Games/MiniGame/LuckyGame/face", LuckyFace},
      {"Games/MiniGame/icon", BonusIcon},
      {"ui/booster/Coins", CoinStack},
      {"ui/booster/CoinBank", [](float s) { return UiImage("ui/diamond", s); }},
      {"ui/booster/Wild", [](float s) { return CardImage("Prefabs/Pokers/WildPoker", s); }},
      {"ui/booster/Rocket", [](float s) { return CardImage("Prefabs/Pokers/RocketPoker", s); }},
      {"ui/booster/FreePlay", [](float s) {
         return Ticket(s, Hex(0x43a047), [](Raster& r, float cx, float cy, float n) {
           // The text may be half the side wide, so it spans at most 0.38 to 0.88 and keeps clear
           // of the perforation; Text shrinks it when needed.
           r.Text("PLAY", cx, cy, n * 0.17f, true, Hex(0xffffff), false, n * 0.5f);
         });
       }},
      {"ui/booster/ExpiredPlay", [](float s) {  // the daily bonus's plays, which run out
         return Ticket(s, Hex(0xef6c00), [](Raster& r, float cx, float cy, float n) {
           r.Text("PLAY", cx, cy, n * 0.17f, true, Hex(0xffffff), false, n * 0.5f);
         });
       }},
      {"ui/booster/FreeWheelPlay", [](float s) {
         // A radius of 0.19 around the mark's centre at 0.63 spans 0.44 to 0.82, inside the strip.
         return Ticket(s, Hex(0x8e24aa), [](Raster& r, float cx, float cy, float n) { DrawMiniWheel(r, cx, cy, n * 0.19f); });
       }},
      {"ui/booster/FreeSlotsPlay", [](float s) {
         return Ticket(s, Hex(0xd32f2f), [](Raster& r, float cx, float cy, float n) {
           r.Text("777", cx, cy, n * 0.2f, true, Hex(0xffe57f), false, n * 0.5f);
         });
       }},
  };
  return pictures;
}

}  // namespace

// Finds the painter for a name and runs it at the given scale; a name with no painter gives
// nullopt.
std::optional<engine::Image> MiniGameImage(std::string_view name, float scale) {
  constexpr std::string_view kSymbol = "Games/MiniGame/Slot/symbol";
  // Exactly one character must follow the prefix. "symbol7" is refused in here, while "symbol12"
  // goes on to the table and is not found there. A name shorter than the prefix is fine, since
  // substr just returns what there is.
  if (name.substr(0, kSymbol.size()) == kSymbol && name.size() == kSymbol.size() + 1) {
    const char digit = name.back();
    if (digit >= '0' && digit <= '5') return SlotSymbol(digit - '0', scale);
    return std::nullopt;
  }
  const auto& pictures = Pictures();
  if (auto it = pictures.find(name); it != pictures.end()) return it->second(scale);
  return std::nullopt;
}

}  // namespace art::detail
