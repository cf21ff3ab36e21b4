// The pictures of the guides: the bubble and the guide's face, the hint marker, the hand pointer
// and the hole of the full-screen highlight.
#include <cmath>

#include "art/art_internal.h"

namespace art::detail {

namespace {

constexpr float kPi = 3.14159265f;
const Rgba kInk = Hex(0x1b2430);
const Rgba kGold = Hex(0xe4b64a);

// A navy panel with a gold rim and a soft shadow, sliced so that it stretches to any size.
std::optional<engine::Image> Bubble(float scale) {
  const int b = Px(48, scale), n = 3 * b;
  const float fn = static_cast<float>(n), k = static_cast<float>(b) / 48;
  Raster r(n, n, Hex(0x182c52, 0));
  auto shape = [&](float x, float y) { return SdBox(x, y, fn / 2, fn / 2 - 3 * k, fn / 2 - 7 * k, fn / 2 - 10 * k, 34 * k); };
  r.Fill([&](float x, float y) { return shape(x, y - 6 * k); }, [](float, float) { return Hex(0x000000, 0.32f); }, 9 * k);
  r.Fill(shape, [&](float, float y) { return Mix(Hex(0x31558f), Hex(0x172a4d), std::clamp(y / fn, 0.0f, 1.0f)); });
  r.FillColor([&](float x, float y) { return std::fabs(shape(x, y) + 3.5f * k) - 2.2f * k; }, kGold);
  r.Fill([&](float x, float y) { return std::fabs(shape(x, y) + 9 * k) - 1.1f * k; },
         [&](float, float y) { return Hex(0xffffff, std::clamp(0.35f - y / fn, 0.0f, 0.35f)); });
  return r.ToImage(b);
}

// The guide: a smiling snowy peak in a gold-rimmed round window of sky.
std::optional<engine::Image> GuideFace(float scale) {
  const int px = Px(128, scale);
  const float n = static_cast<float>(px), c = n / 2;
  Raster r(px, px, Hex(0x4f9be0, 0));
  r.FillColor([&](float x, float y) { return SdCircle(x, y, c, c, n * 0.48f); }, Hex(0xb8892e));
  r.FillColor([&](float x, float y) { return SdCircle(x, y, c, c, n * 0.455f); }, kGold);
  const float inner = n * 0.41f;
  r.Fill([&](float x, float y) { return SdCircle(x, y, c, c, inner); },
         [&](float, float y) { return Mix(Hex(0xbfe6ff), Hex(0x4f9be0), std::clamp(y / n, 0.0f, 1.0f)); });
  Raster peaks(px, px, Hex(0x5d6f82, 0));
  const float s = n * 0.62f, cx = c + n * 0.06f, cy = c + n * 0.12f;
  DrawPeaks(peaks, cx, cy, s, Hex(0x5d6f82), Hex(0xffffff));
  const float fx = cx - 0.11f * s, fy = cy + 0.04f * s;  // the face on the front peak
  for (float side : {-1.0f, 1.0f}) {
    peaks.FillColor([&](float x, float y) { return SdCircle(x, y, fx + side * 0.1f * s + 0.02f * s, fy + 0.12f * s, 0.045f * s); },
                    Hex(0xff8a80, 0.55f));
    peaks.FillColor([&](float x, float y) { return SdEllipse(x, y, fx + side * 0.07f * s, fy, 0.035f * s, 0.05f * s); }, kInk);
    peaks.FillColor([&](float x, float y) { return SdCircle(x, y, fx + side * 0.07f * s + 0.012f * s, fy - 0.018f * s, 0.013f * s); },
                    Hex(0xffffff));
  }
  peaks.FillColor([&](float x, float y) {
    const float ring = std::fabs(SdCircle(x, y, fx, fy + 0.06f * s, 0.085f * s)) - 0.018f * s;
    return Intersect(ring, (fy + 0.09f * s) - y);  // the lower half of a ring: a smile
  }, kInk);
  // The peaks stay inside the window.
  const engine::Image art = peaks.ToImage();
  for (int y = 0; y < px; ++y) {
    for (int x = 0; x < px; ++x) {
      const float cover = std::clamp(0.5f - SdCircle(x + 0.5f, y + 0.5f, c, c, inner), 0.0f, 1.0f);
      const uint8_t* p = &art.rgba[(static_cast<size_t>(y) * px + x) * 4];
      if (cover <= 0 || p[3] == 0) continue;
      r.Over(x, y, {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f}, cover);
    }
  }
  return r.ToImage();
}

// A white glowing ring with rounded corners around a card; the node's colour gives its hue.
std::optional<engine::Image> TipFrame(float scale) {
  const int b = Px(40, scale), n = 3 * b;
  const float fn = static_cast<float>(n), k = static_cast<float>(b) / 40;
  Raster r(n, n, Hex(0xffffff, 0));
  auto ring = [&](float x, float y) { return std::fabs(SdBox(x, y, fn / 2, fn / 2, fn / 2 - 14 * k, fn / 2 - 14 * k, 24 * k)); };
  r.Paint([&](float x, float y) {
    const float d = ring(x, y) / (13 * k);
    return Hex(0xffffff, 0.55f * std::clamp(1 - d, 0.0f, 1.0f) * std::clamp(1 - d, 0.0f, 1.0f));
  });
  r.FillColor([&](float x, float y) { return ring(x, y) - 3.2f * k; }, Hex(0xffffff));
  return r.ToImage(b);
}

// A gloved hand pointing left, a little upwards.
std::optional<engine::Image> Hand(float scale) {
  const int px = Px(128, scale);
  const float n = static_cast<float>(px), u = n / 128;
  Raster r(px, px, Hex(0xffffff, 0));
  const float turn = -18 * kPi / 180, cs = std::cos(turn), sn = std::sin(turn);
  // Shapes are drawn in the hand's own frame (design units), turned about the picture's centre.
  auto local = [&](float x, float y) {
    const float dx = x - n / 2, dy = y - n / 2;
    return P2{(dx * cs - dy * sn) / u + 64, (dx * sn + dy * cs) / u + 64};
  };
  auto part = [&](auto sd, Rgba fill) {
    r.FillColor([&](float x, float y) { const P2 p = local(x, y); return sd(p.x, p.y) * u - 3.2f * u; }, kInk);
    r.FillColor([&](float x, float y) { const P2 p = local(x, y); return sd(p.x, p.y) * u; }, fill);
  };
  const Rgba glove = Hex(0xffffff);
  r.Fill([&](float x, float y) { const P2 p = local(x - 3 * u, y - 5 * u); return SdBox(p.x, p.y, 84, 70, 34, 30, 16) * u; },
         [](float, float) { return Hex(0x000000, 0.22f); }, 8 * u);
  part([](float x, float y) { return SdBox(x, y, 116, 70, 9, 25, 4); }, Hex(0x3b7dd8));  // the cuff
  part([](float x, float y) { return SdBox(x, y, 88, 70, 24, 24, 14); }, glove);          // the palm
  part([](float x, float y) { return SdSegment(x, y, 60, 96, 74, 96, 8.5f); }, glove);    // folded fingers
  part([](float x, float y) { return SdSegment(x, y, 58, 82, 74, 82, 9.5f); }, glove);
  part([](float x, float y) { return SdSegment(x, y, 56, 68, 74, 68, 10); }, glove);
  part([](float x, float y) { return SdSegment(x, y, 16, 52, 70, 52, 11); }, glove);      // the pointing finger
  part([](float x, float y) { return SdSegment(x, y, 80, 46, 98, 36, 9); }, glove);       // the thumb
  return r.ToImage();
}

// The picture of the highlight's hole: dark outside a circle with a gold rim, clear inside.
std::optional<engine::Image> GuideHole(float scale) {
  const int px = Px(256, scale);
  const float n = static_cast<float>(px), c = n / 2, radius = n * 0.46f, w = std::max(1.5f, 4 * scale);
  Raster r(px, px, Hex(0x000000, 0));
  r.FillColor([&](float x, float y) { return -SdCircle(x, y, c, c, radius); }, Hex(0x000000, 0.62f));
  r.FillColor([&](float x, float y) { return std::fabs(SdCircle(x, y, c, c, radius)) - w; }, Hex(0xffd54a));
  return r.ToImage();
}

}  // namespace

std::optional<engine::Image> GuideImage(std::string_view name, float scale) {
  if (name == "ui/bubble") return Bubble(scale);
  if (name == "ui/guide_face") return GuideFace(scale);
  if (name == "ui/tip_frame") return TipFrame(scale);
  if (name == "ui/hand") return Hand(scale);
  if (name == "ui/guide_hole") return GuideHole(scale);
  return std::nullopt;
}

}  // namespace art::detail
