#pragma once

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/image.h"

namespace art {

// A colour with straight alpha, channels 0..1.
struct Rgba {
  float r = 0, g = 0, b = 0, a = 1;
};

inline Rgba Hex(unsigned hex, float alpha = 1) {
  return {((hex >> 16) & 0xff) / 255.0f, ((hex >> 8) & 0xff) / 255.0f, (hex & 0xff) / 255.0f, alpha};
}
inline Rgba Mix(Rgba a, Rgba b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}
inline Rgba Shade(Rgba c, float k) { return {std::min(1.0f, c.r * k), std::min(1.0f, c.g * k), std::min(1.0f, c.b * k), c.a}; }
inline Rgba WithAlpha(Rgba c, float a) { return {c.r, c.g, c.b, a}; }
inline float Smooth(float e0, float e1, float x) {
  const float t = std::clamp((x - e0) / (e1 - e0), 0.0f, 1.0f);
  return t * t * (3 - 2 * t);
}

struct P2 {
  float x = 0, y = 0;
};

// Lengths without hypot's care for overflow, which pictures never need.
inline float Len(float x, float y) { return std::sqrt(x * x + y * y); }
inline uint8_t Byte(float v) { return static_cast<uint8_t>(std::clamp(v * 255.0f + 0.5f, 0.0f, 255.0f)); }

// Signed distances in pixels, negative inside.
inline float SdCircle(float x, float y, float cx, float cy, float r) { return Len(x - cx, y - cy) - r; }
inline float SdBox(float x, float y, float cx, float cy, float hw, float hh, float radius = 0) {
  const float qx = std::fabs(x - cx) - hw + radius, qy = std::fabs(y - cy) - hh + radius;
  return Len(std::max(qx, 0.0f), std::max(qy, 0.0f)) + std::min(std::max(qx, qy), 0.0f) - radius;
}
inline float SdSegment(float x, float y, float ax, float ay, float bx, float by, float radius) {
  const float px = x - ax, py = y - ay, dx = bx - ax, dy = by - ay;
  const float len2 = dx * dx + dy * dy;
  const float h = len2 > 0 ? std::clamp((px * dx + py * dy) / len2, 0.0f, 1.0f) : 0;
  return Len(px - dx * h, py - dy * h) - radius;
}
inline float SdEllipse(float x, float y, float cx, float cy, float rx, float ry) {
  const float k = Len((x - cx) / rx, (y - cy) / ry);
  return (k - 1) * std::min(rx, ry);
}
float SdPolygon(float x, float y, const std::vector<P2>& points);
// A star of `points` tips between radii `outer` and `inner`, first tip straight up.
std::vector<P2> StarPoints(float cx, float cy, float outer, float inner, int points, float turn = 0);
inline float Union(float a, float b) { return std::min(a, b); }
inline float Subtract(float a, float b) { return std::max(a, -b); }
inline float Intersect(float a, float b) { return std::max(a, b); }

// Smooth value noise in 0..1, repeatable.
float Noise(float x, float y, uint32_t seed);
float Fbm(float x, float y, uint32_t seed, int octaves = 4);
uint32_t Hash(uint32_t x);

// A picture being painted: premultiplied colour, painted shape by shape with anti-aliased edges.
class Raster {
 public:
  Raster(int width, int height, Rgba matte = {1, 1, 1, 0});
  int W() const { return w_; }
  int H() const { return h_; }

  // Paints `paint(x, y)` over the shape whose signed distance is `sd(x, y)`; `soft` widens the
  // edge (pixels). Only the box [x0, x1) × [y0, y1) is visited.
  template <class Sd, class PaintFn>
  void Fill(Sd sd, PaintFn paint, float x0, float y0, float x1, float y1, float soft = 1) {
    const int ix0 = std::max(0, static_cast<int>(std::floor(x0))), iy0 = std::max(0, static_cast<int>(std::floor(y0)));
    const int ix1 = std::min(w_, static_cast<int>(std::ceil(x1))), iy1 = std::min(h_, static_cast<int>(std::ceil(y1)));
    for (int y = iy0; y < iy1; ++y) {
      for (int x = ix0; x < ix1; ++x) {
        const float px = x + 0.5f, py = y + 0.5f;
        const float cover = std::clamp(0.5f - sd(px, py) / soft, 0.0f, 1.0f);
        if (cover <= 0) continue;
        Over(x, y, paint(px, py), cover);
      }
    }
  }
  template <class Sd, class PaintFn>
  void Fill(Sd sd, PaintFn paint, float soft = 1) {
    Fill(sd, paint, 0, 0, static_cast<float>(w_), static_cast<float>(h_), soft);
  }
  template <class Sd>
  void FillColor(Sd sd, Rgba color, float soft = 1) {
    Fill(sd, [color](float, float) { return color; }, soft);
  }
  template <class Sd>
  void FillColor(Sd sd, Rgba color, float x0, float y0, float x1, float y1, float soft = 1) {
    Fill(sd, [color](float, float) { return color; }, x0, y0, x1, y1, soft);
  }
  // Paints every pixel.
  template <class PaintFn>
  void Paint(PaintFn paint) {
    for (int y = 0; y < h_; ++y) {
      for (int x = 0; x < w_; ++x) Over(x, y, paint(x + 0.5f, y + 0.5f), 1);
    }
  }

  // Source-over of one colour with a coverage.
  void Over(int x, int y, Rgba c, float cover) {
    float* d = &p_[(static_cast<size_t>(y) * w_ + x) * 4];
    const float a = c.a * cover;
    const float k = 1 - a;
    d[0] = c.r * a + d[0] * k;
    d[1] = c.g * a + d[1] * k;
    d[2] = c.b * a + d[2] * k;
    d[3] = a + d[3] * k;
  }

  // Paints `tint` wherever `layer` (a picture of the same size) is painted, as strongly as it is
  // opaque and light: a pattern pressed into the picture.
  void Stamp(const Raster& layer, Rgba tint);

  // Text in DejaVu Sans: the glyphs' tight box is placed with its centre at (cx, cy). Returns the
  // box's width and height in pixels (zero when no font is available).
  P2 Text(const std::string& text, float cx, float cy, float pixelSize, bool bold, Rgba color, bool upsideDown = false,
          float maxWidth = 0);

  engine::Image ToImage(int border = 0) const;

 private:
  int w_, h_;
  Rgba matte_;
  std::vector<float> p_;
};

}  // namespace art
