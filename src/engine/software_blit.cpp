#include "engine/software_blit.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

namespace engine::blit {

namespace {

constexpr uint32_t kMask = 0x00ff00ff;

// (x · y) / 255 for 8-bit x and y, rounded.
inline uint32_t Mul255(uint32_t x, uint32_t y) {
  const uint32_t t = x * y + 128;
  return (t + (t >> 8)) >> 8;
}

// All four channels of a and b mixed by w / 256.
inline uint32_t Lerp(uint32_t a, uint32_t b, uint32_t w) {
  const uint32_t iw = 256 - w;
  const uint32_t even = (((a & kMask) * iw + (b & kMask) * w) >> 8) & kMask;
  const uint32_t odd = ((((a >> 8) & kMask) * iw + ((b >> 8) & kMask) * w)) & ~kMask;
  return even | odd;
}

// A straight-alpha texel over a destination pixel: red and blue in one multiply, green in another.
inline uint32_t Blend(uint32_t dst, uint32_t src, uint32_t a) {
  if (a == 0) return dst;
  if (a == 255) return src & 0x00ffffff;
  const uint32_t w = a + (a >> 7), iw = 256 - w;  // 0..256
  const uint32_t rb = (((src & kMask) * w + (dst & kMask) * iw) >> 8) & kMask;
  const uint32_t g = (((src & 0xff00) * w + (dst & 0xff00) * iw) >> 8) & 0xff00;
  return rb | g;
}

// The same, the texel tinted first.
inline uint32_t Over(uint32_t dst, uint32_t src, const Tint& t, bool tinted) {
  if (!tinted) return Blend(dst, src, src >> 24);
  const uint32_t a = Mul255(src >> 24, t.a);
  const uint32_t r = Mul255((src >> 16) & 0xff, t.r), g = Mul255((src >> 8) & 0xff, t.g), b = Mul255(src & 0xff, t.b);
  return Blend(dst, (r << 16) | (g << 8) | b, a);
}

struct Span {
  int x0, y0, x1, y1;
};

bool Limit(const Target& target, const Clip& clip, int x0, int y0, int x1, int y1, Span& out) {
  out.x0 = std::max({x0, clip.x0, 0});
  out.y0 = std::max({y0, clip.y0, 0});
  out.x1 = std::min({x1, clip.x1, target.width});
  out.y1 = std::min({y1, clip.y1, target.height});
  return out.x1 > out.x0 && out.y1 > out.y0;
}

}  // namespace

void Fill(const Target& target, const Clip& clip, int x0, int y0, int x1, int y1, Tint c) {
  Span s;
  if (c.a == 0 || !Limit(target, clip, x0, y0, x1, y1, s)) return;
  const uint32_t solid = (uint32_t{c.r} << 16) | (uint32_t{c.g} << 8) | c.b;
  for (int y = s.y0; y < s.y1; ++y) {
    uint32_t* row = target.pixels + static_cast<size_t>(y) * target.pitch;
    if (c.a == 255) {
      std::fill(row + s.x0, row + s.x1, solid);
      continue;
    }
    // Premultiplied colour plus the destination scaled by 1 − alpha, two channels at a time.
    const uint32_t ia = 255 - c.a;
    const uint32_t addEven = (Mul255(c.r, c.a) << 16) | Mul255(c.b, c.a), addOdd = Mul255(c.g, c.a) << 8;
    for (int x = s.x0; x < s.x1; ++x) {
      const uint32_t d = row[x];
      const uint32_t even = ((((d & kMask) * ia + 0x00800080) >> 8) & kMask) + addEven;
      const uint32_t odd = (((((d >> 8) & kMask) * ia + 0x00800080)) & ~kMask) + addOdd;
      row[x] = even | odd;
    }
  }
}

void Draw(const Target& target, const Clip& clip, const Source& src, int sx0, int sy0, int sx1, int sy1, int dx0, int dy0,
          int dx1, int dy1, bool flipX, bool flipY, Tint tint, bool opaque) {
  sx0 = std::clamp(sx0, 0, src.width), sx1 = std::clamp(sx1, 0, src.width);
  sy0 = std::clamp(sy0, 0, src.height), sy1 = std::clamp(sy1, 0, src.height);
  if (sx1 <= sx0 || sy1 <= sy0 || dx1 <= dx0 || dy1 <= dy0 || tint.a == 0) return;
  Span s;
  if (!Limit(target, clip, dx0, dy0, dx1, dy1, s)) return;
  const bool tinted = !tint.Plain();
  const int sw = sx1 - sx0, sh = sy1 - sy0, dw = dx1 - dx0, dh = dy1 - dy0;
  // Source column of every destination column (mirrored when flipped).
  auto column = [&](int x) { return flipX ? dx1 - 1 - (x - dx0) : x; };
  auto line = [&](int y) { return flipY ? dy1 - 1 - (y - dy0) : y; };

  if (sw == dw && sh == dh) {
    for (int y = s.y0; y < s.y1; ++y) {
      const uint32_t* in = src.pixels + static_cast<size_t>(sy0 + line(y) - dy0) * src.width + sx0;
      uint32_t* out = target.pixels + static_cast<size_t>(y) * target.pitch;
      if (opaque && !tinted && !flipX) {
        // The top byte of a target pixel is never read.
        std::memcpy(out + s.x0, in + (s.x0 - dx0), static_cast<size_t>(s.x1 - s.x0) * 4);
        continue;
      }
      for (int x = s.x0; x < s.x1; ++x) out[x] = Over(out[x], in[column(x) - dx0], tint, tinted);
    }
    return;
  }

  // Bilinear: texel centres in 16.16 fixed point, kept inside the source rectangle.
  const int64_t stepX = (static_cast<int64_t>(sw) << 16) / dw, stepY = (static_cast<int64_t>(sh) << 16) / dh;
  std::vector<int> cx0(static_cast<size_t>(s.x1 - s.x0)), cx1(cx0.size());
  std::vector<uint32_t> wx(cx0.size());
  for (int x = s.x0; x < s.x1; ++x) {
    const int64_t u = (static_cast<int64_t>(column(x) - dx0) * stepX) + stepX / 2 - 32768;
    const int64_t clamped = std::clamp<int64_t>(u, 0, static_cast<int64_t>(sw - 1) << 16);
    const size_t i = static_cast<size_t>(x - s.x0);
    cx0[i] = sx0 + static_cast<int>(clamped >> 16);
    cx1[i] = std::min(cx0[i] + 1, sx1 - 1);
    wx[i] = static_cast<uint32_t>((clamped >> 8) & 0xff);
  }
  for (int y = s.y0; y < s.y1; ++y) {
    const int64_t v = (static_cast<int64_t>(line(y) - dy0) * stepY) + stepY / 2 - 32768;
    const int64_t clamped = std::clamp<int64_t>(v, 0, static_cast<int64_t>(sh - 1) << 16);
    const int r0 = sy0 + static_cast<int>(clamped >> 16), r1 = std::min(r0 + 1, sy1 - 1);
    const uint32_t wy = static_cast<uint32_t>((clamped >> 8) & 0xff);
    const uint32_t* a = src.pixels + static_cast<size_t>(r0) * src.width;
    const uint32_t* b = src.pixels + static_cast<size_t>(r1) * src.width;
    uint32_t* out = target.pixels + static_cast<size_t>(y) * target.pitch;
    for (int x = s.x0; x < s.x1; ++x) {
      const size_t i = static_cast<size_t>(x - s.x0);
      const uint32_t texel = Lerp(Lerp(a[cx0[i]], a[cx1[i]], wx[i]), Lerp(b[cx0[i]], b[cx1[i]], wx[i]), wy);
      out[x] = opaque && !tinted ? texel & 0x00ffffff : Over(out[x], texel, tint, tinted);
    }
  }
}

void DrawMapped(const Target& target, const Clip& clip, const Source* src, const Mapping& m, float sx0, float sy0, float sx1,
                float sy1, int bx0, int by0, int bx1, int by1, Tint tint) {
  Span s;
  if (tint.a == 0 || !Limit(target, clip, bx0, by0, bx1, by1, s)) return;
  const bool tinted = !tint.Plain();
  const uint32_t solid = (uint32_t{tint.r} << 16) | (uint32_t{tint.g} << 8) | tint.b;
  // Where along a row a mapped coordinate lies within [lo, hi): solve base + d·x for x.
  auto within = [](float base, float d, float lo, float hi, float& from, float& to) {
    if (std::fabs(d) < 1e-9f) {
      if (base < lo || base >= hi) from = 1, to = 0;
      return;
    }
    float a = (lo - base) / d, b = (hi - base) / d;
    if (a > b) std::swap(a, b);
    from = std::max(from, a);
    to = std::min(to, b);
  };
  for (int y = s.y0; y < s.y1; ++y) {
    const float py = static_cast<float>(y) + 0.5f;
    const float rowU = m.baseU + m.dyU * py, rowV = m.baseV + m.dyV * py;
    float from = static_cast<float>(s.x0) + 0.5f, to = static_cast<float>(s.x1) - 0.5f;
    within(rowU, m.dxU, sx0, sx1, from, to);
    within(rowV, m.dxV, sy0, sy1, from, to);
    if (from > to) continue;
    const int xa = std::max(s.x0, static_cast<int>(std::ceil(from - 0.5f))), xb = std::min(s.x1, static_cast<int>(std::floor(to - 0.5f)) + 1);
    uint32_t* out = target.pixels + static_cast<size_t>(y) * target.pitch;
    for (int x = xa; x < xb; ++x) {
      if (!src) {
        out[x] = Blend(out[x], solid, tint.a);
        continue;
      }
      const float px = static_cast<float>(x) + 0.5f;
      // Texel centres sit at half coordinates; the four neighbours are kept inside the rectangle.
      const float u = std::clamp(rowU + m.dxU * px - 0.5f, sx0, sx1 - 1.001f);
      const float v = std::clamp(rowV + m.dxV * px - 0.5f, sy0, sy1 - 1.001f);
      const int iu = static_cast<int>(u), iv = static_cast<int>(v);
      const uint32_t wu = static_cast<uint32_t>((u - static_cast<float>(iu)) * 256), wv = static_cast<uint32_t>((v - static_cast<float>(iv)) * 256);
      const uint32_t* r0 = src->pixels + static_cast<size_t>(iv) * src->width + iu;
      const uint32_t* r1 = iv + 1 < src->height ? r0 + src->width : r0;
      const int right = iu + 1 < src->width ? 1 : 0;
      const uint32_t texel = Lerp(Lerp(r0[0], r0[right], wu), Lerp(r1[0], r1[right], wu), wv);
      out[x] = Over(out[x], texel, tint, tinted);
    }
  }
}

}  // namespace engine::blit
