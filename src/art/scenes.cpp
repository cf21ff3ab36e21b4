/*
 * Paints the soft scene backgrounds and the app icon in code, with no picture files. SceneImage
 * picks a painter by name; each painter takes its size from BackgroundSize, works out a colour for
 * each pixel of a Raster and turns the result into an Image. Dawn serves both the loading picture,
 * which shows its full width, and the icon, which takes a square from the middle, shrinks it and
 * cuts it to shape. The painters keep no state between calls.
 */
#include <algorithm>
#include <array>
#include <vector>
#include <cmath>
#include <string>

#include "art/art.h"
#include "art/art_internal.h"

namespace art::detail {

namespace {

// Backgrounds are soft pictures: they are made at a fraction of the output resolution and drawn
// scaled, which keeps them quick to make and small.
constexpr float kBackgroundShare = 0.4f;

struct Size {
  int w, h;
};
// 1920 × 1080 times the share of 0.4 gives 768 × 432, which Px then takes together with the scale.
Size BackgroundSize(float scale) { return {Px(1920 * kBackgroundShare, scale), Px(1080 * kBackgroundShare, scale)}; }

// The stops must not be empty and must be in rising order; a t outside them gets the nearest end
// colour. The division is never by zero, because reaching stop i means t is already above stop i -
// 1. In the sky below, t = 0.485 lies between 0.35 and 0.62, so f = 0.135 / 0.27 = 0.5.
Rgba Gradient(const std::vector<std::pair<float, Rgba>>& stops, float t) {
  if (t <= stops.front().first) return stops.front().second;
  for (size_t i = 1; i < stops.size(); ++i) {
    if (t <= stops[i].first) {
      const float f = (t - stops[i - 1].first) / (stops[i].first - stops[i - 1].first);
      return Mix(stops[i - 1].second, stops[i].second, f);
    }
  }
  return stops.back().second;
}

// Dawn over a range of peaks with the summit in the middle, a picture `width` × `height` of which
// the `columns` from `left` on are painted.
Raster Dawn(int width, int height, int left, int columns) {
  const Size s = {columns, height};
  Raster r(s.w, s.h, Hex(0x0d1b3d));
  // Every shape is placed by the full picture's size, not the raster's, so a crop shows exactly
  // what the whole picture has in those columns.
  const float w = static_cast<float>(width), h = static_cast<float>(height);
  const std::vector<std::pair<float, Rgba>> sky = {
      {0.0f, Hex(0x0b1634)}, {0.35f, Hex(0x2b2f72)}, {0.62f, Hex(0xa4507a)}, {0.8f, Hex(0xf39a5e)}, {0.9f, Hex(0xffd59a)}};
  // Ridges depend on x only: one height per column and layer.
  struct Layer {
    // Base and amp are shares of the picture's height, measured from the top, so a smaller value
    // means a higher ridge.
    float base, amp, freq;
    uint32_t seed;
    Rgba top, bottom;
  };
  // The order matters: layers are painted from far to near, each over the one before, and index 0
  // alone gets the summit and the snow.
  const std::array<Layer, 3> layers = {{{0.62f, 0.16f, 3.0f, 11, Hex(0x6d5f9c), Hex(0x4a4a80)},
                                        {0.72f, 0.12f, 5.0f, 23, Hex(0x3a3f6e), Hex(0x272b52)},
                                        {0.84f, 0.08f, 7.0f, 37, Hex(0x1c2140), Hex(0x0f1228)}}};
  std::vector<std::array<float, 3>> ridge(static_cast<size_t>(s.w));
  std::vector<float> snowLine(static_cast<size_t>(s.w));
  for (int col = 0; col < s.w; ++col) {
    const int x = left + col;
    // The last term lowers the snow line away from the middle, by up to 0.025 of the height at the
    // sides.
    snowLine[static_cast<size_t>(col)] = h * (0.39f + 0.03f * Noise(x / (w * 0.018f), 3.0f, 5) + 0.015f * Noise(x / (w * 0.006f), 7.0f, 5) +
                                              0.05f * std::fabs((x - w / 2) / w));
    const float fx = (x + 0.5f) / w;
    for (size_t i = 0; i < layers.size(); ++i) {
      const Layer& l = layers[i];
      float y = l.base - l.amp * (Fbm(fx * l.freq, 0.5f, l.seed, 5) - 0.3f);
      if (i == 0) {  // the summit: a broad shoulder and a sharp top
        const float d = (fx - 0.5f) / 0.16f;
        // In the middle d is 0 and the two smooth terms lift the ridge by 0.36 of the height. At d
        // = 1, which is 0.16 of the width away, the broad one is down to about 0.11 and the sharp
        // one is almost gone.
        y -= 0.3f * std::exp(-d * d) + 0.06f * std::exp(-d * d * 9) + 0.03f * (Fbm(fx * 24, 1.5f, 3, 3) - 0.5f) * std::exp(-d * d);
      }
      ridge[static_cast<size_t>(col)][i] = y * h;
    }
  }
  const float sunX = w * 0.5f, sunY = h * 0.66f;
  for (int y = 0; y < s.h; ++y) {
    const float fy = (y + 0.5f) / h;
    const Rgba skyRow = Gradient(sky, fy);
    for (int col = 0; col < s.w; ++col) {
      const int x = left + col;
      Rgba c = skyRow;
      // Vertical distance counts 1.6 times, which makes the glow wider than it is high.
      const float glow = std::exp(-Len(x - sunX, (y - sunY) * 1.6f) / (h * 0.25f));
      c = Mix(c, Hex(0xffe3b0), glow * 0.6f);
      const uint32_t hsh = Hash(static_cast<uint32_t>(x) * 7919u + static_cast<uint32_t>(y) * 104729u);
      // Two of 1024 hash values make a star. Stars fade out towards 0.45 of the height, and
      // hashing the full picture's x keeps them in place when cropped.
      if (fy < 0.45f && (hsh & 1023u) < 2) c = Mix(c, Hex(0xffffff), 0.9f * (1 - fy / 0.45f));
      for (size_t i = 0; i < layers.size(); ++i) {
        const float top = ridge[static_cast<size_t>(col)][i];
        // The share of the pixel below the ridge, which softens the edge: with top = 10.3, row 9
        // gives 0, row 10 gives 0.7 and row 11 gives 1.
        const float cover = std::clamp(static_cast<float>(y) + 0.5f - top + 0.5f, 0.0f, 1.0f);
        if (cover <= 0) continue;
        Rgba rock = Mix(layers[i].top, layers[i].bottom, std::clamp((y - top) / (h * 0.25f), 0.0f, 1.0f));
        if (i == 0) {
          // Snow on the summit above a ragged line, lit from the dawn side.
          if (static_cast<float>(y) < snowLine[static_cast<size_t>(col)]) {
            const float lit = 0.8f + 0.2f * Smooth(sunX - w * 0.06f, sunX + w * 0.04f, static_cast<float>(x));
            rock = Mix(rock, Shade(Hex(0xfdf0f4), lit), 0.9f);
          }
        }
        c = Mix(c, rock, cover);
      }
      r.Over(col, y, c, 1);
    }
  }
  return r;
}

// The start-up picture.
std::optional<engine::Image> Loading(float scale) {
  const Size s = BackgroundSize(scale);
  return Dawn(s.w, s.h, 0, s.w).ToImage();
}

// The average of each `factor` × `factor` block of an opaque picture.
engine::Image Shrink(const engine::Image& big, int factor) {
  engine::Image out;
  // Whole division: rows and columns left over at the right and bottom are dropped.
  out.width = big.width / factor;
  out.height = big.height / factor;
  out.rgba.assign(static_cast<size_t>(out.width) * out.height * 4, 0);
  for (int y = 0; y < out.height; ++y) {
    for (int x = 0; x < out.width; ++x) {
      for (int c = 0; c < 4; ++c) {
        int sum = 0;
        for (int dy = 0; dy < factor; ++dy) {
          for (int dx = 0; dx < factor; ++dx) sum += big.rgba[((static_cast<size_t>(y) * factor + dy) * big.width + x * factor + dx) * 4 + c];
        }
        // Adding half the divisor rounds to nearest. With a factor of 4 the largest sum is 4080,
        // and (4080 + 8) / 16 is 255, so the result fits a byte.
        out.rgba[(static_cast<size_t>(y) * out.width + x) * 4 + c] = static_cast<uint8_t>((sum + factor * factor / 2) / (factor * factor));
      }
    }
  }
  return out;
}

// Smooth noise sampled on a coarse grid and spread over the picture: soft blotches cheaply.
class CoarseNoise {
 public:
  // The two extra points give the last cell a right and a lower neighbour: 768 pixels in cells of
  // 8 make 98 points, and pixel 767 needs points 95 and 96.
  CoarseNoise(int w, int h, int cell, float scale, uint32_t seed) : cell_(cell), gw_(w / cell + 2), gh_(h / cell + 2) {
    grid_.resize(static_cast<size_t>(gw_) * gh_);
    for (int y = 0; y < gh_; ++y) {
      for (int x = 0; x < gw_; ++x) grid_[static_cast<size_t>(y) * gw_ + x] = Fbm(x * cell_ / scale, y * cell_ / scale, seed, 4);
    }
  }
  float At(float x, float y) const {
    const float fx = x / static_cast<float>(cell_), fy = y / static_cast<float>(cell_);
    // Stopping at the last but one point keeps the reads of row[1] and row[gw_ + 1] inside the
    // grid.
    const int ix = std::clamp(static_cast<int>(fx), 0, gw_ - 2), iy = std::clamp(static_cast<int>(fy), 0, gh_ - 2);
    const float tx = fx - static_cast<float>(ix), ty = fy - static_cast<float>(iy);
    const float* row = &grid_[static_cast<size_t>(iy) * gw_ + ix];
    const float top = row[0] + (row[1] - row[0]) * tx, bottom = row[gw_] + (row[gw_ + 1] - row[gw_]) * tx;
    return top + (bottom - top) * ty;
  }

 private:
  int cell_, gw_, gh_;
  std::vector<float> grid_;
};

}  // namespace

Raster FeltRaster(float scale, Rgba color, bool ornament) {
  const Size s = BackgroundSize(scale);
  Raster r(s.w, s.h, color);
  const float w = static_cast<float>(s.w), h = static_cast<float>(s.h);
  const CoarseNoise blotches(s.w, s.h, 8, 40, 9);
  r.Paint([&](float x, float y) {
    const float dx = (x - w / 2) / (w / 2), dy = (y - h * 0.45f) / (h * 0.6f);
    // The clamp limits the darkening to 30%, which the bottom corners reach: 0.6 + 0.67 is above
    // 1.
    const float light = 1.0f - 0.3f * std::clamp(dx * dx * 0.6f + dy * dy * 0.8f, 0.0f, 1.0f);
    const uint32_t hash = Hash(static_cast<uint32_t>(x) * 73856093u ^ static_cast<uint32_t>(y) * 19349663u);
    const float grain = 0.955f + 0.045f * static_cast<float>(hash & 0xff) / 255.0f + 0.04f * (blotches.At(x, y) - 0.5f);
    return Shade(color, light * grain);
  });
  if (ornament) {
    // A faint oval line around the playing area, as on a card-room table.
    const float cx = w / 2, cy = h * 0.46f, rx = w * 0.46f, ry = h * 0.44f;
    // Taking the absolute distance turns the filled ellipse into a band, 1.2 × scale to either
    // side of its outline.
    auto oval = [&](float x, float y) { return std::fabs(SdEllipse(x, y, cx, cy, rx, ry)) - 1.2f * scale; };
    r.Fill(oval, [](float, float) { return Hex(0xffffff, 0.12f); }, cx - rx - 4, cy - ry - 4, cx + rx + 4, cy + ry + 4, 1.5f);
  }
  return r;
}

namespace {

// A sea chart: waves around an island, light and neutral for tinting.
std::optional<engine::Image> Map(float scale) {
  const Size s = BackgroundSize(scale);
  Raster r(s.w, s.h, Hex(0xffffff));
  const float w = static_cast<float>(s.w), h = static_cast<float>(s.h);
  r.Paint([&](float x, float y) {
    // Distance from the middle is taken off the noise, 0.16 at the middle of each side, so land
    // above 0.5 gathers towards the centre.
    const float land = Fbm(x / (w * 0.18f), y / (h * 0.18f), 17, 5) - 0.08f * Len((x - w / 2) / w, (y - h / 2) / h) * 4;
    if (land > 0.5f) {
      const float hill = Smooth(0.5f, 0.75f, land);
      return Mix(Hex(0xf4ead0), Hex(0xc8d9b0), hill);
    }
    const float shore = Smooth(0.44f, 0.5f, land);
    // The inner sine bends the rows of waves; brightness stays between 0.945 and 0.985.
    const float wave = 0.965f + 0.02f * std::sin(y / (5 * scale) + 2 * std::sin(x / (40 * scale)));
    return Mix(Shade(Hex(0xdfe9f0), wave), Hex(0xffffff), shore * 0.8f);
  });
  return r.ToImage();
}

// The world chooser's island in full colour.
std::optional<engine::Image> Island(float scale) {
  const Size s = BackgroundSize(scale);
  Raster r(s.w, s.h, Hex(0x1e88e5));
  const float w = static_cast<float>(s.w), h = static_cast<float>(s.h);
  r.Paint([&](float x, float y) {
    const float dx = (x - w / 2) / (w * 0.34f), dy = (y - h * 0.55f) / (h * 0.32f);
    // A d of 1 is the coast, an ellipse made ragged by the noise. The tests below run from the sea
    // inwards and rely on that order; at d = 1.04 the pale rim is mixed half and half with the
    // sea.
    const float d = Len(dx, dy) + 0.25f * (Fbm(x / (w * 0.1f), y / (h * 0.1f), 5, 4) - 0.5f);
    const Rgba sea = Mix(Hex(0x4fc3f7), Hex(0x0d47a1), std::clamp((d - 1) * 0.8f, 0.0f, 1.0f));
    if (d > 1.08f) return sea;
    if (d > 1.0f) return Mix(Hex(0xfff3c4), sea, (d - 1.0f) / 0.08f);
    if (d > 0.9f) return Hex(0xf7e3a1);
    const float hill = Smooth(0.9f, 0.2f, d);
    Rgba land = Mix(Hex(0x7cb342), Hex(0x33691e), hill);
    if (d < 0.22f) land = Mix(land, Hex(0xffffff), Smooth(0.22f, 0.1f, d));
    return land;
  });
  return r.ToImage();
}

}  // namespace

// An unknown name gives nullopt rather than an empty picture.
std::optional<engine::Image> SceneImage(std::string_view name, float scale) {
  if (name == "bg/loading") return Loading(scale);
  if (name == "bg/table") return FeltRaster(scale, Hex(0xffffff), true).ToImage();
  if (name == "bg/map") return Map(scale);
  if (name == "bg/island") return Island(scale);
  return std::nullopt;
}

}  // namespace art::detail

namespace art {

engine::Image AppIcon(int size) {
  using namespace detail;
  // Painted four times as large and averaged down, so that the small sizes stay smooth.
  constexpr int kSamples = 4;
  // The icon is the middle square of a 16:9 picture. For size 48, big is 192 and wide is 341, so
  // painting starts at column 74. Size must be at least 1, or the clamps below have no valid
  // range.
  const int big = size * kSamples, wide = big * 16 / 9;
  const engine::Image picture = Shrink(Dawn(wide, big, (wide - big) / 2, big).ToImage(), kSamples);
  auto at = [&](float x, float y) {
    // Keeps the lookup inside the picture for points on or past its edge.
    const int px = std::clamp(static_cast<int>(x), 0, size - 1), py = std::clamp(static_cast<int>(y), 0, size - 1);
    const uint8_t* p = &picture.rgba[(static_cast<size_t>(py) * size + px) * 4];
    return Rgba{p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, 1};
  };
  Raster icon(size, size);
  const float half = static_cast<float>(size) / 2;
  icon.Fill([&](float x, float y) { return SdBox(x, y, half, half, half, half, half * 0.36f); }, at);
  return icon.ToImage();
}

}  // namespace art
