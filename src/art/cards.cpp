/*
 * Paints playing cards in code and hands them out by name. CardImage parses a name and picks one
 * painter. Each painter calls CardBase first, which creates the raster and sets u, the pixels per
 * design unit, then lays shapes and text over one another, and closes with CardEdge and ToImage.
 * Shapes are signed distance functions, negative inside, so adding to a distance shrinks a shape
 * and subtracting grows it. The one piece of shared state is the four-colour switch, read while a
 * number face is being painted. Names that match nothing give an empty result.
 */
#include <array>
#include <cmath>
#include <string>

#include "art/art.h"
#include "art/art_internal.h"

namespace art {

namespace {
// Read at the moment a number face is painted, so a change affects later pictures only; images
// already returned keep their suit colours.
bool g_fourColour = false;
}

void SetFourColourDeck(bool on) { g_fourColour = on; }
bool FourColourDeck() { return g_fourColour; }

// Codes run in four blocks of 13. Code 1 gives "a1", 14 gives "b1", and 52 becomes i = 51, so 51 /
// 13 = 3 picks 'd' and 51 % 13 + 1 = 13 gives "d13". A code outside 1 to 52 gives an empty string.
// CardImage parses these names back, so both must change together.
std::string CardFaceName(int code) {
  if (code < 1 || code > 52) return {};
  const int i = code - 1;
  return std::string(1, static_cast<char>('a' + (i / 13) % 4)) + std::to_string(i % 13 + 1);
}

// The id is not checked here; CardImage turns down numbers outside 1 to kCardBackCount.
std::string CardBackName(int id) { return "Prefabs/Pokers/Backs/" + std::to_string(id); }

namespace detail {

namespace {

// Indexed by the suit letter minus 'a'. Dark and red suits alternate, and SuitColor depends on
// that order.
constexpr const char* kSuitGlyph[4] = {"\u2660", "\u2665", "\u2663", "\u2666"};
// Indexed by rank minus one, so "10" sits at index 9 and the court cards at 10 to 12, the numbers
// NumberFace tests for.
constexpr const char* kRank[13] = {"A", "2", "3", "4", "5", "6", "7", "8", "9", "10", "J", "Q", "K"};

// The suit must be 0 to 3, since it indexes the table unchecked.
Rgba SuitColor(int suit) {
  if (g_fourColour) {
    static const Rgba kFour[4] = {Hex(0x1d2330), Hex(0xd3262e), Hex(0x167a36), Hex(0x1558b8)};
    return kFour[suit];
  }
  // Parity is enough because spades and clubs are 0 and 2, hearts and diamonds 1 and 3.
  return suit % 2 == 0 ? Hex(0x1d2330) : Hex(0xd3262e);
}

// A crown of five points over a band.
void DrawCrown(Raster& r, float cx, float cy, float w, Rgba fill, Rgba rim) {
  const float h = w * 0.62f;
  // The outline starts at the lower left and runs over the top to the lower right. y grows
  // downwards, so the tips are the points with the smaller y.
  const std::vector<P2> crown = {{cx - w / 2, cy + h / 2},          {cx - w / 2, cy - h * 0.2f},   {cx - w * 0.3f, cy + h * 0.05f},
                                 {cx - w * 0.17f, cy - h / 2},      {cx, cy - h * 0.05f},          {cx + w * 0.17f, cy - h / 2},
                                 {cx + w * 0.3f, cy + h * 0.05f},   {cx + w / 2, cy - h * 0.2f},   {cx + w / 2, cy + h / 2}};
  // The rim shape is grown by 2% of the width and the fill is shrunk by 3%, so a border of 5%
  // stays visible: about 2.3u on the king's 46u crown. The rim has to be painted first.
  r.FillColor([&](float x, float y) { return SdPolygon(x, y, crown) - w * 0.02f; }, rim);
  r.Fill([&](float x, float y) { return SdPolygon(x, y, crown) + w * 0.03f; },
         [&](float, float y) { return Mix(Shade(fill, 1.15f), Shade(fill, 0.8f), (y - (cy - h / 2)) / h); });
  for (float px : {-0.17f, 0.0f, 0.17f}) {
    r.FillColor([&](float x, float y) { return SdCircle(x, y, cx + w * px, cy + h * 0.28f, w * 0.05f); }, Hex(0xe53935));
  }
}

// Takes zero-based suit and rank; CardImage has already subtracted one. A numeral and suit go at
// the top and again at the bottom, then the centre shows one large suit for the ace, a framed
// chess piece for a court card, or a smaller single suit for 2 to 10.
std::optional<engine::Image> NumberFace(int suit, int rank, float scale) {
  float u = 0;
  Raster r = CardBase(scale, u);
  const Rgba ink = SuitColor(suit);
  const float w = static_cast<float>(r.W()), h = static_cast<float>(r.H());
  const std::string rankText = kRank[rank];
  const std::string suitText = kSuitGlyph[suit];
  // The top of a card is often all that shows on the desk: a large index across the top.
  const bool ten = rank == 9;
  // "10" is the only label with two characters, so it gets its own centre and a larger final
  // argument than the other ranks.
  r.Text(rankText, (ten ? 33 : 27) * u, 31 * u, 50 * u, true, ink, false, (ten ? 56 : 40) * u);
  r.Text(suitText, w - 27 * u, 31 * u, 46 * u, false, ink);
  r.Text(rankText, w - (ten ? 24 : 20) * u, h - 22 * u, 30 * u, true, ink, true, (ten ? 34 : 26) * u);
  r.Text(suitText, 20 * u, h - 22 * u, 28 * u, false, ink, true);
  // Slightly below the middle, which leaves the top band to the large index.
  const float cy = h * 0.58f;
  if (rank == 0) {
    r.Text(suitText, w / 2, cy, 150 * u, false, ink);
  } else if (rank >= 10) {
    // Court cards: a framed emblem with the piece that names them.
    const float fx = w / 2, fw = w / 2 - 26 * u, fh = 66 * u;
    // Black ink in the two-colour deck gets a fixed cool tint. The other inks are mixed 86%
    // towards white, so green clubs in the four-colour deck get a greenish panel.
    const Rgba pale = suit % 2 == 0 && !g_fourColour ? Hex(0xe6ebf3) : Mix(ink, Hex(0xffffff), 0.86f);
    // The ink box is painted whole and then covered by a box 3u smaller on each side; what remains
    // is the frame.
    r.FillColor([&](float x, float y) { return SdBox(x, y, fx, cy, fw, fh, 10 * u); }, ink);
    r.Fill([&](float x, float y) { return SdBox(x, y, fx, cy, fw - 3 * u, fh - 3 * u, 8 * u); },
           [&](float, float y) { return Mix(Hex(0xffffff), pale, (y - (cy - fh)) / (2 * fh)); });
    // Knight, queen and king glyphs for ranks 10, 11 and 12, hence the index rank - 10.
    static constexpr const char* kPiece[3] = {"\u265E", "\u265B", "\u265A"};
    if (rank == 12) DrawCrown(r, fx, cy - 44 * u, 46 * u, Hex(0xf7c948), Hex(0x8a5a00));
    r.Text(kPiece[rank - 10], fx, cy + 6 * u, 96 * u, false, ink);
    r.Text(rankText, fx - fw + 16 * u, cy + fh - 18 * u, 24 * u, true, ink);
    r.Text(suitText, fx + fw - 16 * u, cy + fh - 18 * u, 24 * u, false, ink);
  } else {
    r.Text(suitText, w / 2, cy, 104 * u, false, ink);
  }
  CardEdge(r, u, Hex(0xbdb8ab));
  return r.ToImage();
}

// Colours and motif of one card back: base and deep are the centre and edge of the background,
// line colours the motif, the frame and the emblem's ring.
struct BackStyle {
  unsigned base, deep, line;
  // 0 to 4 choose a branch of Pattern; 5 means rays, which BackFace paints itself.
  int pattern;
};
// The row is the id in the name minus one, so reordering rows changes what existing names show.
// The array length comes from kCardBackCount: raising it without adding rows leaves zeroed, black
// styles.
constexpr std::array<BackStyle, kCardBackCount> kBacks = {{
    {0x2347a0, 0x142a66, 0xe8c15a, 0},  // navy lattice
    {0xb3202a, 0x6e1016, 0xf4d7a1, 1},  // crimson stripes
    {0x1f7a3a, 0x0f4421, 0xbfe8a8, 2},  // green dots
    {0x6a35a0, 0x3b1763, 0xf0d36b, 3},  // purple stars
    {0x00897b, 0x004d44, 0xb2f1e8, 4},  // teal waves
    {0xe2572b, 0x8c2414, 0xffe0a3, 5},  // sunset rays
    {0x2d3a40, 0x11181c, 0xd9b45a, 0},  // charcoal and gold
    {0x1e88e5, 0x0d4e94, 0xffffff, 2},  // sky
}};

// Distance to a motif repeated over tiles based on s = 14u. std::fmod keeps the sign of its first
// operand, so 1000 * s is added to keep that positive where x - y is negative. With u = 1 and x -
// y = -20, fmod(13980, 14) is 8, 8 - 7 is 1, and 1 - 1.1 is below zero: the point lies on a
// lattice line. Without the shift the remainder would be -6 and the line would be missed.
float Pattern(int kind, float x, float y, float u) {
  const float s = 14 * u;
  switch (kind) {
    case 0: {  // a lattice of diamonds
      const float a = std::fabs(std::fmod(x + y + 1000 * s, s) - s / 2), b = std::fabs(std::fmod(x - y + 1000 * s, s) - s / 2);
      return std::min(a, b) - 1.1f * u;
    }
    case 1: return std::fabs(std::fmod(x + y + 1000 * s, s * 0.8f) - s * 0.4f) - 2.2f * u;
    // Measures from the middle of a 14u cell, giving one dot of radius 2.6u per cell.
    case 2: {
      const float gx = std::fmod(x + 1000 * s, s) - s / 2, gy = std::fmod(y + 1000 * s, s) - s / 2;
      return Len(gx, gy) - 2.6f * u;
    }
    // Cells are twice as wide here, 28u, so the 5u stars stand further apart.
    case 3: {
      const float gx = std::fmod(x + 1000 * s, 2 * s) - s, gy = std::fmod(y + 1000 * s, 2 * s) - s;
      return SdPolygon(gx, gy, StarPoints(0, 0, 5 * u, 2.2f * u, 5)) ;
    }
    // Shifting y by a sine of x bends horizontal bands into waves, 3u high and about 25u long.
    case 4: return std::fabs(std::fmod(y + 3 * u * std::sin(x / (4 * u)) + 1000 * s, s * 0.9f) - s * 0.45f) - 1.8f * u;
    // A huge distance is outside everywhere, so an unknown kind paints nothing.
    default: return 1e9f;
  }
}

// Paints background, motif, frame and emblem in that order. With coins set, the three colours are
// replaced and the motif gives way to coins, so the id no longer affects the picture.
std::optional<engine::Image> BackFace(int id, float scale, bool coins = false) {
  const BackStyle style = kBacks[static_cast<size_t>(std::clamp(id, 1, kCardBackCount) - 1)];
  float u = 0;
  Raster r = CardBase(scale, u);
  const float w = static_cast<float>(r.W()), h = static_cast<float>(r.H());
  const float m = 8 * u;
  Rgba base = Hex(style.base), deep = Hex(style.deep), line = Hex(style.line);
  if (coins) base = Hex(0xe0a21b), deep = Hex(0x9a5c00), line = Hex(0xfff1b8);
  // The coloured panel, 8u inside the card on every side. The background, motif and frame are all
  // measured from this one function, so they stay aligned.
  auto inner = [&](float x, float y) { return SdBox(x, y, w / 2, h / 2, w / 2 - m, h / 2 - m, 8 * u); };
  r.Fill(inner, [&](float x, float y) {
    // Offsets are divided by the card's own size, so the gradient follows its proportions. The
    // middle of a side gives 0.5 * 1.6 = 0.8, and a corner about 1.13, which the clamp brings back
    // to 1.
    const float t = Len((x - w / 2) / w, (y - h / 2) / h) * 1.6f;
    return Mix(base, deep, std::clamp(t, 0.0f, 1.0f));
  });
  const float cx = w / 2, cy = h / 2;
  if (coins) {
    // Three columns by three rows. The fifth coin falls on the card's centre and is later covered
    // by the larger 34u coin.
    for (int i = 0; i < 9; ++i) {
      const float px = w * (0.25f + 0.25f * static_cast<float>(i % 3)), py = h * (0.2f + 0.3f * static_cast<float>(i / 3));
      DrawCoin(r, px, py, 17 * u);
    }
  } else if (style.pattern == 5) {
    // The absolute sine of 12 times the angle has 24 lobes round the circle, and the distance is
    // negative where it is below 0.5, so rays fill a third of the turn. The sine is zero where
    // atan2 jumps, so no seam shows.
    r.Fill([&](float x, float y) { return Intersect(inner(x, y), std::fabs(std::sin(std::atan2(y - cy, x - cx) * 12)) * 40 * u - 20 * u); },
           [&](float, float) { return WithAlpha(line, 0.35f); });
  } else {
    // The motif stops 5u inside the panel, under the frame line, which spans 2.8u to 5.2u, so its
    // cut edge is covered.
    r.Fill([&](float x, float y) { return Intersect(inner(x, y) + 5 * u, Pattern(style.pattern, x, y, u)); },
           [&](float, float) { return WithAlpha(line, 0.55f); });
  }
  // A double frame and the summit emblem.
  r.FillColor([&](float x, float y) { return std::fabs(inner(x, y) + 4 * u) - 1.2f * u; }, WithAlpha(line, 0.9f));
  if (!coins) {
    // A 36u disc under a 32u one leaves a 4u ring.
    r.FillColor([&](float x, float y) { return SdCircle(x, y, cx, cy, 36 * u); }, line);
    r.Fill([&](float x, float y) { return SdCircle(x, y, cx, cy, 32 * u); },
           [&](float, float y) { return Mix(Shade(base, 1.2f), deep, (y - cy + 32 * u) / (64 * u)); });
    DrawPeaks(r, cx, cy + 6 * u, 44 * u, Shade(line, 0.95f), Hex(0xffffff));
  } else {
    DrawCoin(r, cx, cy, 34 * u);
  }
  CardEdge(r, u, Hex(0xbdb8ab));
  return r.ToImage();
}

// The label under a special card's picture.
void Caption(Raster& r, float u, const std::string& text, Rgba color) {
  r.Text(text, static_cast<float>(r.W()) / 2, static_cast<float>(r.H()) - 30 * u, 30 * u, true, color, false, 130 * u);
}

std::optional<engine::Image> WildFace(float scale) {
  float u = 0;
  Raster r = CardBase(scale, u);
  const float w = static_cast<float>(r.W()), h = static_cast<float>(r.H());
  auto rainbow = [&](float x, float y) {
    // Runs from 0 at the top left corner to 1 at the bottom right, so the colours change
    // diagonally.
    const float t = (x / w + y / h) * 0.5f;
    static const Rgba kStops[6] = {Hex(0xe53935), Hex(0xfb8c00), Hex(0xfdd835), Hex(0x43a047), Hex(0x1e88e5), Hex(0x8e24aa)};
    // Stopping at 0.999 keeps f below 5, so i is at most 4 and kStops[i + 1] stays inside the
    // table. For t = 0.5, f is 2.5: halfway between the third and fourth colours.
    const float f = std::clamp(t, 0.0f, 0.999f) * 5;
    const int i = static_cast<int>(f);
    return Mix(kStops[i], kStops[i + 1], f - static_cast<float>(i));
  };
  // Covers the band from 1u to 11u inside the card's edge.
  r.Fill([&](float x, float y) { return std::fabs(CardShape(x, y, w, h, u) + 6 * u) - 5 * u; }, rainbow);
  const auto star = StarPoints(w / 2, h * 0.46f, 62 * u, 27 * u, 5);
  r.FillColor([&](float x, float y) { return SdPolygon(x, y, star) - 3 * u; }, Hex(0x5b2a86));
  r.Fill([&](float x, float y) { return SdPolygon(x, y, star) + 2 * u; }, rainbow);
  r.Text("\u2605", 26 * u, 30 * u, 34 * u, false, Hex(0x8e24aa));
  r.Text("\u2605", w - 26 * u, 30 * u, 34 * u, false, Hex(0x1e88e5));
  Caption(r, u, "WILD", Hex(0x5b2a86));
  CardEdge(r, u, Hex(0xbdb8ab));
  return r.ToImage();
}

std::optional<engine::Image> GoldenFace(float scale) {
  float u = 0;
  Raster r = CardBase(scale, u, Hex(0xffe68a), Hex(0xe9a81c));
  const float w = static_cast<float>(r.W()), h = static_cast<float>(r.H());
  // A slanted gleam: its centre moves right by 0.6 for each step down, and the intersection keeps
  // it within the rounded card.
  r.Fill([&](float x, float y) { return Intersect(CardShape(x, y, w, h, u), std::fabs(x - y * 0.6f - w * 0.2f) - 14 * u); },
         [](float, float) { return Hex(0xffffff, 0.35f); });
  r.FillColor([&](float x, float y) { return std::fabs(CardShape(x, y, w, h, u) + 7 * u) - 1.5f * u; }, Hex(0xa86b00));
  DrawCrown(r, w / 2, h * 0.42f, 96 * u, Hex(0xfff3c4), Hex(0x8a5a00));
  Caption(r, u, "GOLD", Hex(0x7a4a00));
  CardEdge(r, u, Hex(0xb07d12));
  return r.ToImage();
}

std::optional<engine::Image> RocketFace(float scale) {
  float u = 0;
  Raster r = CardBase(scale, u, Hex(0xd9f0ff), Hex(0x8fcdf7));
  const float w = static_cast<float>(r.W()), h = static_cast<float>(r.H());
  const float cx = w / 2, cy = h * 0.44f;
  // Flame, fins, body, nose and window.
  r.Fill([&](float x, float y) { return SdEllipse(x, y, cx, cy + 66 * u, 13 * u, 30 * u); },
         [&](float, float y) { return Mix(Hex(0xfff176), Hex(0xff6d00), std::clamp((y - cy - 46 * u) / (44 * u), 0.0f, 1.0f)); });
  // The flame is already down and the body comes after the fins, so the hull hides the flame's top
  // and the fins' upper inner corners.
  const std::vector<P2> finL = {{cx - 20 * u, cy + 10 * u}, {cx - 40 * u, cy + 50 * u}, {cx - 18 * u, cy + 44 * u}};
  const std::vector<P2> finR = {{cx + 20 * u, cy + 10 * u}, {cx + 40 * u, cy + 50 * u}, {cx + 18 * u, cy + 44 * u}};
  r.FillColor([&](float x, float y) { return Union(SdPolygon(x, y, finL), SdPolygon(x, y, finR)) - 1.5f * u; }, Hex(0xd32f2f));
  r.Fill([&](float x, float y) { return SdEllipse(x, y, cx, cy, 22 * u, 56 * u); },
         [&](float x, float) { return Mix(Hex(0xffffff), Hex(0xb0bec5), std::fabs(x - cx + 6 * u) / (26 * u)); });
  // The nose is the hull's own ellipse cut off 30u above the centre, so its sides match the hull
  // exactly.
  r.FillColor([&](float x, float y) { return Intersect(SdEllipse(x, y, cx, cy, 22 * u, 56 * u), y - (cy - 30 * u)); }, Hex(0xe53935));
  r.FillColor([&](float x, float y) { return SdCircle(x, y, cx, cy, 11 * u); }, Hex(0x37474f));
  r.FillColor([&](float x, float y) { return SdCircle(x, y, cx, cy, 8 * u); }, Hex(0x4fc3f7));
  Caption(r, u, "ROCKET", Hex(0x0d47a1));
  CardEdge(r, u, Hex(0xbdb8ab));
  return r.ToImage();
}

std::optional<engine::Image> CoinFace(float scale) {
  float u = 0;
  Raster r = CardBase(scale, u, Hex(0xfffbea), Hex(0xf6e7b4));
  const float w = static_cast<float>(r.W()), h = static_cast<float>(r.H());
  DrawCoin(r, w / 2, h * 0.45f, 52 * u);
  DrawCoin(r, 24 * u, 28 * u, 14 * u);
  DrawCoin(r, w - 24 * u, 28 * u, 14 * u);
  Caption(r, u, "COINS", Hex(0x8a5a00));
  CardEdge(r, u, Hex(0xc9a54a));
  return r.ToImage();
}

std::optional<engine::Image> ForkFace(float scale) {
  float u = 0;
  Raster r = CardBase(scale, u, Hex(0xfdf6ec), Hex(0xf1dfc4));
  const float w = static_cast<float>(r.W()), h = static_cast<float>(r.H());
  const float cx = w / 2;
  // Handle, bridge and four tines joined into one distance. Growing the joined shape by 2u gives
  // an outline round the whole fork, with no lines where the parts meet.
  auto fork = [&](float x, float y) {
    float d = SdSegment(x, y, cx, h * 0.45f, cx, h * 0.78f, 7 * u);
    d = Union(d, SdBox(x, y, cx, h * 0.40f, 24 * u, 9 * u, 6 * u));
    for (float t : {-18.0f, -6.0f, 6.0f, 18.0f}) d = Union(d, SdSegment(x, y, cx + t * u, h * 0.16f, cx + t * u, h * 0.40f, 3.2f * u));
    return d;
  };
  r.FillColor([&](float x, float y) { return fork(x, y) - 2 * u; }, Hex(0x546e7a));
  r.Fill(fork, [&](float x, float) { return Mix(Hex(0xffffff), Hex(0x90a4ae), std::fabs(x - cx + 5 * u) / (28 * u)); });
  Caption(r, u, "FORK", Hex(0x455a64));
  CardEdge(r, u, Hex(0xbdb8ab));
  return r.ToImage();
}

std::optional<engine::Image> SnakeFace(float scale) {
  float u = 0;
  Raster r = CardBase(scale, u, Hex(0xf1fbe9), Hex(0xd3efc0));
  const float w = static_cast<float>(r.W()), h = static_cast<float>(r.H());
  // The body's centre line for t from 0 to 1. Six radians is just short of a full wave, so the
  // body swings right and then left.
  auto path = [&](float t) { return P2{w / 2 + 36 * u * std::sin(t * 6.0f), h * 0.2f + t * h * 0.55f}; };
  // Approximates the curve by 24 straight pieces and takes the nearest. The thickness falls from
  // about 11u behind the head to 5u at the tail; grow widens all of it for the outline.
  auto body = [&](float x, float y, float grow) {
    float d = 1e9f;
    P2 a = path(0);
    for (int i = 1; i <= 24; ++i) {
      const float t = static_cast<float>(i) / 24;
      const P2 b = path(t);
      d = std::min(d, SdSegment(x, y, a.x, a.y, b.x, b.y, (11 - 6 * t) * u + grow));
      a = b;
    }
    return d;
  };
  r.FillColor([&](float x, float y) { return body(x, y, 2 * u); }, Hex(0x1b5e20));
  r.Fill([&](float x, float y) { return body(x, y, 0); },
         [&](float x, float y) { return Noise(x / (6 * u), y / (6 * u), 7) > 0.55f ? Hex(0x2e7d32) : Hex(0x66bb6a); });
  const P2 head = path(0);
  // The tongue goes under the head, and the head covers the blunt start of the body.
  r.FillColor([&](float x, float y) { return SdSegment(x, y, head.x, head.y - 14 * u, head.x, head.y - 26 * u, 1.5f * u); }, Hex(0xd32f2f));
  r.FillColor([&](float x, float y) { return SdEllipse(x, y, head.x, head.y, 17 * u, 13 * u); }, Hex(0x388e3c));
  for (float s : {-1.0f, 1.0f}) {
    r.FillColor([&](float x, float y) { return SdCircle(x, y, head.x + s * 7 * u, head.y - 3 * u, 4 * u); }, Hex(0xffffff));
    r.FillColor([&](float x, float y) { return SdCircle(x, y, head.x + s * 7 * u, head.y - 3 * u, 2 * u); }, Hex(0x111111));
  }
  Caption(r, u, "SNAKE", Hex(0x1b5e20));
  CardEdge(r, u, Hex(0xbdb8ab));
  return r.ToImage();
}

std::optional<engine::Image> FoxFace(float scale) {
  float u = 0;
  Raster r = CardBase(scale, u, Hex(0xfff4e5), Hex(0xffd9a8));
  const float w = static_cast<float>(r.W()), h = static_cast<float>(r.H());
  const float cx = w / 2, cy = h * 0.45f;
  const Rgba orange = Hex(0xef7d1a), dark = Hex(0x5d2c0c), cream = Hex(0xfff8ee);
  // s mirrors each x offset, so one set of points serves both ears. The head is painted later and
  // covers their lower edges.
  for (float s : {-1.0f, 1.0f}) {
    const std::vector<P2> ear = {{cx + s * 14 * u, cy - 26 * u}, {cx + s * 50 * u, cy - 66 * u}, {cx + s * 52 * u, cy - 12 * u}};
    const std::vector<P2> inner = {{cx + s * 24 * u, cy - 26 * u}, {cx + s * 46 * u, cy - 52 * u}, {cx + s * 46 * u, cy - 20 * u}};
    r.FillColor([&](float x, float y) { return SdPolygon(x, y, ear) - 2 * u; }, orange);
    r.FillColor([&](float x, float y) { return SdPolygon(x, y, inner); }, dark);
  }
  const std::vector<P2> head = {{cx - 58 * u, cy - 22 * u}, {cx + 58 * u, cy - 22 * u}, {cx, cy + 58 * u}};
  // Growing the triangle by 8u also rounds its corners.
  r.FillColor([&](float x, float y) { return SdPolygon(x, y, head) - 8 * u; }, orange);
  for (float s : {-1.0f, 1.0f}) {
    const std::vector<P2> cheek = {{cx + s * 56 * u, cy + 2 * u}, {cx + s * 6 * u, cy + 20 * u}, {cx, cy + 58 * u}};
    r.FillColor([&](float x, float y) { return SdPolygon(x, y, cheek) - 3 * u; }, cream);
    r.FillColor([&](float x, float y) { return SdEllipse(x, y, cx + s * 22 * u, cy - 2 * u, 6 * u, 8 * u); }, Hex(0x1a1a1a));
    r.FillColor([&](float x, float y) { return SdCircle(x, y, cx + s * 20 * u, cy - 5 * u, 2 * u); }, Hex(0xffffff));
  }
  r.FillColor([&](float x, float y) { return SdEllipse(x, y, cx, cy + 52 * u, 9 * u, 7 * u); }, Hex(0x1a1a1a));
  Caption(r, u, "FOX", Hex(0xb5530c));
  CardEdge(r, u, Hex(0xbdb8ab));
  return r.ToImage();
}

// Uses fixed inks and ignores the four-colour switch, so the black card keeps both dark suits in
// one colour.
std::optional<engine::Image> ColourFace(bool red, float scale) {
  float u = 0;
  Raster r = CardBase(scale, u);
  const float w = static_cast<float>(r.W()), h = static_cast<float>(r.H());
  const Rgba ink = red ? Hex(0xd3262e) : Hex(0x1d2330);
  r.FillColor([&](float x, float y) { return std::fabs(CardShape(x, y, w, h, u) + 7 * u) - 4 * u; }, ink);
  r.FillColor([&](float x, float y) { return SdCircle(x, y, w / 2, h * 0.44f, 52 * u); }, ink);
  // Both suits of the colour, so the card does not rely on its hue alone.
  const char* first = red ? "\u2665" : "\u2660";
  const char* second = red ? "\u2666" : "\u2663";
  r.Text(first, w / 2 - 22 * u, h * 0.44f, 50 * u, false, Hex(0xffffff));
  r.Text(second, w / 2 + 22 * u, h * 0.44f, 50 * u, false, Hex(0xffffff));
  Caption(r, u, red ? "RED" : "BLACK", ink);
  CardEdge(r, u, Hex(0xbdb8ab));
  return r.ToImage();
}

// Accepts one to three digits and nothing else; empty text, a sign or a letter gives -1. The
// length limit keeps the value at 999 or less. Leading zeros pass, so "a01" names the same card as
// "a1".
int ParseInt(std::string_view s) {
  if (s.empty() || s.size() > 3) return -1;
  int v = 0;
  for (char c : s) {
    if (c < '0' || c > '9') return -1;
    v = v * 10 + (c - '0');
  }
  return v;
}

}  // namespace

// The card's outline, negative inside. Half a pixel is left free on each side for the softened
// edge.
float CardShape(float x, float y, float w, float h, float u) { return SdBox(x, y, w / 2, h / 2, w / 2 - 0.5f, h / 2 - 0.5f, 13 * u); }

// Creates the raster with its background and sets u for the caller, which must not use u before
// this call. u comes from the whole-pixel width, not from scale, so the drawing fits the real
// raster.
Raster CardBase(float scale, float& u, Rgba top, Rgba bottom) {
  const int w = Px(kCardW, scale), h = Px(kCardH, scale);
  u = static_cast<float>(w) / kCardW;
  Raster r(w, h, top);
  const float fw = static_cast<float>(w), fh = static_cast<float>(h);
  r.Fill([&](float x, float y) { return CardShape(x, y, fw, fh, u); }, [&](float, float y) { return Mix(top, bottom, y / fh); });
  return r;
}

// Paints a rim 1.8u thick just inside the outline. Painters call it last so that nothing covers
// it.
void CardEdge(Raster& r, float u, Rgba color) {
  const float w = static_cast<float>(r.W()), h = static_cast<float>(r.H());
  auto ring = [&](float x, float y) { return std::fabs(CardShape(x, y, w, h, u) + 0.9f * u) - 0.9f * u; };
  // The rim lies near the border: four bands that do not overlap, instead of the whole card.
  const float b = std::ceil(16 * u);
  r.FillColor(ring, color, 0, 0, w, b);
  r.FillColor(ring, color, 0, h - b, w, h);
  r.FillColor(ring, color, 0, b, b, h - b);
  r.FillColor(ring, color, w - b, b, w, h - b);
}

// All parts are fractions of the radius, which is in pixels, so callers multiply by u. The layers
// go from the dark rim inwards to the star.
void DrawCoin(Raster& r, float cx, float cy, float radius) {
  r.FillColor([&](float x, float y) { return SdCircle(x, y, cx, cy, radius); }, Hex(0xa86a00));
  r.Fill([&](float x, float y) { return SdCircle(x, y, cx, cy, radius * 0.9f); },
         [&](float x, float y) { return Mix(Hex(0xffe57f), Hex(0xf0a500), std::clamp((x - cx + y - cy) / (2.4f * radius) + 0.5f, 0.0f, 1.0f)); });
  r.FillColor([&](float x, float y) { return std::fabs(SdCircle(x, y, cx, cy, radius * 0.7f)) - radius * 0.045f; }, Hex(0xc98a00));
  const auto star = StarPoints(cx, cy, radius * 0.5f, radius * 0.22f, 5);
  r.FillColor([&](float x, float y) { return SdPolygon(x, y, star); }, Hex(0xfff3c4));
}

// The rim is grown by 4% of the radius and the fill shrunk by 6%, leaving a border of a tenth of
// the radius.
void DrawStar(Raster& r, float cx, float cy, float radius, Rgba fill, Rgba rim) {
  const auto outer = StarPoints(cx, cy, radius, radius * 0.47f, 5);
  r.FillColor([&](float x, float y) { return SdPolygon(x, y, outer) - radius * 0.04f; }, rim);
  r.Fill([&](float x, float y) { return SdPolygon(x, y, outer) + radius * 0.06f; },
         [&](float, float y) { return Mix(Shade(fill, 1.25f), Shade(fill, 0.85f), std::clamp((y - cy + radius) / (2 * radius), 0.0f, 1.0f)); });
}

// Paints back to front: a darker far peak, the near peak, then its snow, which shares the near
// peak's tip. GuideFace sets its eyes and smile by these proportions, so moving the near peak
// would leave the face behind.
void DrawPeaks(Raster& r, float cx, float cy, float size, Rgba rock, Rgba snow) {
  const float s = size;
  const std::vector<P2> back = {{cx + s * 0.05f, cy + s * 0.35f}, {cx + s * 0.38f, cy - s * 0.22f}, {cx + s * 0.72f, cy + s * 0.35f}};
  const std::vector<P2> front = {{cx - s * 0.7f, cy + s * 0.35f}, {cx - s * 0.1f, cy - s * 0.55f}, {cx + s * 0.45f, cy + s * 0.35f}};
  const std::vector<P2> cap = {{cx - s * 0.29f, cy - s * 0.27f}, {cx - s * 0.1f, cy - s * 0.55f}, {cx + s * 0.09f, cy - s * 0.27f},
                               {cx, cy - s * 0.2f}, {cx - s * 0.1f, cy - s * 0.3f}, {cx - s * 0.2f, cy - s * 0.2f}};
  r.FillColor([&](float x, float y) { return SdPolygon(x, y, back); }, Shade(rock, 0.8f));
  r.FillColor([&](float x, float y) { return SdPolygon(x, y, front); }, rock);
  r.FillColor([&](float x, float y) { return SdPolygon(x, y, cap); }, snow);
}

// Any name of two or three characters that starts with a to d is taken as a card face and never
// reaches the later tests. "c12" gives suit 2 and rank index 11, the queen of clubs; "b0" gives an
// empty result.
std::optional<engine::Image> CardImage(std::string_view name, float scale) {
  if (name.size() >= 2 && name.size() <= 3 && name[0] >= 'a' && name[0] <= 'd') {
    const int rank = ParseInt(name.substr(1));
    if (rank >= 1 && rank <= 13) return NumberFace(name[0] - 'a', rank - 1, scale);
    return std::nullopt;
  }
  constexpr std::string_view kBacksPrefix = "Prefabs/Pokers/Backs/";
  if (name.substr(0, kBacksPrefix.size()) == kBacksPrefix) {
    const int id = ParseInt(name.substr(kBacksPrefix.size()));
    // The range is tested here because BackFace clamps: without the test an unknown id would show
    // the first or last back.
    if (id >= 1 && id <= kCardBackCount) return BackFace(id, scale);
    return std::nullopt;
  }
  if (name == "Prefabs/Pokers/BackgroundPoker") return BackFace(1, scale);
  if (name == "Prefabs/Pokers/NumberPoker") {  // the front before its face is set: a blank card
    float u = 0;
    Raster r = CardBase(scale, u);
    CardEdge(r, u, Hex(0xbdb8ab));
    return r.ToImage();
  }
  if (name == "Prefabs/Pokers/CoinBackgroundPoker") return BackFace(1, scale, true);
  if (name == "Prefabs/Pokers/WildPoker") return WildFace(scale);
  if (name == "Prefabs/Pokers/GoldenPoker") return GoldenFace(scale);
  if (name == "Prefabs/Pokers/RocketPoker") return RocketFace(scale);
  if (name == "Prefabs/Pokers/CoinPoker") return CoinFace(scale);
  if (name == "Prefabs/Pokers/ForkPoker") return ForkFace(scale);
  if (name == "Prefabs/Pokers/SnakePoker") return SnakeFace(scale);
  if (name == "Prefabs/Pokers/FoxPoker") return FoxFace(scale);
  if (name == "Games/Cards/Extras/red") return ColourFace(true, scale);
  if (name == "Games/Cards/Extras/black") return ColourFace(false, scale);
  return std::nullopt;
}

}  // namespace detail
}  // namespace art
