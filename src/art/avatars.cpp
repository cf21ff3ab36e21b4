// The player's avatars, "Games/Images/Avatars/<name>": round badges, each a friendly character or
// a thing on its own colour, drawn with few large shapes so that they read at 64 pixels. "1" is
// the default; "1_1" … "10_10" are the islands'; the others are the achievements' rewards.
#include <array>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "art/art.h"
#include "art/art_internal.h"

namespace art::detail {

namespace {

constexpr float kPi = 3.14159265f;
constexpr float kDesign = 256;  // pixels of a 1080-line output
// The white rim in Badge adds 0.02, so the disc reaches 0.49 from the centre and leaves 0.01 of
// the picture width free at each side.
constexpr float kBadge = 0.47f;  // the badge's radius, in picture widths
const Rgba kInk = Hex(0x2b2118), kWhite = Hex(0xffffff), kBlush = Hex(0xff7f9e, 0.55f);

// Paints in picture widths: shapes are signed distances over (0..1, 0..1), y down.
class Pen {
 public:
  // The scale comes from the width alone, so the raster has to be square, and it must outlive the
  // pen, which keeps only a reference.
  explicit Pen(Raster& r) : r_(r), n_(static_cast<float>(r.W())) {}

  template <class Sd>
  void Fill(Sd sd, Rgba color) {
    // Pixels are divided by the width on the way in and the distance is multiplied by it on the
    // way out, so the raster gets a distance in pixels. At 256 pixels, x = 128 is handed to the
    // shape as 0.5, and a distance of 0.1 comes back as 25.6.
    r_.FillColor([&](float x, float y) { return sd(x / n_, y / n_) * n_; }, color);
  }
  template <class Sd, class PaintFn>
  void Paint(Sd sd, PaintFn paint) {
    r_.Fill([&](float x, float y) { return sd(x / n_, y / n_) * n_; }, [&](float x, float y) { return paint(x / n_, y / n_); });
  }
  // The shape over a darker edge `width` wide.
  template <class Sd>
  void Outlined(Sd sd, Rgba color, float width = 0.014f) {
    // Subtracting from a signed distance grows the shape. The edge is the whole grown shape and
    // not a ring, so it has to be painted first, and a translucent colour lets it show through.
    Fill([&](float x, float y) { return sd(x, y) - width; }, Shade(color, 0.62f));
    Fill(sd, color);
  }
  // Only inside the badge.
  template <class Sd>
  void Clipped(Sd sd, Rgba color) {
    // Needed for shapes that run past the badge, such as a sea or a stretch of sand, which would
    // otherwise colour the corners that are meant to stay transparent.
    Fill([&](float x, float y) { return Intersect(sd(x, y), SdCircle(x, y, 0.5f, 0.5f, kBadge)); }, color);
  }

 private:
  Raster& r_;
  float n_;
};

// (x, y) turned by `degrees` about (cx, cy), for shapes drawn upright and shown turned.
P2 Turn(float x, float y, float cx, float cy, float degrees) {
  // The sample point is turned back, not the shape, so a positive angle shows the shape turned
  // clockwise on screen. With 90 degrees about (0.5, 0.5), the point (0.8, 0.5) reads the upright
  // shape at (0.5, 0.2): what was its top appears at the right.
  const float a = degrees * kPi / 180, c = std::cos(a), s = std::sin(a);
  const float dx = x - cx, dy = y - cy;
  return {cx + dx * c + dy * s, cy - dx * s + dy * c};
}

// An arc of the circle about (cx, cy) of radius `radius`, the part below `from` (a share of the
// radius below the centre), `width` thick: smiles.
float SdArcBelow(float x, float y, float cx, float cy, float radius, float width, float from = 0.35f) {
  // The absolute value turns the disc into a ring that reaches `width` to either side of the
  // circle. The second term is negative only for y greater than cy + radius * from, which cuts the
  // ring down to its lower part.
  return Intersect(std::fabs(SdCircle(x, y, cx, cy, radius)) - width, cy + radius * from - y);
}

// Each drawing calls this first, because the two discs cover whatever lies beneath them. The white
// one is 0.02 larger and remains visible as a rim. The gradient runs from y = 0.05 to 0.95, so y =
// 0.5 gets an even mix, and the clamp holds the end colours over the last bit of the disc at top
// and bottom.
void Badge(Pen& p, unsigned top, unsigned bottom) {
  p.Paint([](float x, float y) { return SdCircle(x, y, 0.5f, 0.5f, kBadge + 0.02f); },
          [](float, float) { return Hex(0xffffff); });
  p.Paint([](float x, float y) { return SdCircle(x, y, 0.5f, 0.5f, kBadge); },
          [=](float, float y) { return Mix(Hex(top), Hex(bottom), std::clamp((y - 0.05f) / 0.9f, 0.0f, 1.0f)); });
}

// `apart` is measured from the middle line to each eye, so the eyes stand twice that far from each
// other. The glint sits up and to the left in both eyes rather than mirrored, as from one light.
// Its farthest point is about 0.88 of the radius from the eye's centre, so it stays inside the
// eye.
void Eyes(Pen& p, float cy, float apart, float radius, Rgba color = kInk) {
  for (float side : {-1.0f, 1.0f}) {
    const float cx = 0.5f + side * apart;
    p.Fill([=](float x, float y) { return SdCircle(x, y, cx, cy, radius); }, color);
    p.Fill([=](float x, float y) { return SdCircle(x, y, cx - radius * 0.35f, cy - radius * 0.35f, radius * 0.38f); }, kWhite);
  }
}

// `cy` is the lowest point of the mouth's line, not the centre of the circle. Smile(p, 0.68f,
// 0.07f) puts the centre at 0.61, and the arc runs from y = 0.6345 down to 0.68.
void Smile(Pen& p, float cy, float radius, Rgba color = kInk, float width = 0.011f) {
  p.Fill([=](float x, float y) { return SdArcBelow(x, y, 0.5f, cy - radius, radius, width); }, color);
}

// The blush colour is translucent and tints what is already there, so cheeks have to come after
// the head.
void Cheeks(Pen& p, float cy, float apart, float radius = 0.035f) {
  for (float side : {-1.0f, 1.0f}) {
    p.Fill([=](float x, float y) { return SdEllipse(x, y, 0.5f + side * apart, cy, radius * 1.2f, radius * 0.8f); }, kBlush);
  }
}

// ---- Animal faces from one set of parts --------------------------------------------------------

enum class Ears { None, Pointed, Round, Long, Tufts };

// What DrawFace needs to know to paint one animal. The colours and the ear kind must be given; the
// other fields have defaults that a drawing changes before it hands the face over.
struct Face {
  Face(Rgba furColor, Rgba muzzleColor, Rgba innerColor, Rgba noseColor, Ears earKind)
      : fur(furColor), muzzle(muzzleColor), inner(innerColor), nose(noseColor), ears(earKind) {}
  // Four colours of one type given by position: swapping two of them still compiles. A colour
  // whose part is not drawn is never read, which is why some faces pass Hex(0) for the muzzle or
  // the inner ear.
  Rgba fur, muzzle, inner, nose;
  Ears ears;
  // Scales pointed and round ears only; long ears and tufts have a fixed size.
  float earSize = 1;
  bool hasMuzzle = true, whiskers = false, cheeks = true, teeth = false;
  // Extra painting at three depths: `behind` comes before the ears, `onHead` after the bare head
  // but under muzzle, eyes and nose, and `front` over everything. An empty one is skipped, since
  // calling an empty std::function throws.
  std::function<void(Pen&)> behind, onHead, front;
};

// The head covers x from 0.23 to 0.77 and y from 0.315 to 0.805. The ears, eyes, nose and mouth
// are placed with numbers of their own, so they do not follow when these values change.
constexpr float kHeadX = 0.5f, kHeadY = 0.56f, kHeadRx = 0.27f, kHeadRy = 0.245f;

// Serves both as the head itself and as the limit for markings on it, so the two cannot drift
// apart.
float SdHead(float x, float y) { return SdEllipse(x, y, kHeadX, kHeadY, kHeadRx, kHeadRy); }

// Has to run before the head is painted: the lower ends of the ears reach into the head's area and
// are hidden by it.
void DrawEars(Pen& p, const Face& f) {
  const float k = f.earSize;
  for (float side : {-1.0f, 1.0f}) {
    const float s = side;
    switch (f.ears) {
      case Ears::None: break;
      case Ears::Pointed: {
        // Only the tip moves with the ear size; the two base points stay at the head. At size 1
        // the tip is at y = 0.16, at 0.85 it is at 0.193. The 0.012 taken off the distance below
        // rounds the corners.
        const std::vector<P2> ear = {{0.5f + s * 0.25f, 0.46f}, {0.5f + s * (0.21f + 0.04f * k), 0.38f - 0.22f * k}, {0.5f + s * 0.05f, 0.36f}};
        const std::vector<P2> in = {{0.5f + s * 0.21f, 0.42f}, {0.5f + s * (0.2f + 0.04f * k), 0.38f - 0.16f * k}, {0.5f + s * 0.1f, 0.37f}};
        p.Outlined([&](float x, float y) { return SdPolygon(x, y, ear) - 0.012f; }, f.fur);
        p.Fill([&](float x, float y) { return SdPolygon(x, y, in); }, f.inner);
        break;
      }
      case Ears::Round: {
        // The inner ear's radius is a share of the outer one, so it grows along with it: size 1.45
        // gives an outer radius of about 0.123 and an inner one of about 0.068.
        const float cx = 0.5f + s * 0.2f, cy = 0.36f, r = 0.085f * k;
        p.Outlined([=](float x, float y) { return SdCircle(x, y, cx, cy, r); }, f.fur);
        p.Fill([=](float x, float y) { return SdCircle(x, y, cx + s * 0.005f, cy + 0.008f, r * 0.55f); }, f.inner);
        break;
      }
      case Ears::Long: {
        const float cx = 0.5f + s * 0.1f, cy = 0.26f;
        // The turn has the sign of the side, so both tips lean outwards by 12 degrees. The pivot
        // lies 0.12 below the ear's centre, near the base, which therefore hardly moves. The inner
        // ear below must use the same pivot and angle to stay centred in the outer one.
        auto ear = [=](float x, float y) {
          const P2 q = Turn(x, y, cx, cy + 0.12f, s * 12);
          return SdEllipse(q.x, q.y, cx, cy, 0.065f, 0.17f);
        };
        auto in = [=](float x, float y) {
          const P2 q = Turn(x, y, cx, cy + 0.12f, s * 12);
          return SdEllipse(q.x, q.y, cx, cy + 0.01f, 0.032f, 0.125f);
        };
        p.Outlined(ear, f.fur);
        p.Fill(in, f.inner);
        break;
      }
      case Ears::Tufts: {
        const std::vector<P2> tuft = {{0.5f + s * 0.27f, 0.44f}, {0.5f + s * 0.3f, 0.24f}, {0.5f + s * 0.12f, 0.36f}};
        p.Outlined([&](float x, float y) { return SdPolygon(x, y, tuft) - 0.008f; }, f.fur);
        break;
      }
    }
  }
}

// Paints from back to front, each step over the one before it, so the order of the calls decides
// what is visible. The head hides the ears' lower ends, the muzzle covers markings from `onHead`,
// and the nose and mouth lie on the muzzle.
void DrawFace(Pen& p, const Face& f) {
  if (f.behind) f.behind(p);
  DrawEars(p, f);
  p.Outlined(SdHead, f.fur, 0.016f);
  if (f.onHead) f.onHead(p);
  if (f.hasMuzzle) p.Fill([](float x, float y) { return SdEllipse(x, y, 0.5f, 0.65f, 0.13f, 0.095f); }, f.muzzle);
  Eyes(p, 0.52f, 0.1f, 0.036f);
  p.Fill([](float x, float y) { return SdEllipse(x, y, 0.5f, 0.605f, 0.038f, 0.027f); }, f.nose);
  for (float side : {-1.0f, 1.0f}) {
    // With `from` at 0 each arc is the lower half of a small circle. The left one ends at x =
    // 0.502 and the right one begins at 0.498, so they meet under the nose as one curved mouth.
    p.Fill([=](float x, float y) { return SdArcBelow(x, y, 0.5f + side * 0.028f, 0.635f, 0.03f, 0.008f, 0.0f); }, kInk);
  }
  // After the mouth, so that the teeth cover the point where its two arcs meet.
  if (f.teeth) p.Fill([](float x, float y) { return SdBox(x, y, 0.5f, 0.685f, 0.022f, 0.022f, 0.005f); }, kWhite);
  if (f.cheeks) Cheeks(p, 0.625f, 0.17f);
  if (f.whiskers) {
    for (float side : {-1.0f, 1.0f}) {
      for (float dy : {-0.025f, 0.02f}) {
        // The two whiskers of a side start at the same point and spread outwards: the offsets
        // −0.025 and 0.02 end them at y = 0.605 and y = 0.677.
        p.Fill([=](float x, float y) { return SdSegment(x, y, 0.5f + side * 0.1f, 0.645f, 0.5f + side * 0.25f, 0.645f + dy * 1.6f, 0.005f); },
               Hex(0x3b3b3b, 0.8f));
      }
    }
  }
  if (f.front) f.front(p);
}

// Stripes across the head only.
void HeadStripe(Pen& p, const std::vector<P2>& stripe, Rgba color) {
  // Because the polygon is cut at the head's edge, callers may let it overrun the head. The limit
  // is the shared ellipse of SdHead, so this suits only drawings that use that head.
  p.Fill([&](float x, float y) { return Intersect(SdPolygon(x, y, stripe), SdHead(x, y)); }, color);
}

void Fox(Pen& p) {
  Badge(p, 0x3fc1b0, 0x1f7f78);
  Face f{Hex(0xf08a24), Hex(0xfff6ea), Hex(0x5a3420), kInk, Ears::Pointed};
  // The light fur of the lower face has the muzzle's colour. DrawFace paints the muzzle
  // afterwards, and it closes the gap between the two sides, so that they read as one patch.
  f.onHead = [](Pen& q) {
    for (float side : {-1.0f, 1.0f}) {
      const std::vector<P2> fluff = {{0.5f + side * 0.28f, 0.58f}, {0.5f + side * 0.05f, 0.6f}, {0.5f + side * 0.1f, 0.78f}};
      q.Fill([&](float x, float y) { return Intersect(SdPolygon(x, y, fluff) - 0.02f, SdHead(x, y)); }, Hex(0xfff6ea));
    }
  };
  DrawFace(p, f);
}

// Paints the head by itself instead of through DrawFace, since eye discs and a beak take the place
// of muzzle, nose and mouth. Tufts use the fur colour only, so the zero colours are never painted.
void Owl(Pen& p) {
  Badge(p, 0x8f6ad8, 0x4b2f8f);
  Face f{Hex(0x9c6b4e), Hex(0), Hex(0), Hex(0), Ears::Tufts};
  f.hasMuzzle = false;
  f.cheeks = false;
  DrawEars(p, f);
  p.Outlined(SdHead, f.fur, 0.016f);
  // Feathered front, eye discs, eyes and the beak.
  p.Fill([](float x, float y) { return Intersect(SdEllipse(x, y, 0.5f, 0.74f, 0.17f, 0.12f), SdHead(x, y)); }, Hex(0xe8c9a0));
  for (float side : {-1.0f, 1.0f}) {
    const float cx = 0.5f + side * 0.11f;
    // Disc and edge together reach 0.105 from a centre that is 0.11 off the middle line, which
    // leaves a gap of 0.01 between the two discs. The centres must agree with the Eyes call below.
    p.Outlined([=](float x, float y) { return SdCircle(x, y, cx, 0.52f, 0.095f); }, Hex(0xfff4dc), 0.01f);
    p.Fill([=](float x, float y) { return SdCircle(x, y, cx, 0.52f, 0.058f); }, Hex(0xf4a31a));
  }
  Eyes(p, 0.52f, 0.11f, 0.036f);
  const std::vector<P2> beak = {{0.46f, 0.6f}, {0.54f, 0.6f}, {0.5f, 0.69f}};
  p.Outlined([&](float x, float y) { return SdPolygon(x, y, beak) - 0.006f; }, Hex(0xf4a31a), 0.008f);
}

void Lion(Pen& p) {
  Badge(p, 0x3d5a9c, 0x1d3160);
  Face f{Hex(0xf6c04c), Hex(0xfff0c8), Hex(0xc4661f), Hex(0x6b3b1f), Ears::Round};
  f.earSize = 0.8f;
  f.behind = [](Pen& q) {
    q.Outlined([](float x, float y) {
                 // The mane's radius swings between 0.31 and 0.37, twelve times around. The count
                 // has to be a whole number: only then does the wave have the same value on both
                 // sides of the jump in atan2 from π to −π, and no notch appears at the left.
                 const float a = std::atan2(y - 0.55f, x - 0.5f);
                 return SdCircle(x, y, 0.5f, 0.55f, 0.34f + 0.03f * std::cos(a * 12));
               },
               Hex(0xc8641e), 0.014f);
  };
  DrawFace(p, f);
}

void Bee(Pen& p) {
  Badge(p, 0x6fd6ff, 0x2b8fd6);
  Face f{Hex(0xffd23f), Hex(0), Hex(0), Hex(0x3a2a14), Ears::None};
  f.hasMuzzle = false;
  // Wings and feelers go behind the head, which hides their inner ends: the feelers start at y =
  // 0.34, just below the head's upper edge there.
  f.behind = [](Pen& q) {
    for (float side : {-1.0f, 1.0f}) {
      q.Outlined([=](float x, float y) {
                   const P2 t = Turn(x, y, 0.5f + side * 0.27f, 0.38f, side * 30);
                   return SdEllipse(t.x, t.y, 0.5f + side * 0.27f, 0.38f, 0.09f, 0.14f);
                 },
                 Hex(0xf2fbff, 0.95f), 0.01f);
      q.Fill([=](float x, float y) { return SdSegment(x, y, 0.5f + side * 0.06f, 0.34f, 0.5f + side * 0.13f, 0.19f, 0.012f); }, kInk);
      q.Fill([=](float x, float y) { return SdCircle(x, y, 0.5f + side * 0.13f, 0.19f, 0.03f); }, kInk);
    }
  };
  f.onHead = [](Pen& q) {
    // Both bands are wider than the head and are trimmed by it. They end at 0.43 and begin again
    // at 0.74, which leaves the eyes and the mouth free.
    HeadStripe(q, {{0.2f, 0.36f}, {0.8f, 0.36f}, {0.8f, 0.43f}, {0.2f, 0.43f}}, Hex(0x3a2a14));
    HeadStripe(q, {{0.2f, 0.74f}, {0.8f, 0.74f}, {0.8f, 0.82f}, {0.2f, 0.82f}}, Hex(0x3a2a14));
  };
  DrawFace(p, f);
}

void Cat(Pen& p) {
  Badge(p, 0xff9a6b, 0xd9573a);
  Face f{Hex(0xa3acb9), Hex(0xf4f6f8), Hex(0xf4a6b8), Hex(0xf07f9a), Ears::Pointed};
  f.earSize = 0.85f;
  f.whiskers = true;
  f.onHead = [](Pen& q) {
    for (float dx : {-0.05f, 0.0f, 0.05f}) {
      // Narrow triangles with the point down. They start at y = 0.3, above the top of the head at
      // 0.315, so that the trimmed ends follow its curve.
      HeadStripe(q, {{0.5f + dx - 0.014f, 0.3f}, {0.5f + dx + 0.014f, 0.3f}, {0.5f + dx, 0.42f}}, Hex(0x7a8494));
    }
  };
  DrawFace(p, f);
}

// Has a head of its own, wider and flatter than the shared one. The order makes the eyes stand out
// of it: first the green bumps, then the head over their lower halves, then the whites over both.
void Frog(Pen& p) {
  Badge(p, 0xff9fbf, 0xd9578a);
  const Rgba green = Hex(0x6cc04a);
  for (float side : {-1.0f, 1.0f}) {
    p.Outlined([=](float x, float y) { return SdCircle(x, y, 0.5f + side * 0.14f, 0.38f, 0.1f); }, green, 0.016f);
  }
  p.Outlined([](float x, float y) { return SdEllipse(x, y, 0.5f, 0.6f, 0.3f, 0.2f); }, green, 0.016f);
  for (float side : {-1.0f, 1.0f}) {
    p.Fill([=](float x, float y) { return SdCircle(x, y, 0.5f + side * 0.14f, 0.38f, 0.072f); }, kWhite);
  }
  Eyes(p, 0.39f, 0.14f, 0.04f);
  p.Fill([](float x, float y) { return SdArcBelow(x, y, 0.5f, 0.52f, 0.16f, 0.012f, 0.45f); }, Hex(0x2f6b2a));
  for (float side : {-1.0f, 1.0f}) p.Fill([=](float x, float y) { return SdCircle(x, y, 0.5f + side * 0.03f, 0.56f, 0.01f); }, Hex(0x2f6b2a));
  Cheeks(p, 0.64f, 0.2f, 0.04f);
}

void Koala(Pen& p) {
  Badge(p, 0x6fcf97, 0x2f8f5b);
  Face f{Hex(0xa2a6ad), Hex(0), Hex(0xf2f2f2), Hex(0x3d3d46), Ears::Round};
  f.earSize = 1.45f;
  f.hasMuzzle = false;
  // The tall nose is painted last and covers the ordinary one, which has the same colour. With its
  // edge it reaches 0.056 from the middle line, while the eyes begin at 0.064, so there is little
  // room to widen it.
  f.front = [](Pen& q) {
    q.Outlined([](float x, float y) { return SdEllipse(x, y, 0.5f, 0.6f, 0.05f, 0.075f); }, Hex(0x3d3d46), 0.006f);
  };
  DrawFace(p, f);
}

void Bear(Pen& p) {
  Badge(p, 0x5c9dff, 0x2b5fd0);
  // The plain case: no extra painting and no changed defaults, so this is what DrawFace gives by
  // itself.
  DrawFace(p, Face{Hex(0xa06a44), Hex(0xe9cba7), Hex(0xe9cba7), kInk, Ears::Round});
}

void Panda(Pen& p) {
  Badge(p, 0x4fa87a, 0x23643f);
  Face f{Hex(0xfafafa), Hex(0xfafafa), Hex(0x2a2a2a), kInk, Ears::Round};
  f.inner = Hex(0x2a2a2a);
  f.behind = [](Pen& q) {
    for (float side : {-1.0f, 1.0f}) q.Fill([=](float x, float y) { return SdCircle(x, y, 0.5f + side * 0.2f, 0.36f, 0.085f); }, Hex(0x2a2a2a));
  };
  f.onHead = [](Pen& q) {
    for (float side : {-1.0f, 1.0f}) {
      q.Fill([=](float x, float y) {
               // The sign is the opposite of the side's, so the upper ends lean towards each other
               // and the lower ends outwards. DrawFace then paints the eyes onto these patches,
               // where the white glints make them stand out from the dark.
               const P2 t = Turn(x, y, 0.5f + side * 0.1f, 0.53f, side * -30);
               return SdEllipse(t.x, t.y, 0.5f + side * 0.1f, 0.53f, 0.065f, 0.085f);
             },
             Hex(0x2a2a2a));
    }
    // The red headband, its ends flying to the right.
    HeadStripe(q, {{0.2f, 0.38f}, {0.8f, 0.36f}, {0.8f, 0.42f}, {0.2f, 0.44f}}, Hex(0xd62839));
    // The loose ends use Fill directly: they lie outside the head, where HeadStripe would cut them
    // away.
    q.Fill([](float x, float y) { return SdSegment(x, y, 0.76f, 0.4f, 0.88f, 0.34f, 0.02f); }, Hex(0xd62839));
    q.Fill([](float x, float y) { return SdSegment(x, y, 0.76f, 0.41f, 0.86f, 0.47f, 0.02f); }, Hex(0xd62839));
  };
  f.cheeks = true;
  DrawFace(p, f);
}

void Tiger(Pen& p) {
  Badge(p, 0x52b788, 0x2d6a4f);
  Face f{Hex(0xf48c06), Hex(0xfff6ea), Hex(0xfff6ea), kInk, Ears::Round};
  f.earSize = 0.85f;
  f.whiskers = true;
  f.onHead = [](Pen& q) {
    const Rgba ink = Hex(0x2b1a0e);
    for (float dx : {-0.06f, 0.0f, 0.06f}) HeadStripe(q, {{0.5f + dx - 0.018f, 0.3f}, {0.5f + dx + 0.018f, 0.3f}, {0.5f + dx, 0.42f}}, ink);
    for (float side : {-1.0f, 1.0f}) {
      for (float dy : {0.0f, 0.07f}) {
        // The cheek stripes start at 0.3 from the middle line, beyond the head's edge at 0.27, and
        // point inwards to 0.17. The head trims their wide ends.
        HeadStripe(q, {{0.5f + side * 0.3f, 0.5f + dy}, {0.5f + side * 0.3f, 0.54f + dy}, {0.5f + side * 0.17f, 0.53f + dy}}, ink);
      }
    }
  };
  DrawFace(p, f);
}

void Rabbit(Pen& p) {
  Badge(p, 0xb5e48c, 0x5fa86a);
  Face f{Hex(0xf7f3f0), Hex(0xffffff), Hex(0xf7a8bd), Hex(0xf07f9a), Ears::Long};
  f.teeth = true;
  // Painted after the whole face, so the egg lies in front of the head where the two overlap.
  f.front = [](Pen& q) {
    // A painted egg in the corner.
    auto egg = [](float x, float y) { return SdEllipse(x, y, 0.76f, 0.74f, 0.085f, 0.11f); };
    q.Outlined(egg, Hex(0x7ad3f0), 0.01f);
    // A band 0.04 high whose middle follows a sine. One wave is about 0.105 wide, so the egg shows
    // roughly one and a half of them. Intersecting with the egg keeps the band off its dark edge.
    q.Fill([&](float x, float y) { return Intersect(egg(x, y), std::fabs(y - 0.72f - 0.02f * std::sin(x * 60)) - 0.02f); }, Hex(0xffd23f));
    q.Fill([&](float x, float y) { return Intersect(egg(x, y), std::fabs(y - 0.79f) - 0.012f); }, Hex(0xff6b9d));
  };
  DrawFace(p, f);
}

void Penguin(Pen& p) {
  Badge(p, 0xbfe9f2, 0x4f8fc0);
  for (auto [x0, y0] : std::array<P2, 5>{{{0.2f, 0.3f}, {0.78f, 0.22f}, {0.84f, 0.6f}, {0.17f, 0.66f}, {0.62f, 0.12f}}}) {
    // Named copies of the loop's bindings: clang 14 (the fuzz build) cannot capture a binding.
    p.Fill([x0 = x0, y0 = y0](float x, float y) { return SdCircle(x, y, x0, y0, 0.018f); }, Hex(0xffffff, 0.9f));
  }
  p.Outlined([](float x, float y) { return SdCircle(x, y, 0.5f, 0.55f, 0.28f); }, Hex(0x22324a), 0.016f);
  // Two circles around the eyes and an ellipse below are joined into one shape before filling, so
  // the white face has no seams inside.
  p.Fill([](float x, float y) {
           return Union(Union(SdCircle(x, y, 0.42f, 0.54f, 0.12f), SdCircle(x, y, 0.58f, 0.54f, 0.12f)),
                        SdEllipse(x, y, 0.5f, 0.68f, 0.17f, 0.12f));
         },
         Hex(0xfbfbfb));
  Eyes(p, 0.52f, 0.08f, 0.034f);
  p.Outlined([](float x, float y) { return SdEllipse(x, y, 0.5f, 0.625f, 0.055f, 0.03f); }, Hex(0xf5a142), 0.008f);
  Cheeks(p, 0.625f, 0.13f);
}

void Climber(Pen& p) {
  Badge(p, 0x5b9ae8, 0x2a62b8);
  const Rgba skin = Hex(0xf4c9a3), hat = Hex(0xf8a41c);
  p.Outlined([](float x, float y) { return SdCircle(x, y, 0.5f, 0.58f, 0.24f); }, skin, 0.014f);
  // The knitted hat over the top of the head, its cuff and its bobble.
  p.Outlined([](float x, float y) { return Intersect(SdCircle(x, y, 0.5f, 0.55f, 0.26f), y - 0.45f); }, hat, 0.012f);
  // Painted after the hat to cover its straight lower cut at y = 0.45, edge included.
  p.Outlined([](float x, float y) { return SdBox(x, y, 0.5f, 0.45f, 0.26f, 0.04f, 0.03f); }, Hex(0xfafafa), 0.01f);
  p.Outlined([](float x, float y) { return SdCircle(x, y, 0.5f, 0.27f, 0.055f); }, Hex(0xfafafa), 0.01f);
  Eyes(p, 0.58f, 0.085f, 0.03f);
  Smile(p, 0.68f, 0.07f);
  Cheeks(p, 0.66f, 0.15f);
}

// ---- Things and places -------------------------------------------------------------------------

void Island(Pen& p) {
  Badge(p, 0x9fe3ff, 0x2fa4d8);
  p.Fill([](float x, float y) { return SdCircle(x, y, 0.3f, 0.3f, 0.08f); }, Hex(0xffd166));
  // A half plane: the distance is negative everywhere below y = 0.68. It has no sides of its own,
  // so only Clipped keeps it within the badge.
  p.Clipped([](float, float y) { return 0.68f - y; }, Hex(0x1f7fc0));
  p.Clipped([](float x, float y) { return std::fabs(y - 0.72f - 0.01f * std::sin(x * 50)) - 0.006f; }, Hex(0xffffff, 0.7f));
  // Only the upper half of the ellipse is kept, which gives a flat-bottomed mound from y = 0.6 to
  // 0.7.
  p.Outlined([](float x, float y) { return Intersect(SdEllipse(x, y, 0.5f, 0.7f, 0.3f, 0.1f), y - 0.7f); }, Hex(0xf4d58d), 0.01f);
  p.Fill([](float x, float y) { return Union(SdSegment(x, y, 0.5f, 0.68f, 0.56f, 0.5f, 0.022f), SdSegment(x, y, 0.56f, 0.5f, 0.6f, 0.36f, 0.02f)); },
         Hex(0x8a5a34));
  for (int i = 0; i < 5; ++i) {
    // Five leaves fan out around straight up, 0.62 radians or about 36 degrees apart, from roughly
    // −161 to −19 degrees. Their centres lie on a circle of radius 0.1 about the top of the trunk,
    // moved down by 0.03.
    const float a = -kPi / 2 + (static_cast<float>(i) - 2) * 0.62f;
    const float cx = 0.6f + std::cos(a) * 0.1f, cy = 0.36f + std::sin(a) * 0.1f + 0.03f;
    p.Outlined([=](float x, float y) {
                 // The middle leaf has a = −90 degrees and is not turned at all. The last one, at
                 // about −19 degrees, is turned by −71, which lets its outer end hang lower than
                 // its inner one; the first mirrors it.
                 const P2 t = Turn(x, y, cx, cy, -a * 180 / kPi - 90);
                 return SdEllipse(t.x, t.y, cx, cy, 0.035f, 0.11f);
               },
               Hex(0x2faa4a), 0.01f);
  }
}

void Skull(Pen& p) {
  Badge(p, 0x8a6fa8, 0x4a3566);
  const Rgba bone = Hex(0xfaf5e6);
  // Kept as a named shape because it is used twice: for the bone, and to cut the red cloth below
  // to the skull's outline above y = 0.36.
  auto skull = [](float x, float y) {
    return Union(SdCircle(x, y, 0.5f, 0.48f, 0.25f), SdBox(x, y, 0.5f, 0.68f, 0.14f, 0.08f, 0.05f));
  };
  p.Outlined(skull, bone, 0.014f);
  p.Fill([&](float x, float y) { return Intersect(skull(x, y), y - 0.36f); }, Hex(0xd62828));
  p.Fill([](float x, float y) { return SdSegment(x, y, 0.74f, 0.34f, 0.84f, 0.3f, 0.022f); }, Hex(0xd62828));
  p.Fill([](float x, float y) { return SdSegment(x, y, 0.74f, 0.36f, 0.82f, 0.44f, 0.022f); }, Hex(0xd62828));
  for (auto [cx, cy] : std::array<P2, 3>{{{0.38f, 0.28f}, {0.52f, 0.26f}, {0.63f, 0.31f}}}) {
    p.Fill([cx = cx, cy = cy](float x, float y) { return SdCircle(x, y, cx, cy, 0.018f); }, bone);
  }
  for (float side : {-1.0f, 1.0f}) {
    p.Fill([=](float x, float y) { return SdEllipse(x, y, 0.5f + side * 0.095f, 0.51f, 0.06f, 0.068f); }, kInk);
    p.Fill([=](float x, float y) { return SdCircle(x, y, 0.5f + side * 0.095f - 0.018f, 0.49f, 0.02f); }, kWhite);
  }
  const std::vector<P2> nose = {{0.475f, 0.62f}, {0.525f, 0.62f}, {0.5f, 0.585f}};
  p.Fill([&](float x, float y) { return SdPolygon(x, y, nose); }, kInk);
  Smile(p, 0.72f, 0.1f, kInk, 0.01f);
  // Short upright strokes from y = 0.69 to 0.735. They cross the smile, which lies at 0.72 in the
  // middle and at about 0.709 under the outer strokes, and so divide it into teeth.
  for (float dx : {-0.045f, 0.0f, 0.045f}) {
    p.Fill([=](float x, float y) { return SdSegment(x, y, 0.5f + dx, 0.69f, 0.5f + dx, 0.735f, 0.006f); }, kInk);
  }
}

void Pyramid(Pen& p) {
  Badge(p, 0xffd27a, 0xff8a4c);
  p.Fill([](float x, float y) { return SdCircle(x, y, 0.5f, 0.36f, 0.15f); }, Hex(0xfff1b8));
  p.Clipped([](float x, float y) { return SdEllipse(x, y, 0.5f, 0.92f, 0.6f, 0.2f); }, Hex(0xf4d58d));
  const std::vector<P2> left = {{0.18f, 0.76f}, {0.5f, 0.3f}, {0.5f, 0.76f}};
  const std::vector<P2> right = {{0.5f, 0.3f}, {0.82f, 0.76f}, {0.5f, 0.76f}};
  const std::vector<P2> whole = {{0.18f, 0.76f}, {0.5f, 0.3f}, {0.82f, 0.76f}};
  // The dark edge is made from the whole triangle and painted before the halves. Outlining each
  // half would draw a dark line down the middle as well.
  p.Fill([&](float x, float y) { return SdPolygon(x, y, whole) - 0.012f; }, Hex(0x9a6a2a));
  p.Fill([&](float x, float y) { return SdPolygon(x, y, left); }, Hex(0xf0c45a));
  p.Fill([&](float x, float y) { return SdPolygon(x, y, right); }, Hex(0xc99a3e));
  for (float row : {0.45f, 0.53f, 0.61f, 0.69f}) {
    // The rows are half transparent, so one colour darkens both the lit and the shaded side. `row`
    // is captured by value, the polygon by reference.
    p.Fill([&, row](float x, float y) { return Intersect(SdPolygon(x, y, whole), std::fabs(y - row) - 0.005f); }, Hex(0x8a5a24, 0.5f));
  }
  p.Fill([](float x, float y) { return SdBox(x, y, 0.5f, 0.72f, 0.03f, 0.04f, 0.02f); }, Hex(0x5a3a14));
}

void Volcano(Pen& p) {
  Badge(p, 0x4a4e6e, 0x9aa3c2);
  for (auto [cx, cy, r] : std::array<std::array<float, 3>, 3>{{{0.46f, 0.3f, 0.07f}, {0.56f, 0.22f, 0.08f}, {0.47f, 0.15f, 0.06f}}}) {
    p.Fill([cx = cx, cy = cy, r = r](float x, float y) { return SdCircle(x, y, cx, cy, r); }, Hex(0xd8d8e0, 0.95f));
  }
  const std::vector<P2> cone = {{0.12f, 0.86f}, {0.38f, 0.42f}, {0.62f, 0.42f}, {0.88f, 0.86f}};
  // The lower corners of the cone lie about 0.52 from the centre, outside the badge's 0.47, so it
  // has to be cut to the disc.
  p.Fill([&](float x, float y) { return Intersect(SdPolygon(x, y, cone), SdCircle(x, y, 0.5f, 0.5f, kBadge)); }, Hex(0x7f4f24));
  p.Fill([](float x, float y) {
           // The crater's rim and three streams are joined into one distance, so they fill as a
           // single body of lava. Each pair is a sideways offset and a length; the factor 1.2 lets
           // the outer streams drift apart as they run down. The longest ends in the middle,
           // between the eyes.
           float d = SdEllipse(x, y, 0.5f, 0.43f, 0.13f, 0.04f);
           for (auto [dx, len] : std::array<P2, 3>{{{-0.07f, 0.1f}, {0.0f, 0.16f}, {0.07f, 0.07f}}}) {
             d = Union(d, SdSegment(x, y, 0.5f + dx, 0.43f, 0.5f + dx * 1.2f, 0.43f + len, 0.025f));
           }
           return d;
         },
         Hex(0xff6a1a));
  p.Fill([](float x, float y) { return SdEllipse(x, y, 0.5f, 0.425f, 0.08f, 0.02f); }, Hex(0xffd23f));
  Eyes(p, 0.64f, 0.1f, 0.035f);
  Smile(p, 0.73f, 0.07f);
  Cheeks(p, 0.72f, 0.17f);
}

void Lollipop(Pen& p) {
  Badge(p, 0xffc2dc, 0xf27aa9);
  // The stick comes before the candy, which covers its upper end.
  p.Fill([](float x, float y) { return Intersect(SdBox(x, y, 0.5f, 0.75f, 0.025f, 0.2f, 0.02f), SdCircle(x, y, 0.5f, 0.5f, kBadge)); },
         Hex(0xfafafa));
  auto candy = [](float x, float y) { return SdCircle(x, y, 0.5f, 0.42f, 0.25f); };
  // The edge is painted by hand here, because Outlined takes a single colour and the candy needs a
  // paint function.
  p.Fill([&](float x, float y) { return candy(x, y) - 0.014f; }, Hex(0xb8336a));
  p.Paint(candy, [](float x, float y) {
    const float a = std::atan2(y - 0.42f, x - 0.5f), d = Len(x - 0.5f, y - 0.42f);
    // Angle and distance are added to make a spiral; the fraction picks one of three colours. The
    // jump of atan2 at the left is exactly one turn and vanishes in the fraction. The 4 keeps the
    // sum positive, since fmod would otherwise return negative values near the centre, all of them
    // falling in the first colour. Straight to the right at d = 0.1 the sum is 4.45, the fraction
    // 0.45, and the pale colour is chosen.
    const float band = std::fmod(a / (2 * kPi) + d * 4.5f + 4, 1.0f);
    return band < 0.33f ? Hex(0xff4d8d) : band < 0.66f ? Hex(0xfff3f7) : Hex(0x9b5de5);
  });
  p.Fill([](float x, float y) { return SdEllipse(x, y, 0.4f, 0.31f, 0.06f, 0.03f); }, Hex(0xffffff, 0.6f));
  // A ribbon where the stick meets the candy.
  for (float side : {-1.0f, 1.0f}) {
    const std::vector<P2> bow = {{0.5f, 0.7f}, {0.5f + side * 0.1f, 0.66f}, {0.5f + side * 0.1f, 0.76f}};
    p.Fill([&](float x, float y) { return SdPolygon(x, y, bow); }, Hex(0x3fb6ff));
  }
}

void Turtle(Pen& p) {
  Badge(p, 0x9ce7f5, 0x1e84c8);
  const Rgba skin = Hex(0x9ad98a);
  for (float x0 : {0.42f, 0.74f}) p.Outlined([=](float x, float y) { return SdEllipse(x, y, x0, 0.74f, 0.065f, 0.055f); }, skin, 0.01f);
  p.Outlined([](float x, float y) { return SdCircle(x, y, 0.25f, 0.5f, 0.135f); }, skin, 0.014f);
  // The upper half of an ellipse, flat at y = 0.7. It is painted after the feet and the head and
  // covers the parts of them that reach under it.
  auto shell = [](float x, float y) { return Intersect(SdEllipse(x, y, 0.58f, 0.7f, 0.27f, 0.32f), y - 0.7f); };
  p.Outlined(shell, Hex(0x2d8a4e), 0.016f);
  for (auto [cx, cy] : std::array<P2, 3>{{{0.58f, 0.5f}, {0.45f, 0.62f}, {0.71f, 0.62f}}}) {
    p.Fill([cx = cx, cy = cy](float x, float y) { return SdCircle(x, y, cx, cy, 0.06f); }, Hex(0x5cc07a));
  }
  // A light rim laid over the flat cut of the shell.
  p.Fill([](float x, float y) { return SdBox(x, y, 0.58f, 0.705f, 0.27f, 0.02f, 0.02f); }, Hex(0xe9d98a));
  for (float side : {-1.0f, 1.0f}) {
    // The head is centred at x = 0.25, while Eyes, Smile and Cheeks always work around 0.5, so the
    // face is put together here from the same kinds of shapes.
    p.Fill([=](float x, float y) { return SdCircle(x, y, 0.25f + side * 0.05f, 0.47f, 0.028f); }, kInk);
    p.Fill([=](float x, float y) { return SdCircle(x, y, 0.25f + side * 0.05f - 0.009f, 0.461f, 0.01f); }, kWhite);
  }
  p.Fill([](float x, float y) { return SdArcBelow(x, y, 0.25f, 0.5f, 0.05f, 0.009f); }, kInk);
  for (float side : {-1.0f, 1.0f}) p.Fill([=](float x, float y) { return SdEllipse(x, y, 0.25f + side * 0.085f, 0.53f, 0.028f, 0.018f); }, kBlush);
}

void Rocket(Pen& p) {
  Badge(p, 0x2b3f78, 0x121c3e);
  for (auto [x0, y0] : std::array<P2, 6>{{{0.22f, 0.3f}, {0.75f, 0.24f}, {0.8f, 0.58f}, {0.28f, 0.7f}, {0.6f, 0.14f}, {0.16f, 0.5f}}}) {
    p.Fill([x0 = x0, y0 = y0](float x, float y) { return SdCircle(x, y, x0, y0, 0.012f); }, Hex(0xfff7c2));
  }
  constexpr float kTilt = -35, cx = 0.5f, cy = 0.5f;
  // Wraps a shape that is described upright, so that every part of the rocket is turned by the
  // same angle about the same point. −35 degrees leans the tip to the left. A part filled without
  // this wrapper would stay upright and come apart from the rest.
  auto turned = [=](auto sd) { return [=](float x, float y) { const P2 t = Turn(x, y, cx, cy, kTilt); return sd(t.x, t.y); }; };
  // The flames come first, then the fins, then the body, which hides the inner ends of both.
  p.Fill(turned([](float x, float y) { return SdEllipse(x, y, 0.5f, 0.8f, 0.07f, 0.13f); }), Hex(0xff8c1a));
  p.Fill(turned([](float x, float y) { return SdEllipse(x, y, 0.5f, 0.76f, 0.035f, 0.07f); }), Hex(0xffe066));
  for (float side : {-1.0f, 1.0f}) {
    const std::vector<P2> fin = {{0.5f + side * 0.06f, 0.5f}, {0.5f + side * 0.17f, 0.7f}, {0.5f + side * 0.06f, 0.68f}};
    p.Outlined(turned([=](float x, float y) { return SdPolygon(x, y, fin); }), Hex(0xe63946), 0.01f);
  }
  auto body = [](float x, float y) { return SdEllipse(x, y, 0.5f, 0.47f, 0.1f, 0.24f); };
  p.Outlined(turned(body), Hex(0xf2f4f8), 0.014f);
  // The cut at y = 0.32 is made inside the wrapper, in upright coordinates, so the border of the
  // red tip leans with the body.
  p.Fill(turned([=](float x, float y) { return Intersect(body(x, y), y - 0.32f); }), Hex(0xe63946));
  p.Outlined(turned([](float x, float y) { return SdCircle(x, y, 0.5f, 0.45f, 0.05f); }), Hex(0x4cc9f0), 0.014f);
}

void Snake(Pen& p) {
  Badge(p, 0xffd166, 0xf3a712);
  const Rgba green = Hex(0x57b846);
  // The outline of an ellipse, thickened by 0.065 to either side, gives the ring of the body. The
  // lighter stripe below is the same outline with a smaller thickness, so it runs along the middle
  // of the ring.
  auto coil = [](float x, float y) { return std::fabs(SdEllipse(x, y, 0.5f, 0.7f, 0.24f, 0.12f)) - 0.065f; };
  p.Outlined(coil, green, 0.014f);
  p.Fill([](float x, float y) { return std::fabs(SdEllipse(x, y, 0.5f, 0.7f, 0.24f, 0.12f)) - 0.022f; }, Hex(0x9be07a));
  // The neck has no dark edge: it is laid over the ring's edge and joins onto it, and the head
  // then covers its upper end.
  p.Fill([](float x, float y) { return SdSegment(x, y, 0.5f, 0.6f, 0.5f, 0.48f, 0.07f); }, green);
  p.Outlined([](float x, float y) { return SdEllipse(x, y, 0.5f, 0.4f, 0.17f, 0.13f); }, green, 0.014f);
  Eyes(p, 0.37f, 0.075f, 0.036f);
  Smile(p, 0.46f, 0.05f);
  // A stem and two tips that share the point (0.5, 0.58), joined into one shape to make the fork.
  p.Fill([](float x, float y) {
           return Union(SdSegment(x, y, 0.5f, 0.52f, 0.5f, 0.58f, 0.008f),
                        Union(SdSegment(x, y, 0.5f, 0.58f, 0.48f, 0.61f, 0.007f), SdSegment(x, y, 0.5f, 0.58f, 0.52f, 0.61f, 0.007f)));
         },
         Hex(0xe63946));
  Cheeks(p, 0.43f, 0.12f, 0.03f);
}

void Snowman(Pen& p) {
  Badge(p, 0x2c4a80, 0x142642);
  for (auto [x0, y0] : std::array<P2, 6>{{{0.2f, 0.32f}, {0.8f, 0.3f}, {0.14f, 0.56f}, {0.86f, 0.56f}, {0.3f, 0.14f}, {0.7f, 0.13f}}}) {
    p.Fill([x0 = x0, y0 = y0](float x, float y) { return SdCircle(x, y, x0, y0, 0.016f); }, Hex(0xffffff, 0.9f));
  }
  p.Outlined([](float x, float y) { return SdCircle(x, y, 0.5f, 0.6f, 0.22f); }, Hex(0xfbfdff), 0.012f);
  p.Clipped([](float x, float y) { return SdBox(x, y, 0.5f, 0.86f, 0.2f, 0.06f, 0.04f); }, Hex(0xd62839));
  // The hat's crown, brim and band are painted after the head and hide the top of it; the band
  // must follow the crown it lies on.
  p.Fill([](float x, float y) { return SdBox(x, y, 0.5f, 0.26f, 0.12f, 0.1f, 0.015f); }, Hex(0x23232b));
  p.Fill([](float x, float y) { return SdBox(x, y, 0.5f, 0.37f, 0.2f, 0.025f, 0.02f); }, Hex(0x23232b));
  p.Fill([](float x, float y) { return SdBox(x, y, 0.5f, 0.32f, 0.12f, 0.022f); }, Hex(0xd62839));
  Eyes(p, 0.54f, 0.075f, 0.028f);
  const std::vector<P2> carrot = {{0.5f, 0.6f}, {0.5f, 0.655f}, {0.66f, 0.64f}};
  p.Fill([&](float x, float y) { return SdPolygon(x, y, carrot) - 0.005f; }, Hex(0xff8c1a));
  for (float dx : {-0.07f, -0.035f, 0.0f, 0.035f, 0.07f}) {
    p.Fill([=](float x, float y) { return SdCircle(x, y, 0.5f + dx, 0.7f + 2 * dx * dx, 0.012f); }, kInk);
  }
  Cheeks(p, 0.64f, 0.14f);
}

void Fireworks(Pen& p) {
  Badge(p, 0x2a1a5e, 0x0d0628);
  // One firework, in picture widths. The colour stays a plain number until Hex turns it into a
  // paint colour.
  struct Burst {
    float cx, cy, radius;
    unsigned color;
  };
  for (const Burst& b : std::array<Burst, 3>{{{0.38f, 0.4f, 0.18f, 0xffd23f}, {0.66f, 0.34f, 0.13f, 0xff5fa2}, {0.58f, 0.66f, 0.15f, 0x4cf0d8}}}) {
    for (int i = 0; i < 10; ++i) {
      const float a = 2 * kPi * static_cast<float>(i) / 10;
      const float ex = b.cx + std::cos(a) * b.radius, ey = b.cy + std::sin(a) * b.radius;
      // Each ray starts at 0.35 of the radius, which leaves a dark gap around the white centre.
      // For the first burst the rays run from 0.063 to 0.18, and the centre dot has a radius of
      // 0.03.
      const float sx = b.cx + std::cos(a) * b.radius * 0.35f, sy = b.cy + std::sin(a) * b.radius * 0.35f;
      p.Fill([=](float x, float y) { return SdSegment(x, y, sx, sy, ex, ey, 0.011f); }, Hex(b.color));
      p.Fill([=](float x, float y) { return SdCircle(x, y, ex, ey, 0.02f); }, Hex(b.color));
    }
    p.Fill([=](float x, float y) { return SdCircle(x, y, b.cx, b.cy, 0.03f); }, Hex(0xffffff));
  }
}

void Heart(Pen& p) {
  Badge(p, 0xffd6e6, 0xff8fb8);
  auto heart = [](float x, float y) {
    const std::vector<P2> tip = {{0.24f, 0.49f}, {0.76f, 0.49f}, {0.5f, 0.8f}};
    // The triangle is grown by 0.02, which rounds the tip and brings its upper corners out to x =
    // 0.22, close to the circles' edge at 0.225, so that the sides run on without a step.
    return Union(Union(SdCircle(x, y, 0.37f, 0.42f, 0.145f), SdCircle(x, y, 0.63f, 0.42f, 0.145f)), SdPolygon(x, y, tip) - 0.02f);
  };
  p.Outlined(heart, Hex(0xef233c), 0.016f);
  p.Fill([](float x, float y) { return SdEllipse(x, y, 0.34f, 0.36f, 0.05f, 0.03f); }, Hex(0xffffff, 0.55f));
  Eyes(p, 0.5f, 0.09f, 0.034f);
  Smile(p, 0.6f, 0.06f);
  Cheeks(p, 0.58f, 0.17f);
}

void Pumpkin(Pen& p) {
  Badge(p, 0x5a189a, 0x240046);
  p.Fill([](float x, float y) { return SdBox(x, y, 0.52f, 0.3f, 0.03f, 0.06f, 0.02f); }, Hex(0x4f7a28));
  // Three overlapping ellipses joined into one shape, so the dark edge follows the outside only.
  // The ribs inside are drawn separately below.
  auto body = [](float x, float y) {
    return Union(SdEllipse(x, y, 0.5f, 0.58f, 0.15f, 0.24f),
                 Union(SdEllipse(x, y, 0.38f, 0.6f, 0.17f, 0.21f), SdEllipse(x, y, 0.62f, 0.6f, 0.17f, 0.21f)));
  };
  p.Outlined(body, Hex(0xff7b00), 0.016f);
  for (float dx : {-0.12f, 0.12f}) {
    // The ribs are the outlines of two ellipses moved 0.024 to the left and right, kept only where
    // they lie on the body.
    p.Fill([=](float x, float y) { return Intersect(std::fabs(SdEllipse(x, y, 0.5f + dx * 0.2f, 0.58f, 0.15f, 0.23f)) - 0.006f, body(x, y)); },
           Hex(0xd95d00));
  }
  const Rgba glow = Hex(0xffe14d);
  for (float side : {-1.0f, 1.0f}) {
    const std::vector<P2> eye = {{0.5f + side * 0.06f, 0.56f}, {0.5f + side * 0.16f, 0.56f}, {0.5f + side * 0.11f, 0.47f}};
    p.Fill([&](float x, float y) { return SdPolygon(x, y, eye); }, glow);
  }
  p.Fill([](float x, float y) { return SdArcBelow(x, y, 0.5f, 0.56f, 0.13f, 0.025f, 0.4f); }, glow);
}

using Drawing = void (*)(Pen&);
// Ties the last part of a picture's name to the function that draws it.
struct Avatar {
  const char* name;
  Drawing draw;
};

// The table behind both the lookup and the list of names; its order is the order AvatarNames
// returns. The size must match the number of entries: more do not compile, while fewer leave null
// names at the end, which the lookup would then compare with. A new avatar needs its function, its
// entry and a larger size, here and in the static array.
const std::array<Avatar, 25>& Avatars() {
  static const std::array<Avatar, 25> kAvatars{{
      {"1", Climber},      {"1_1", Island},    {"2_2", Skull},     {"3_3", Pyramid},     {"4_4", Penguin},
      {"5_5", Volcano},    {"6_6", Panda},     {"7_7", Rabbit},    {"8_8", Lollipop},    {"9_9", Tiger},
      {"10_10", Turtle},   {"fox", Fox},       {"owl", Owl},       {"lion", Lion},       {"bee", Bee},
      {"cat", Cat},        {"frog", Frog},     {"koala", Koala},   {"bear", Bear},       {"rocket", Rocket},
      {"snake", Snake},    {"snowman", Snowman}, {"fireworks", Fireworks}, {"heart", Heart}, {"pumpkin", Pumpkin},
  }};
  return kAvatars;
}

}  // namespace

std::optional<engine::Image> AvatarImage(std::string_view name, float scale) {
  constexpr std::string_view kFolder = "Games/Images/Avatars/";
  // substr shortens its count to what is there, so a name shorter than the folder simply fails to
  // match. Returning nothing lets the caller go on to the next group of pictures.
  if (name.substr(0, kFolder.size()) != kFolder) return std::nullopt;
  name.remove_prefix(kFolder.size());
  for (const Avatar& avatar : Avatars()) {
    if (name != avatar.name) continue;
    // A scale of 1 gives 256 pixels and 0.25 gives 64; Px never goes below one pixel.
    const int px = Px(kDesign, scale);
    // Square, as Pen expects, and fully transparent, so the corners around the round badge stay
    // clear.
    Raster r(px, px, Hex(0xffffff, 0));
    Pen pen(r);
    avatar.draw(pen);
    return r.ToImage();
  }
  // The folder matched but no entry has this name, so there is no picture and no default in its
  // place.
  return std::nullopt;
}

}  // namespace art::detail

namespace art {

// The names come without their folder, which the caller has to put in front to get a picture:
// "fox" is drawn as "Games/Images/Avatars/fox".
std::vector<std::string> AvatarNames() {
  std::vector<std::string> names;
  for (const auto& avatar : detail::Avatars()) names.emplace_back(avatar.name);
  return names;
}

}  // namespace art
