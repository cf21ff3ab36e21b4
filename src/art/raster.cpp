/*
 * Shapes are described by signed distances, and a raster turns each distance into coverage and
 * blends colour into a float buffer with premultiplied alpha. Added here are polygons, star
 * outlines and repeatable noise built from an integer hash, along with text, pattern stamping and
 * the final conversion to bytes. Text and Stamp blend through the same Over as the shapes, so the
 * order of calls decides what lies on top. ToImage comes last and undoes the premultiplication.
 */
#include "art/raster.h"

#include "engine/sdl_text.h"

namespace art {

// Keeps the smallest squared distance to an edge and takes one root at the end. With fewer than
// three points the result is far outside, so nothing is painted.
float SdPolygon(float x, float y, const std::vector<P2>& v) {
  if (v.size() < 3) return 1e9f;
  float d = (x - v[0].x) * (x - v[0].x) + (y - v[0].y) * (y - v[0].y);
  float s = 1;
  for (size_t i = 0, j = v.size() - 1; i < v.size(); j = i, ++i) {
    const float ex = v[j].x - v[i].x, ey = v[j].y - v[i].y;
    const float wx = x - v[i].x, wy = y - v[i].y;
    const float h = std::clamp((wx * ex + wy * ey) / (ex * ex + ey * ey), 0.0f, 1.0f);
    const float bx = wx - ex * h, by = wy - ey * h;
    d = std::min(d, bx * bx + by * by);
    // An edge that crosses the point's height on one side flips the sign, so an odd number of
    // crossings means inside, whichever way the points run. Using >= at one end and < at the other
    // counts a shared corner once.
    const bool c1 = y >= v[i].y, c2 = y < v[j].y, c3 = ex * wy > ey * wx;
    if ((c1 && c2 && c3) || (!c1 && !c2 && !c3)) s = -s;
  }
  return s * std::sqrt(d);
}

// Tips and inner corners alternate: 5 points give 10 corners, 36 degrees apart. The start at -90
// degrees is up, as y grows downward.
std::vector<P2> StarPoints(float cx, float cy, float outer, float inner, int points, float turn) {
  std::vector<P2> out;
  for (int i = 0; i < points * 2; ++i) {
    const float angle = -1.5707963f + turn + static_cast<float>(i) * 3.14159265f / static_cast<float>(points);
    const float r = i % 2 == 0 ? outer : inner;
    out.push_back({cx + r * std::cos(angle), cy + r * std::sin(angle)});
  }
  return out;
}

uint32_t Hash(uint32_t x) {
  x ^= x >> 16;
  x *= 0x7feb352dU;
  x ^= x >> 15;
  x *= 0x846ca68bU;
  x ^= x >> 16;
  return x;
}

namespace {
float Lattice(int x, int y, uint32_t seed) {
  // Hashing y before mixing in x keeps swapped coordinates from giving equal values. The low 24
  // bits fit a float exactly.
  const uint32_t h = Hash(static_cast<uint32_t>(x) * 0x9E3779B1u ^ Hash(static_cast<uint32_t>(y) + seed * 0x85EBCA77u));
  return static_cast<float>(h & 0xffffff) / static_cast<float>(0xffffff);
}
}  // namespace

float Noise(float x, float y, uint32_t seed) {
  // floor, unlike a cast, also works below zero: -0.25 gives cell -1 and offset 0.75.
  const float fx = std::floor(x), fy = std::floor(y);
  const int ix = static_cast<int>(fx), iy = static_cast<int>(fy);
  const float tx = x - fx, ty = y - fy;
  const float sx = tx * tx * (3 - 2 * tx), sy = ty * ty * (3 - 2 * ty);
  const float a = Lattice(ix, iy, seed), b = Lattice(ix + 1, iy, seed);
  const float c = Lattice(ix, iy + 1, seed), d = Lattice(ix + 1, iy + 1, seed);
  return (a + (b - a) * sx) + ((c + (d - c) * sx) - (a + (b - a) * sx)) * sy;
}

float Fbm(float x, float y, uint32_t seed, int octaves) {
  float sum = 0, amp = 0.5f, norm = 0;
  for (int i = 0; i < octaves; ++i) {
    sum += Noise(x, y, seed + static_cast<uint32_t>(i) * 101u) * amp;
    norm += amp;
    x *= 2.03f;
    y *= 2.03f;
    amp *= 0.5f;
  }
  // Dividing by the summed weights, 0.9375 for four octaves, keeps the result in 0..1. It needs at
  // least one octave.
  return sum / norm;
}

Raster::Raster(int width, int height, Rgba matte)
    : w_(std::max(1, width)), h_(std::max(1, height)), matte_(matte), p_(static_cast<size_t>(w_) * h_ * 4, 0.0f) {}

P2 Raster::Text(const std::string& text, float cx, float cy, float pixelSize, bool bold, Rgba color, bool upsideDown,
                float maxWidth) {
  int px = std::max(2, static_cast<int>(std::lround(pixelSize)));
  std::optional<engine::Image> img;
  int minX = 0, minY = 0, maxX = -1, maxY = -1;
  // Each round measures the real glyphs and shrinks the size in proportion: 40 pixels giving a
  // width of 100 for a limit of 80 becomes 32, then is measured again.
  for (int attempt = 0; attempt < 6; ++attempt) {
    engine::TextRequest request;
    request.text = text;
    request.pixelSize = px;
    request.bold = bold;
    img = engine::RasterizeText(request);
    if (!img) return {0, 0};
    minX = img->width, minY = img->height, maxX = -1, maxY = -1;
    for (int y = 0; y < img->height; ++y) {
      for (int x = 0; x < img->width; ++x) {
        if (img->rgba[(static_cast<size_t>(y) * img->width + x) * 4 + 3] == 0) continue;
        minX = std::min(minX, x);
        maxX = std::max(maxX, x);
        minY = std::min(minY, y);
        maxY = std::max(maxY, y);
      }
    }
    if (maxX < minX) return {0, 0};
    const float width = static_cast<float>(maxX - minX + 1);
    if (maxWidth <= 0 || width <= maxWidth || px <= 4) break;
    px = std::max(4, static_cast<int>(std::floor(static_cast<float>(px) * maxWidth / width)));
  }
  const int bw = maxX - minX + 1, bh = maxY - minY + 1;
  const int ox = static_cast<int>(std::lround(cx - bw / 2.0f)), oy = static_cast<int>(std::lround(cy - bh / 2.0f));
  for (int y = 0; y < bh; ++y) {
    for (int x = 0; x < bw; ++x) {
      // Reversing both axes turns the text by 180 degrees rather than mirroring it.
      const int sx = upsideDown ? maxX - x : minX + x;
      const int sy = upsideDown ? maxY - y : minY + y;
      const uint8_t* s = &img->rgba[(static_cast<size_t>(sy) * img->width + sx) * 4];
      if (s[3] == 0) continue;
      const int tx = ox + x, ty = oy + y;
      if (tx < 0 || ty < 0 || tx >= w_ || ty >= h_) continue;
      const float shade = s[0] / 255.0f;
      Over(tx, ty, Rgba{color.r * shade, color.g * shade, color.b * shade, color.a}, s[3] / 255.0f);
    }
  }
  return {static_cast<float>(bw), static_cast<float>(bh)};
}

void Raster::Stamp(const Raster& layer, Rgba tint) {
  const size_t pixels = std::min(p_.size(), layer.p_.size()) / 4;
  for (size_t i = 0; i < pixels; ++i) {
    const float* s = &layer.p_[i * 4];
    if (s[3] <= 0) continue;
    // The layer is premultiplied, so dividing by alpha recovers its true lightness. Even opaque
    // black stamps at a quarter strength.
    const float light = (0.3f * s[0] + 0.59f * s[1] + 0.11f * s[2]) / s[3];
    Over(static_cast<int>(i % static_cast<size_t>(w_)), static_cast<int>(i / static_cast<size_t>(w_)), tint, s[3] * (0.25f + 0.75f * light));
  }
}

engine::Image Raster::ToImage(int border) const {
  engine::Image img;
  img.width = w_;
  img.height = h_;
  img.border = border;
  img.rgba.resize(static_cast<size_t>(w_) * h_ * 4);
  const uint8_t matte[3] = {Byte(matte_.r), Byte(matte_.g), Byte(matte_.b)};
  for (size_t i = 0; i < static_cast<size_t>(w_) * h_; ++i) {
    const float* s = &p_[i * 4];
    uint8_t* d = &img.rgba[i * 4];
    const float a = s[3];
    // Below this limit alpha rounds to byte 0 anyway, and the division would only magnify noise.
    if (a > 1.0f / 512) {
      const float k = 1.0f / a;
      d[0] = Byte(s[0] * k);
      d[1] = Byte(s[1] * k);
      d[2] = Byte(s[2] * k);
    } else {
      // Transparent pixels keep a nearby colour, so filtering does not darken the edges.
      d[0] = matte[0];
      d[1] = matte[1];
      d[2] = matte[2];
    }
    d[3] = Byte(a);
  }
  return img;
}

}  // namespace art
