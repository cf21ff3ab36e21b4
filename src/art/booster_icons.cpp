/*
 * Paints round booster icons from code, with no image files read here. A requested name carries a
 * prefix that picks the design size, and the rest of it is looked up in a table of recipes. The
 * recipe's disc is painted first, then its glyph function draws on top through a Pen. Glyphs work
 * in shares of the icon's side, so one recipe serves both sizes. Paint goes on in call order, so
 * the order of calls inside a glyph is its layering. The same table supplies the list of kinds, so
 * a new entry shows up in both.
 */
#include <cmath>
#include <functional>
#include <map>
#include <string>

#include "art/art.h"
#include "art/art_internal.h"

namespace art::detail {

namespace {

constexpr float kPi = 3.14159265f;
// The closing slash matters: it keeps this prefix from matching names that start with kMiniPrefix,
// so the order of the two tests in BoosterIcon is free.
constexpr std::string_view kIconPrefix = "ui/booster/";
constexpr std::string_view kMiniPrefix = "ui/booster_mini/";

Rgba White(float a = 1) { return {1, 1, 1, a}; }

// One icon being painted: a raster of n × n pixels; coordinates are shares of n, y down.
struct Pen {
  // Borrowed, not owned: a Pen must not outlive its raster.
  Raster& r;
  float n;

  // Shares to pixels, for helpers that draw on the raster directly: 0.2 on a raster 96 wide is
  // 19.2.
  float P(float share) const { return share * n; }
  template <class Sd>
  void Fill(Sd sd, Rgba color) {
    // The raster asks in pixels and the shape answers in shares, so the point is divided by n and
    // the distance multiplied back. Without the second step distances would be n times too small,
    // and edges would be judged on the wrong scale.
    r.FillColor([&](float x, float y) { return sd(x / n, y / n) * n; }, color);
  }
  void Circle(float cx, float cy, float radius, Rgba color) {
    Fill([=](float x, float y) { return SdCircle(x, y, cx, cy, radius); }, color);
  }
  // `width` is half the band's thickness, since it is taken off the distance to the circle on both
  // sides. Radius 0.3 with width 0.035 paints from 0.265 to 0.335.
  void Ring(float cx, float cy, float radius, float width, Rgba color) {
    Fill([=](float x, float y) { return std::fabs(SdCircle(x, y, cx, cy, radius)) - width; }, color);
  }
  void Line(float ax, float ay, float bx, float by, float width, Rgba color) {
    Fill([=](float x, float y) { return SdSegment(x, y, ax, ay, bx, by, width); }, color);
  }
  void Polygon(std::vector<P2> points, Rgba color) {
    Fill([points = std::move(points)](float x, float y) { return SdPolygon(x, y, points); }, color);
  }
  void Text(const std::string& text, float cx, float cy, float size, Rgba color) { r.Text(text, P(cx), P(cy), P(size), true, color); }
};

// A card turned by `degrees`, with a rim.
float SdCard(float x, float y, float cx, float cy, float hw, float hh, float degrees) {
  const float a = degrees * kPi / 180, c = std::cos(a), s = std::sin(a);
  const float dx = x - cx, dy = y - cy;
  return SdBox(c * dx + s * dy, -s * dx + c * dy, 0, 0, hw, hh, std::min(hw, hh) * 0.25f);
}

void Card(Pen& p, float cx, float cy, float hw, float hh, float degrees, Rgba face, Rgba rim = Hex(0x2a3a4a)) {
  p.Fill([=](float x, float y) { return SdCard(x, y, cx, cy, hw, hh, degrees); }, rim);
  // Adding to the distance shrinks the shape, so the face leaves a rim 0.022 wide of the fill
  // below it.
  p.Fill([=](float x, float y) { return SdCard(x, y, cx, cy, hw, hh, degrees) + 0.022f; }, face);
}

// A card back: navy with a lattice.
void CardBack(Pen& p, float cx, float cy, float hw, float hh, float degrees) {
  Card(p, cx, cy, hw, hh, degrees, Hex(0x26467f), Hex(0xf4f1e8));
  p.Fill([=](float x, float y) {
    // Negative within 0.006 of the middle of each 0.07 step of x + y, which gives parallel
    // diagonal stripes. They follow the icon's axes, not the card's, so they keep their slant when
    // the card turns. The 10 keeps the fmod argument positive.
    const float lattice = std::fabs(std::fmod(x + y + 10, 0.07f) - 0.035f) - 0.006f;
    // The stripes stop 0.05 inside the card's edge; with the rim taking 0.022, a plain navy band
    // of 0.028 is left around them.
    return Intersect(SdCard(x, y, cx, cy, hw, hh, degrees) + 0.05f, lattice);
  }, Hex(0x5f86c9));
}

// DrawStar works on the raster itself, so position and radius are converted to pixels first.
void Star(Pen& p, float cx, float cy, float radius, Rgba fill) { DrawStar(p.r, p.P(cx), p.P(cy), p.P(radius), fill, Shade(fill, 0.55f)); }

// A sparkle of four points.
void Sparkle(Pen& p, float cx, float cy, float radius, Rgba color) {
  p.Polygon(StarPoints(cx, cy, radius, radius * 0.28f, 4), color);
}

// A ticket with round notches in its sides.
void Ticket(Pen& p, Rgba color, const std::string& text, Rgba ink) {
  p.Fill([](float x, float y) {
    const float body = SdCard(x, y, 0.5f, 0.5f, 0.31f, 0.19f, -12);
    // The notches sit on the middles of the short sides after the turn by -12 degrees: 0.5 + 0.31
    // * cos 12 is about 0.80 and 0.5 - 0.31 * sin 12 about 0.435. Change the angle or half width
    // and these centres must move too.
    return Subtract(body, Union(SdCircle(x, y, 0.2f, 0.565f, 0.06f), SdCircle(x, y, 0.8f, 0.435f, 0.06f)));
  }, color);
  p.Text(text, 0.5f, 0.5f, 0.17f, ink);
}

// The red ring and bar across what a booster takes away.
void NoSign(Pen& p) {
  p.Ring(0.5f, 0.5f, 0.3f, 0.035f, Hex(0xe53935));
  p.Line(0.29f, 0.29f, 0.71f, 0.71f, 0.035f, Hex(0xe53935));
}

void Bomb(Pen& p, float cx, float cy, float radius) {
  // The fuse starts at about 0.86 of the radius, inside the body, so the body must be painted
  // after it to hide that end.
  p.Line(cx + radius * 0.5f, cy - radius * 0.7f, cx + radius * 0.95f, cy - radius * 1.15f, radius * 0.1f, Hex(0x8d6e63));
  p.Circle(cx, cy, radius, Hex(0x1f2a30));
  p.Circle(cx - radius * 0.35f, cy - radius * 0.35f, radius * 0.2f, White(0.55f));
  Sparkle(p, cx + radius, cy - radius * 1.2f, radius * 0.45f, Hex(0xffb300));
}

void Rocket(Pen& p, float cx, float cy, float size, float degrees) {
  const float a = degrees * kPi / 180, c = std::cos(a), s = std::sin(a);
  // Points along the rocket's own axis (up is its nose) turned by `degrees`.
  auto at = [=](float along, float across) { return P2{cx + across * c + along * s, cy + across * s - along * c}; };
  // The inverse of `at`: it brings a pixel back to the rocket's axes, so the long half axis of 0.5
  // * size lies along the nose direction. Both must use the same angle convention or the fins and
  // window will drift off the hull.
  auto body = [=](float x, float y) {
    const float dx = x - cx, dy = y - cy;
    return SdEllipse(c * dx + s * dy, -s * dx + c * dy, 0, 0, size * 0.2f, size * 0.5f);
  };
  // Behind the tail, as `along` is negative. For size 0.5 at 40 degrees around (0.52, 0.48) the
  // flame lands near (0.32, 0.72), low on the left. It is painted before the hull, which covers
  // its front edge.
  const P2 flame = at(-size * 0.62f, 0);
  p.Circle(flame.x, flame.y, size * 0.16f, Hex(0xffb300));
  // Two of the three corners lie inside the hull's ellipse, so the hull painted afterwards hides
  // the joint and leaves the outer tip showing.
  p.Polygon({at(-size * 0.1f, -size * 0.18f), at(-size * 0.5f, -size * 0.36f), at(-size * 0.42f, -size * 0.1f)}, Hex(0xd32f2f));
  p.Polygon({at(-size * 0.1f, size * 0.18f), at(-size * 0.5f, size * 0.36f), at(-size * 0.42f, size * 0.1f)}, Hex(0xd32f2f));
  p.Fill(body, Hex(0xf4f6f8));
  const P2 window = at(size * 0.08f, 0);
  p.Circle(window.x, window.y, size * 0.1f, Hex(0x37474f));
  p.Circle(window.x, window.y, size * 0.07f, Hex(0x4fc3f7));
}

// An S-shaped snake, outlined, its head at the top right.
void Snake(Pen& p, float width, Rgba color) {
  std::vector<P2> spine;
  // 21 points make one full sine wave, climbing from y 0.76 at the tail to 0.26 at the head.
  for (int i = 0; i <= 20; ++i) {
    const float t = static_cast<float>(i) / 20;
    spine.push_back({0.5f + 0.16f * std::sin(t * 2 * kPi), 0.76f - 0.5f * t});
  }
  // The whole dark outline goes down before the colour. Alternating per segment would let the
  // outline of one piece cut across the colour of the piece before it.
  for (const Rgba& paint : {Hex(0x1b3a12), color}) {
    // The passes are told apart by the red channel alone, so `color` needs a red other than the
    // outline's 0x1b; the snake here uses 0xd4.
    const float w = paint.r == color.r ? width : width * 1.45f;
    for (size_t i = 1; i < spine.size(); ++i) p.Line(spine[i - 1].x, spine[i - 1].y, spine[i].x, spine[i].y, w, paint);
    p.Circle(spine.back().x + 0.02f, spine.back().y, w * 1.5f, paint);
  }
  p.Circle(spine.back().x + 0.04f, spine.back().y - width * 0.4f, width * 0.45f, Hex(0x1b3a12));
}

using Glyph = std::function<void(Pen&)>;
struct IconRecipe {
  unsigned color;  // of the disc behind the glyph
  Glyph glyph;
};

// Built on the first call and kept for the rest of the run, so references and iterators into it
// stay valid. Keys are the icon names without prefix, and std::less<> lets a string_view be looked
// up without making a string.
const std::map<std::string, IconRecipe, std::less<>>& Recipes() {
  static const std::map<std::string, IconRecipe, std::less<>> recipes = {
      {"FreePlay", {0x2e9d4f, [](Pen& p) { Ticket(p, Hex(0xffd45c), "FREE", Hex(0x6a3f00)); }}},
      {"Coins", {0x2b5d8c, [](Pen& p) {
         // The coin helper takes pixels, hence p.P around each share; the larger coin comes second
         // and overlaps the first.
         DrawCoin(p.r, p.P(0.4f), p.P(0.42f), p.P(0.2f));
         DrawCoin(p.r, p.P(0.56f), p.P(0.56f), p.P(0.24f));
       }}},
      {"Wild", {0x7b3fc4, [](Pen& p) {
         Card(p, 0.5f, 0.5f, 0.2f, 0.28f, 8, White());
         Star(p, 0.5f, 0.5f, 0.17f, Hex(0xffc400));
         p.Circle(0.36f, 0.3f, 0.035f, Hex(0xe53935));
         p.Circle(0.64f, 0.7f, 0.035f, Hex(0x1e88e5));
       }}},
      {"Rocket", {0xe0542b, [](Pen& p) { Rocket(p, 0.52f, 0.48f, 0.5f, 40); }}},
      {"FreeWheelPlay", {0x1c9aa6, [](Pen& p) {
         static const unsigned kSectors[] = {0xe53935, 0xfdd835, 0x43a047, 0x1e88e5};
         for (int i = 0; i < 8; ++i) {
           const float a0 = static_cast<float>(i) * kPi / 4, a1 = a0 + kPi / 4;
           // A sector of 45 degrees: the hub, two rim points and one more halfway along the arc.
           // The straight edges fall at most about 0.006 short of the true circle, which the white
           // ring, reaching 0.025 inwards, covers. Four colours over eight sectors give opposite
           // sectors the same colour.
           p.Polygon({{0.5f, 0.53f}, {0.5f + 0.3f * std::cos(a0), 0.53f + 0.3f * std::sin(a0)},
                      {0.5f + 0.3f * std::cos((a0 + a1) / 2), 0.53f + 0.3f * std::sin((a0 + a1) / 2)},
                      {0.5f + 0.3f * std::cos(a1), 0.53f + 0.3f * std::sin(a1)}},
                     Hex(kSectors[i % 4]));
         }
         p.Ring(0.5f, 0.53f, 0.3f, 0.025f, White());
         p.Circle(0.5f, 0.53f, 0.06f, White());
         p.Polygon({{0.44f, 0.14f}, {0.56f, 0.14f}, {0.5f, 0.27f}}, White());
       }}},
      {"FreeSlotsPlay", {0xb0306e, [](Pen& p) {
         p.Fill([](float x, float y) { return SdBox(x, y, 0.5f, 0.5f, 0.3f, 0.19f, 0.05f); }, White());
         p.Text("777", 0.5f, 0.5f, 0.24f, Hex(0xd32f2f));
       }}},
      {"UnlimitedPlay", {0x2e9d4f, [](Pen& p) { Ticket(p, Hex(0xffd45c), "\u221e", Hex(0x6a3f00)); }}},
      {"ExpiredPlay", {0xf08c2e, [](Pen& p) {
         Ticket(p, Hex(0xfff3c4), "", Hex(0x6a3f00));
         // A small clock face on the ticket: a ring and two hands from its centre.
         p.Ring(0.5f, 0.5f, 0.12f, 0.02f, Hex(0x6a3f00));
         p.Line(0.5f, 0.5f, 0.5f, 0.42f, 0.018f, Hex(0x6a3f00));
         p.Line(0.5f, 0.5f, 0.57f, 0.53f, 0.018f, Hex(0x6a3f00));
       }}},
      {"BuyStep", {0x3b7dd8, [](Pen& p) {
         CardBack(p, 0.4f, 0.5f, 0.15f, 0.22f, -10);
         CardBack(p, 0.52f, 0.48f, 0.15f, 0.22f, 6);
         p.Text("+5", 0.68f, 0.72f, 0.22f, Hex(0xffd45c));
       }}},
      {"Undo", {0x5a6f8a, [](Pen& p) { p.Text("\u21b6", 0.5f, 0.52f, 0.52f, White()); }}},
      {"Poker", {0x1d3a6e, [](Pen& p) { CardBack(p, 0.5f, 0.5f, 0.2f, 0.29f, -8); }}},
      {"DoubleStar", {0x8a5cd6, [](Pen& p) {
         Star(p, 0.38f, 0.46f, 0.2f, Hex(0xffc400));
         Star(p, 0.62f, 0.56f, 0.2f, Hex(0xffd54f));
       }}},
      {"World", {0x4aa3df, [](Pen& p) {
         p.Fill([](float x, float y) { return SdEllipse(x, y, 0.5f, 0.68f, 0.32f, 0.08f); }, Hex(0xf1e3b5));
         DrawPeaks(p.r, p.P(0.5f), p.P(0.5f), p.P(0.34f), Hex(0x4f9a4a), White());
       }}},
      {"ClubStore", {0x00897b, [](Pen& p) {
         p.Ring(0.5f, 0.38f, 0.11f, 0.025f, White());
         // Painted over the lower half of the ring in the same white, so what remains visible of
         // the ring is the bag's handle.
         p.Fill([](float x, float y) { return SdBox(x, y, 0.5f, 0.57f, 0.22f, 0.17f, 0.04f); }, White());
         p.Text("$", 0.5f, 0.58f, 0.22f, Hex(0x00897b));
       }}},
      {"CoinBank", {0x43a047, [](Pen& p) {
         // Partly transparent, so the disc tints the jar; the coins follow at full strength, as if
         // in front of the glass.
         p.Fill([](float x, float y) { return SdBox(x, y, 0.5f, 0.55f, 0.22f, 0.23f, 0.08f); }, White(0.85f));
         p.Fill([](float x, float y) { return SdBox(x, y, 0.5f, 0.29f, 0.16f, 0.04f, 0.02f); }, Hex(0x8d6e63));
         DrawCoin(p.r, p.P(0.42f), p.P(0.64f), p.P(0.09f));
         DrawCoin(p.r, p.P(0.58f), p.P(0.6f), p.P(0.09f));
         DrawCoin(p.r, p.P(0.5f), p.P(0.47f), p.P(0.09f));
       }}},
      {"WildEvent", {0x7b3fc4, [](Pen& p) {
         Card(p, 0.46f, 0.52f, 0.18f, 0.25f, -8, White());
         Star(p, 0.46f, 0.52f, 0.14f, Hex(0xffc400));
         p.Circle(0.68f, 0.3f, 0.1f, Hex(0xe53935));
         p.Text("!", 0.68f, 0.3f, 0.15f, White());
       }}},
      {"UnlimitedDoubleStar", {0x8a5cd6, [](Pen& p) {
         Star(p, 0.38f, 0.42f, 0.17f, Hex(0xffc400));
         Star(p, 0.62f, 0.5f, 0.17f, Hex(0xffd54f));
         p.Text("\u221e", 0.5f, 0.74f, 0.2f, White());
       }}},
      {"GuessGame", {0x2c7a4b, [](Pen& p) {
         CardBack(p, 0.34f, 0.52f, 0.13f, 0.2f, -18);
         CardBack(p, 0.66f, 0.52f, 0.13f, 0.2f, 18);
         // The face-up card goes last, to lie over the inner edges of the two fanned backs.
         Card(p, 0.5f, 0.48f, 0.14f, 0.21f, 0, White());
         p.Text("?", 0.5f, 0.48f, 0.24f, Hex(0x2c7a4b));
       }}},
      {"RandomBooster", {0x7a4fd0, [](Pen& p) {
         p.Fill([](float x, float y) { return SdBox(x, y, 0.5f, 0.58f, 0.23f, 0.17f, 0.03f); }, Hex(0xffd45c));
         p.Fill([](float x, float y) { return SdBox(x, y, 0.5f, 0.38f, 0.27f, 0.05f, 0.02f); }, Hex(0xffe082));
         // The ribbon spans y 0.29 to 0.75: it ends level with the bottom of the box and stands
         // 0.04 above the lid's top at 0.33.
         p.Fill([](float x, float y) { return SdBox(x, y, 0.5f, 0.52f, 0.045f, 0.23f); }, Hex(0xe53935));
         p.Text("?", 0.5f, 0.6f, 0.2f, Hex(0x4a2a8a));
       }}},
      {"FullFlip", {0x3b7dd8, [](Pen& p) {
         CardBack(p, 0.36f, 0.52f, 0.15f, 0.22f, -14);
         Card(p, 0.62f, 0.48f, 0.15f, 0.22f, 10, White());
         p.Text("A", 0.62f, 0.48f, 0.2f, Hex(0xd32f2f));
         p.Text("\u21bb", 0.5f, 0.2f, 0.18f, White());
       }}},
      {"MultipleStreaks", {0xf08c2e, [](Pen& p) {
         p.Polygon({{0.56f, 0.14f}, {0.3f, 0.55f}, {0.48f, 0.55f}, {0.42f, 0.86f}, {0.7f, 0.42f}, {0.52f, 0.42f}}, Hex(0xffe082));
         p.Text("x2", 0.5f, 0.55f, 0.3f, White());
       }}},
      {"BellaBlessing", {0xd64f9a, [](Pen& p) {
         Sparkle(p, 0.46f, 0.52f, 0.27f, White());
         Sparkle(p, 0.7f, 0.3f, 0.11f, Hex(0xfff59d));
         Sparkle(p, 0.3f, 0.28f, 0.08f, Hex(0xfff59d));
       }}},
      {"BurnRope", {0xd9472b, [](Pen& p) {
         // A web: six spokes 60 degrees apart, crossed by two rings. The flame comes after it and
         // burns over its lower right part.
         for (int i = 0; i < 6; ++i) {
           const float a = static_cast<float>(i) * kPi / 3;
           p.Line(0.44f, 0.44f, 0.44f + 0.3f * std::cos(a), 0.44f + 0.3f * std::sin(a), 0.012f, White(0.9f));
         }
         p.Ring(0.44f, 0.44f, 0.12f, 0.012f, White(0.9f));
         p.Ring(0.44f, 0.44f, 0.22f, 0.012f, White(0.9f));
         p.Polygon({{0.62f, 0.84f}, {0.5f, 0.7f}, {0.56f, 0.48f}, {0.64f, 0.6f}, {0.7f, 0.42f}, {0.8f, 0.66f}, {0.74f, 0.84f}}, Hex(0xffb300));
         p.Polygon({{0.64f, 0.82f}, {0.58f, 0.72f}, {0.64f, 0.62f}, {0.72f, 0.72f}, {0.7f, 0.82f}}, Hex(0xfff176));
       }}},
      {"SnakeEliminate", {0x00796b, [](Pen& p) {
         Snake(p, 0.05f, Hex(0xd4e157));
         NoSign(p);
       }}},
      {"BombEliminate", {0x455a64, [](Pen& p) {
         Bomb(p, 0.46f, 0.56f, 0.22f);
         p.Circle(0.7f, 0.72f, 0.12f, Hex(0x43a047));
         p.Line(0.64f, 0.72f, 0.69f, 0.77f, 0.022f, White());
         p.Line(0.69f, 0.77f, 0.77f, 0.66f, 0.022f, White());
       }}},
      {"NumberGrowEliminate", {0x607d8b, [](Pen& p) {
         p.Text("1\u2191", 0.5f, 0.5f, 0.3f, White());
         NoSign(p);
       }}},
      {"CheeseTactics", {0xf2b632, [](Pen& p) {
         p.Fill([](float x, float y) {
           const float wedge = SdPolygon(x, y, {{0.22f, 0.66f}, {0.78f, 0.66f}, {0.78f, 0.4f}, {0.3f, 0.34f}});
           // The holes are cut out of the shape rather than painted, so the disc's own shading
           // shows through them.
           return Subtract(wedge, Union(SdCircle(x, y, 0.45f, 0.52f, 0.05f), SdCircle(x, y, 0.64f, 0.57f, 0.04f)));
         }, Hex(0xffe082));
       }}},
      {"VineEliminate", {0x2e7d32, [](Pen& p) {
         p.Ring(0.5f, 0.62f, 0.22f, 0.02f, Hex(0xa5d6a7));
         // Angles in radians between pi and 2 pi, where the sine is negative, so with y down the
         // leaves sit on the upper half of the ring. 3.6 puts one near (0.30, 0.52).
         for (float a : {3.6f, 4.4f, 5.2f, 6.0f}) {
           p.Fill([a](float x, float y) { return SdEllipse(x, y, 0.5f + 0.22f * std::cos(a), 0.62f + 0.22f * std::sin(a), 0.06f, 0.035f); },
                  Hex(0xc5e1a5));
         }
         NoSign(p);
       }}},
      {"BatterEliminate", {0x8d6e63, [](Pen& p) {
         p.Line(0.3f, 0.72f, 0.66f, 0.34f, 0.05f, Hex(0xffe0b2));
         p.Line(0.26f, 0.76f, 0.34f, 0.68f, 0.03f, Hex(0x5d4037));
         p.Circle(0.68f, 0.68f, 0.07f, White());
         NoSign(p);
       }}},
      {"ColorEliminate", {0x5e35b1, [](Pen& p) {
         // A drop: a circle joined to a triangle. The triangle's base corners lie just inside the
         // circle, 0.09 from the axis where the circle is about 0.092 wide, so the outline has no
         // step.
         p.Fill([](float x, float y) { return Union(SdCircle(x, y, 0.4f, 0.56f, 0.1f), SdPolygon(x, y, {{0.31f, 0.52f}, {0.4f, 0.3f}, {0.49f, 0.52f}})); },
                Hex(0xe53935));
         p.Fill([](float x, float y) { return Union(SdCircle(x, y, 0.6f, 0.56f, 0.1f), SdPolygon(x, y, {{0.51f, 0.52f}, {0.6f, 0.3f}, {0.69f, 0.52f}})); },
                Hex(0x212121));
         NoSign(p);
       }}},
      {"LockEliminate", {0x546e7a, [](Pen& p) {
         // The shackle, open: lifted out of the body on its left.
         p.Fill([](float x, float y) { return Intersect(std::fabs(SdCircle(x, y, 0.46f, 0.34f, 0.12f)) - 0.03f, y - 0.34f); }, White());
         p.Line(0.34f, 0.34f, 0.34f, 0.38f, 0.03f, White());
         p.Line(0.58f, 0.34f, 0.58f, 0.5f, 0.03f, White());
         p.Fill([](float x, float y) { return SdBox(x, y, 0.46f, 0.6f, 0.18f, 0.14f, 0.03f); }, Hex(0xffd45c));
         p.Circle(0.46f, 0.58f, 0.035f, Hex(0x546e7a));
       }}},
      {"DoubleSeagull", {0x4aa3df, [](Pen& p) {
         // Centre and scale of each bird. Its two wings meet at a point lower than their tips: the
         // second bird's tips are at (0.512, 0.552) and (0.768, 0.552), the meeting point at
         // (0.64, 0.632).
         for (auto [cx, cy, s] : {std::tuple{0.38f, 0.46f, 1.0f}, std::tuple{0.64f, 0.6f, 0.8f}}) {
           p.Line(cx - 0.16f * s, cy - 0.06f * s, cx, cy + 0.04f * s, 0.04f * s, White());
           p.Line(cx, cy + 0.04f * s, cx + 0.16f * s, cy - 0.06f * s, 0.04f * s, White());
         }
       }}},
      {"NOContagion", {0x43a047, [](Pen& p) {
         for (int i = 0; i < 8; ++i) {
           const float a = static_cast<float>(i) * kPi / 4;
           p.Line(0.5f, 0.5f, 0.5f + 0.2f * std::cos(a), 0.5f + 0.2f * std::sin(a), 0.02f, Hex(0xc5e1a5));
           p.Circle(0.5f + 0.2f * std::cos(a), 0.5f + 0.2f * std::sin(a), 0.03f, Hex(0xc5e1a5));
         }
         // Covers the inner ends of the spikes, leaving their outer part and the knobs at 0.2
         // showing.
         p.Circle(0.5f, 0.5f, 0.13f, Hex(0xc5e1a5));
         NoSign(p);
       }}},
      {"NOSkeleton", {0x6d4c41, [](Pen& p) {
         p.Circle(0.5f, 0.45f, 0.2f, White());
         p.Fill([](float x, float y) { return SdBox(x, y, 0.5f, 0.65f, 0.11f, 0.07f, 0.02f); }, White());
         p.Circle(0.42f, 0.46f, 0.055f, Hex(0x3e2723));
         p.Circle(0.58f, 0.46f, 0.055f, Hex(0x3e2723));
         NoSign(p);
       }}},
  };
  return recipes;
}

std::optional<engine::Image> Paint(const IconRecipe& recipe, float designSize, float scale) {
  const int px = Px(designSize, scale);
  // Starts fully transparent but in the disc's own hue, so the soft edge of the disc has no
  // foreign colour to blend with.
  Raster r(px, px, Hex(recipe.color, 0));
  Pen pen{r, static_cast<float>(px)};
  const Rgba base = Hex(recipe.color);
  // The disc, worked out in pixels without the Pen. The shade runs along the diagonal from lighter
  // at the top left to darker at the bottom right; at the centre (x + y) / (2n) is 0.5, an even
  // mix.
  r.Fill([&](float x, float y) { return SdCircle(x, y, pen.n / 2, pen.n / 2, pen.n * 0.47f); },
         [&](float x, float y) { return Mix(Shade(base, 1.3f), Shade(base, 0.75f), std::clamp((x + y) / (2 * pen.n), 0.0f, 1.0f)); });
  // Covers 0.443 to 0.467 of the side, just inside the disc's edge at 0.47.
  pen.Ring(0.5f, 0.5f, 0.455f, 0.012f, White(0.45f));
  // Nothing here clips the glyph to the disc, so a recipe has to keep its shapes within that
  // radius itself.
  recipe.glyph(pen);
  return r.ToImage();
}
}  // namespace

// Gives nullopt for a name with neither prefix or with no recipe; matching is exact, including
// case. The icon is painted afresh on each call, so keeping the result is up to the caller.
std::optional<engine::Image> BoosterIcon(std::string_view name, float scale) {
  float size = 96;
  // substr clamps its length, so a name shorter than the prefix simply compares unequal.
  if (name.substr(0, kIconPrefix.size()) == kIconPrefix) {
    name.remove_prefix(kIconPrefix.size());
  } else if (name.substr(0, kMiniPrefix.size()) == kMiniPrefix) {
    name.remove_prefix(kMiniPrefix.size());
    // The small icon is painted at its own size from the same recipe, not scaled down from the
    // large one.
    size = 48;
  } else {
    return std::nullopt;
  }
  const auto& recipes = Recipes();
  auto it = recipes.find(name);
  if (it == recipes.end()) return std::nullopt;
  return Paint(it->second, size, scale);
}

}  // namespace art::detail

namespace art {

// Names come without prefix, in the map's byte order, so capitals sort before small letters:
// NOSkeleton precedes NumberGrowEliminate. Put either prefix in front to get a name BoosterIcon
// accepts.
std::vector<std::string> BoosterIconKinds() {
  std::vector<std::string> kinds;
  for (const auto& [name, recipe] : detail::Recipes()) kinds.push_back(name);
  return kinds;
}

}  // namespace art
