#include "engine/software_blit.h"

#include <algorithm>
#include <bit>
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

// A texel tinted: each channel, alpha too, times the tint's.
inline uint32_t Tinted(uint32_t src, const Tint& t) {
  return (Mul255(src >> 24, t.a) << 24) | (Mul255((src >> 16) & 0xff, t.r) << 16) | (Mul255((src >> 8) & 0xff, t.g) << 8) |
         Mul255(src & 0xff, t.b);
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

namespace {

// Row kernels: four pixels at a time in 16-bit lanes, two lanes a pixel, one with its low bytes
// (blue, red), one with its high bytes (green, the top byte). Every product of a byte and a
// weight of at most 256 fits a lane, so the results are exactly those of the per-pixel formulas,
// which finish each row. The compiler's generic vectors are SSE2 on x86-64 (NEON on ARM).
#if defined(__GNUC__)
#define SUMMIT_ROW_VECTORS 1
using U16x8 = uint16_t __attribute__((vector_size(16)));
using U32x4 = uint32_t __attribute__((vector_size(16)));

inline U32x4 Load(const uint32_t* p) {
  U32x4 v;
  std::memcpy(&v, p, sizeof v);
  return v;
}
inline void Store(uint32_t* p, U32x4 v) { std::memcpy(p, &v, sizeof v); }
inline U16x8 Lanes(U32x4 v) { return std::bit_cast<U16x8>(v); }
inline U32x4 Pixels(U16x8 low, U16x8 high) { return std::bit_cast<U32x4>(low | (high << 8)); }
// Each pixel's weight in both its lanes.
inline U16x8 Spread(U32x4 w) { return Lanes(w | (w << 16)); }
inline U16x8 Mul255(U16x8 x, U16x8 y) {
  const U16x8 t = x * y + 128;
  return (t + (t >> 8)) >> 8;
}
// All four channels of a and b mixed by w / 256 (w in both lanes of each pixel).
inline U32x4 Lerp(U32x4 a, U32x4 b, U16x8 w) {
  const U16x8 la = Lanes(a), lb = Lanes(b), iw = 256 - w;
  return Pixels(((la & 0xff) * iw + (lb & 0xff) * w) >> 8, ((la >> 8) * iw + (lb >> 8) * w) >> 8);
}
// Texels (their two lanes) over pixels by the texels' alpha.
inline U32x4 Over(U16x8 low, U16x8 high, U32x4 alpha, U32x4 dst) {
  const U16x8 w = Spread(alpha + (alpha >> 7)), iw = 256 - w, d = Lanes(dst);
  return Pixels((low * w + (d & 0xff) * iw) >> 8, (high * w + (d >> 8) * iw) >> 8);
}
#endif

// The same arithmetic eight pixels at a time, where the processor has AVX2; each returns how many
// pixels of the row it did.
#if defined(__GNUC__) && defined(__x86_64__)
#define SUMMIT_WIDE_ROWS 1
using U16x16 = uint16_t __attribute__((vector_size(32)));
using U32x8 = uint32_t __attribute__((vector_size(32)));

bool Wide() {
  static const bool wide = (__builtin_cpu_init(), __builtin_cpu_supports("avx2"));
  return wide;
}

[[gnu::target("avx2")]] int FillEight(uint32_t* row, int n, uint16_t weight, uint16_t b, uint16_t r, uint16_t g) {
  const U16x16 addLow = __builtin_bit_cast(U16x16, U32x8{} + (b | uint32_t{r} << 16)), addHigh = __builtin_bit_cast(U16x16, U32x8{} + g);
  int i = 0;
  for (; i + 8 <= n; i += 8) {
    U16x16 v;
    std::memcpy(&v, row + i, sizeof v);
    const U16x16 done = ((((v & 0xff) * weight + 128) >> 8) + addLow) | (((((v >> 8) * weight + 128) >> 8) + addHigh) << 8);
    std::memcpy(row + i, &done, sizeof done);
  }
  return i;
}

[[gnu::target("avx2")]] int BlendEight(uint32_t* __restrict out, const uint32_t* __restrict in, int n) {
  int i = 0;
  for (; i + 8 <= n; i += 8) {
    U32x8 src, dst;
    std::memcpy(&src, in + i, sizeof src);
    std::memcpy(&dst, out + i, sizeof dst);
    const U32x8 alpha = src >> 24, weights = alpha + (alpha >> 7);
    const U16x16 s = __builtin_bit_cast(U16x16, src), d = __builtin_bit_cast(U16x16, dst);
    const U16x16 w = __builtin_bit_cast(U16x16, weights | (weights << 16)), iw = 256 - w;
    const U16x16 done = (((s & 0xff) * w + (d & 0xff) * iw) >> 8) | ((((s >> 8) * w + (d >> 8) * iw) >> 8) << 8);
    std::memcpy(out + i, &done, sizeof done);
  }
  return i;
}
#endif

// A row of pixels under a colour whose alpha is below 255: the premultiplied colour plus each
// pixel scaled by 1 − alpha.
void FillRow(uint32_t* row, int n, Tint c) {
  const uint32_t ia = 255 - c.a, r = Mul255(c.r, c.a), g = Mul255(c.g, c.a), b = Mul255(c.b, c.a);
  int i = 0;
#ifdef SUMMIT_ROW_VECTORS
  const uint16_t lb = static_cast<uint16_t>(b), lr = static_cast<uint16_t>(r), lg = static_cast<uint16_t>(g);
  const U16x8 addLow = {lb, lr, lb, lr, lb, lr, lb, lr}, addHigh = {lg, 0, lg, 0, lg, 0, lg, 0};
  const uint16_t weight = static_cast<uint16_t>(ia);
#ifdef SUMMIT_WIDE_ROWS
  if (n >= 8 && Wide()) i = FillEight(row, n, weight, lb, lr, lg);
#endif
  for (; i + 4 <= n; i += 4) {
    const U16x8 v = Lanes(Load(row + i));
    Store(row + i, Pixels((((v & 0xff) * weight + 128) >> 8) + addLow, (((v >> 8) * weight + 128) >> 8) + addHigh));
  }
#endif
  const uint32_t addEven = (r << 16) | b, addOdd = g << 8;
  for (; i < n; ++i) {
    const uint32_t d = row[i];
    const uint32_t even = ((((d & kMask) * ia + 0x00800080) >> 8) & kMask) + addEven;
    const uint32_t odd = (((((d >> 8) & kMask) * ia + 0x00800080)) & ~kMask) + addOdd;
    row[i] = even | odd;
  }
}

// Texels over a row of pixels, blended by their alpha: the branches of Blend folded into one
// formula (alpha 0 keeps the pixel, 255 takes the texel).
void BlendRow(uint32_t* __restrict out, const uint32_t* __restrict in, int n) {
  int i = 0;
#ifdef SUMMIT_WIDE_ROWS
  if (n >= 8 && Wide()) i = BlendEight(out, in, n);
#endif
#ifdef SUMMIT_ROW_VECTORS
  for (; i + 4 <= n; i += 4) {
    const U32x4 src = Load(in + i);
    const U16x8 s = Lanes(src);
    Store(out + i, Over(s & 0xff, s >> 8, src >> 24, Load(out + i)));
  }
#endif
  for (; i < n; ++i) {
    const uint32_t src = in[i], dst = out[i];
    const uint32_t a = src >> 24, w = a + (a >> 7), iw = 256 - w;
    const uint32_t rb = (((src & kMask) * w + (dst & kMask) * iw) >> 8) & kMask;
    const uint32_t g = (((src & 0xff00) * w + (dst & 0xff00) * iw) >> 8) & 0xff00;
    out[i] = rb | g;
  }
}

// The same, each texel tinted first.
void TintRow(uint32_t* __restrict out, const uint32_t* __restrict in, int n, Tint t) {
  int i = 0;
#ifdef SUMMIT_ROW_VECTORS
  const U16x8 tintLow = {t.b, t.r, t.b, t.r, t.b, t.r, t.b, t.r}, tintHigh = {t.g, t.a, t.g, t.a, t.g, t.a, t.g, t.a};
  for (; i + 4 <= n; i += 4) {
    const U16x8 s = Lanes(Load(in + i));
    const U16x8 low = Mul255(s & 0xff, tintLow), high = Mul255(s >> 8, tintHigh);
    Store(out + i, Over(low, high, std::bit_cast<U32x4>(high) >> 16, Load(out + i)));
  }
#endif
  for (; i < n; ++i) {
    const uint32_t src = in[i], dst = out[i];
    const uint32_t a = Mul255(src >> 24, t.a), w = a + (a >> 7), iw = 256 - w;
    const uint32_t r = Mul255((src >> 16) & 0xff, t.r), g = Mul255((src >> 8) & 0xff, t.g), b = Mul255(src & 0xff, t.b);
    const uint32_t rb = ((((r << 16) | b) * w + (dst & kMask) * iw) >> 8) & kMask;
    const uint32_t gg = (((g << 8) * w + (dst & 0xff00) * iw) >> 8) & 0xff00;
    out[i] = rb | gg;
  }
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
    } else {
      FillRow(row + s.x0, s.x1 - s.x0, c);
    }
  }
}

std::vector<Run> SolidRuns(const uint32_t* pixels, int width, int height) {
  std::vector<Run> runs(static_cast<size_t>(std::max(height, 0)));
  for (int y = 0; y < height; ++y) {
    const uint32_t* row = pixels + static_cast<size_t>(y) * width;
    Run& best = runs[static_cast<size_t>(y)];
    best.first = 0, best.last = width;
    while (best.first < width && row[best.first] >> 24 == 0) ++best.first;
    while (best.last > best.first && row[best.last - 1] >> 24 == 0) --best.last;
    for (int x = best.first; x < best.last;) {
      if (row[x] >> 24 != 255) {
        ++x;
        continue;
      }
      const int from = x;
      while (x < width && row[x] >> 24 == 255) ++x;
      if (x - from > best.to - best.from) best.from = from, best.to = x;
    }
  }
  return runs;
}

namespace {

// Texels [0, n) over the pixels `out`: the part [from, to) copied as it is (its texels are
// opaque and untinted), the rest blended.
void CompositeRow(uint32_t* out, const uint32_t* in, int n, int from, int to, Tint tint, bool tinted) {
  if (tinted) return TintRow(out, in, n, tint);
  BlendRow(out, in, from);
  // The top byte of a target pixel is never read.
  if (to > from) std::memcpy(out + from, in + from, static_cast<size_t>(to - from) * 4);
  BlendRow(out + to, in + to, n - to);
}

// Bilinear filtering of a source rectangle over dw × dh pixels: texel centres in 16.16 fixed
// point, kept inside the rectangle.
class Bilinear {
 public:
  Bilinear(const Source& src, int sx0, int sy0, int sx1, int sy1, int dw, int dh)
      : src_(src), sx0_(sx0), sy0_(sy0), sx1_(sx1), sy1_(sy1), sw_(sx1 - sx0), sh_(sy1 - sy0),
        stepX_((static_cast<int64_t>(sw_) << 16) / dw), stepY_((static_cast<int64_t>(sh_) << 16) / dh) {}

  // The pixel columns i0..i1 of the dw, counted from the right when mirrored.
  void Columns(int i0, int i1, int dw, bool flipX) {
    const size_t n = static_cast<size_t>(std::max(i1 - i0, 0));
    cx0_.resize(n), cx1_.resize(n), wx_.resize(n);
    for (size_t k = 0; k < n; ++k) {
      const int i = i0 + static_cast<int>(k);
      const int64_t u = static_cast<int64_t>(flipX ? dw - 1 - i : i) * stepX_ + stepX_ / 2 - 32768;
      const int64_t clamped = std::clamp<int64_t>(u, 0, static_cast<int64_t>(sw_ - 1) << 16);
      cx0_[k] = sx0_ + static_cast<int>(clamped >> 16);
      cx1_[k] = std::min(cx0_[k] + 1, sx1_ - 1);
      wx_[k] = static_cast<uint32_t>((clamped >> 8) & 0xff);
    }
  }

  // The texels of pixel row j for the columns chosen.
  void Row(int j, uint32_t* out) const {
    const int64_t v = static_cast<int64_t>(j) * stepY_ + stepY_ / 2 - 32768;
    const int64_t clamped = std::clamp<int64_t>(v, 0, static_cast<int64_t>(sh_ - 1) << 16);
    const int r0 = sy0_ + static_cast<int>(clamped >> 16), r1 = std::min(r0 + 1, sy1_ - 1);
    const uint32_t wy = static_cast<uint32_t>((clamped >> 8) & 0xff);
    const uint32_t* a = src_.pixels + static_cast<size_t>(r0) * src_.width;
    const uint32_t* b = src_.pixels + static_cast<size_t>(r1) * src_.width;
    size_t k = 0;
#ifdef SUMMIT_ROW_VECTORS
    // Four pixels at a time: their texels fetched one by one, mixed in the row kernels' lanes.
    const U16x8 down = Spread(U32x4{} + wy);
    for (; k + 4 <= cx0_.size(); k += 4) {
      const int* l = &cx0_[k];
      const int* r = &cx1_[k];
      const U16x8 across = Spread(Load(&wx_[k]));
      const U32x4 top = Lerp(U32x4{a[l[0]], a[l[1]], a[l[2]], a[l[3]]}, U32x4{a[r[0]], a[r[1]], a[r[2]], a[r[3]]}, across);
      const U32x4 bottom = Lerp(U32x4{b[l[0]], b[l[1]], b[l[2]], b[l[3]]}, U32x4{b[r[0]], b[r[1]], b[r[2]], b[r[3]]}, across);
      Store(out + k, Lerp(top, bottom, down));
    }
#endif
    for (; k < cx0_.size(); ++k) {
      out[k] = Lerp(Lerp(a[cx0_[k]], a[cx1_[k]], wx_[k]), Lerp(b[cx0_[k]], b[cx1_[k]], wx_[k]), wy);
    }
  }

 private:
  const Source& src_;
  int sx0_, sy0_, sx1_, sy1_, sw_, sh_;
  int64_t stepX_, stepY_;
  std::vector<int> cx0_, cx1_;
  std::vector<uint32_t> wx_;
};

}  // namespace

void Draw(const Target& target, const Clip& clip, const Source& src, int sx0, int sy0, int sx1, int sy1, int dx0, int dy0,
          int dx1, int dy1, bool flipX, bool flipY, Tint tint, bool opaque) {
  sx0 = std::clamp(sx0, 0, src.width), sx1 = std::clamp(sx1, 0, src.width);
  sy0 = std::clamp(sy0, 0, src.height), sy1 = std::clamp(sy1, 0, src.height);
  if (sx1 <= sx0 || sy1 <= sy0 || dx1 <= dx0 || dy1 <= dy0 || tint.a == 0) return;
  Span s;
  if (!Limit(target, clip, dx0, dy0, dx1, dy1, s)) return;
  const bool tinted = !tint.Plain();
  const int sw = sx1 - sx0, sh = sy1 - sy0, dw = dx1 - dx0, dh = dy1 - dy0, n = s.x1 - s.x0;
  // The pixel row j of the dw × dh drawn into target row y (mirrored when flipped).
  auto rowOf = [&](int y) { return flipY ? dh - 1 - (y - dy0) : y - dy0; };
  thread_local std::vector<uint32_t> texels;  // a row of them
  if (texels.size() < static_cast<size_t>(n)) texels.resize(static_cast<size_t>(n));
  const bool copied = sw == dw && sh == dh;
  Bilinear filter(src, sx0, sy0, sx1, sy1, dw, dh);
  if (!copied) filter.Columns(s.x0 - dx0, s.x1 - dx0, dw, flipX);
  for (int y = s.y0; y < s.y1; ++y) {
    uint32_t* out = target.pixels + static_cast<size_t>(y) * target.pitch + s.x0;
    const int j = rowOf(y);
    if (!copied) {
      filter.Row(j, texels.data());
      CompositeRow(out, texels.data(), n, 0, opaque ? n : 0, tint, tinted);
      continue;
    }
    const int sy = sy0 + j;
    const uint32_t* in = src.pixels + static_cast<size_t>(sy) * src.width + sx0 + (s.x0 - dx0);
    if (flipX) {
      const uint32_t* row = src.pixels + static_cast<size_t>(sy) * src.width + sx0;
      for (int k = 0; k < n; ++k) texels[static_cast<size_t>(k)] = row[dw - 1 - (s.x0 - dx0 + k)];
      in = texels.data();
    }
    // Of the n pixels from s.x0: [first, last) drawn, [from, to) of them copied as it is.
    int first = 0, last = n, from = 0, to = 0;
    if (opaque) {
      to = n;
    } else if (src.solid && !flipX) {
      const Run run = src.solid[sy];
      const int shift = sx0 + (s.x0 - dx0);
      first = std::clamp(run.first - shift, 0, n);
      last = std::clamp(run.last - shift, first, n);
      from = std::clamp(run.from - shift, first, last);
      to = std::clamp(run.to - shift, from, last);
    }
    CompositeRow(out + first, in + first, last - first, from - first, to - first, tint, tinted);
  }
}

void Resample(const Source& src, int sx0, int sy0, int sx1, int sy1, int width, int height, Tint tint, uint32_t* out, int pitch) {
  sx0 = std::clamp(sx0, 0, src.width), sx1 = std::clamp(sx1, 0, src.width);
  sy0 = std::clamp(sy0, 0, src.height), sy1 = std::clamp(sy1, 0, src.height);
  if (sx1 <= sx0 || sy1 <= sy0 || width <= 0 || height <= 0) return;
  Bilinear filter(src, sx0, sy0, sx1, sy1, width, height);
  filter.Columns(0, width, width, false);
  const bool tinted = !tint.Plain();
  for (int j = 0; j < height; ++j) {
    uint32_t* row = out + static_cast<size_t>(j) * pitch;
    filter.Row(j, row);
    for (int i = 0; tinted && i < width; ++i) row[i] = Tinted(row[i], tint);
  }
}

namespace {

// The bilinear texel at the centre of pixel x of a row whose mapping starts at (rowU, rowV).
inline uint32_t TexelAt(const Source& src, const Mapping& m, float rowU, float rowV, int x, float sx0, float sy0, float sx1, float sy1) {
  const float px = static_cast<float>(x) + 0.5f;
  // Texel centres sit at half coordinates; the four neighbours are kept inside the rectangle.
  const float u = std::clamp(rowU + m.dxU * px - 0.5f, sx0, sx1 - 1.001f);
  const float v = std::clamp(rowV + m.dxV * px - 0.5f, sy0, sy1 - 1.001f);
  const int iu = static_cast<int>(u), iv = static_cast<int>(v);
  const uint32_t wu = static_cast<uint32_t>((u - static_cast<float>(iu)) * 256), wv = static_cast<uint32_t>((v - static_cast<float>(iv)) * 256);
  const uint32_t* r0 = src.pixels + static_cast<size_t>(iv) * src.width + iu;
  const uint32_t* r1 = iv + 1 < src.height ? r0 + src.width : r0;
  const int right = iu + 1 < src.width ? 1 : 0;
  return Lerp(Lerp(r0[0], r0[right], wu), Lerp(r1[0], r1[right], wu), wv);
}

// The same for the pixels [xa, xb) of a row, their coordinates four at a time.
void TexelRow(const Source& src, const Mapping& m, float rowU, float rowV, int xa, int xb, float sx0, float sy0, float sx1, float sy1,
              uint32_t* out) {
  int x = xa;
#ifdef SUMMIT_ROW_VECTORS
  using F32x4 = float __attribute__((vector_size(16)));
  using I32x4 = int32_t __attribute__((vector_size(16)));
  // std::clamp, lane by lane.
  auto clamp = [](F32x4 v, float lo, float hi) { return v < lo ? F32x4{} + lo : hi < v ? F32x4{} + hi : v; };
  const int w = src.width, h = src.height;
  for (; x + 4 <= xb; x += 4) {
    const F32x4 px = __builtin_convertvector(I32x4{x, x + 1, x + 2, x + 3}, F32x4) + 0.5f;
    const F32x4 u = clamp(rowU + m.dxU * px - 0.5f, sx0, sx1 - 1.001f), v = clamp(rowV + m.dxV * px - 0.5f, sy0, sy1 - 1.001f);
    const I32x4 iu = __builtin_convertvector(u, I32x4), iv = __builtin_convertvector(v, I32x4);
    const I32x4 wu = __builtin_convertvector((u - __builtin_convertvector(iu, F32x4)) * 256.0f, I32x4);
    const I32x4 wv = __builtin_convertvector((v - __builtin_convertvector(iv, F32x4)) * 256.0f, I32x4);
    U32x4 t00, t01, t10, t11;  // the four neighbours of each of the four pixels
    for (int k = 0; k < 4; ++k) {
      const uint32_t* r0 = src.pixels + static_cast<size_t>(iv[k]) * w + iu[k];
      const uint32_t* r1 = iv[k] + 1 < h ? r0 + w : r0;
      const int right = iu[k] + 1 < w ? 1 : 0;
      t00[k] = r0[0], t01[k] = r0[right], t10[k] = r1[0], t11[k] = r1[right];
    }
    const U16x8 across = Spread(std::bit_cast<U32x4>(wu));
    Store(out + (x - xa), Lerp(Lerp(t00, t01, across), Lerp(t10, t11, across), Spread(std::bit_cast<U32x4>(wv))));
  }
#endif
  for (; x < xb; ++x) out[x - xa] = TexelAt(src, m, rowU, rowV, x, sx0, sy0, sx1, sy1);
}

}  // namespace

void DrawMapped(const Target& target, const Clip& clip, const Source* src, const Mapping& m, float sx0, float sy0, float sx1,
                float sy1, int bx0, int by0, int bx1, int by1, Tint tint) {
  Span s;
  if (tint.a == 0 || !Limit(target, clip, bx0, by0, bx1, by1, s)) return;
  const bool tinted = !tint.Plain();
  // Without a source every texel is the tint, its alpha the tint's.
  const uint32_t solid = (uint32_t{tint.a} << 24) | (uint32_t{tint.r} << 16) | (uint32_t{tint.g} << 8) | tint.b;
  thread_local std::vector<uint32_t> texels;  // a row of them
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
    if (xb <= xa) continue;
    const size_t n = static_cast<size_t>(xb - xa);
    if (texels.size() < n) texels.resize(n);
    if (src) {
      TexelRow(*src, m, rowU, rowV, xa, xb, sx0, sy0, sx1, sy1, texels.data());
    } else {
      std::fill(texels.begin(), texels.begin() + static_cast<std::ptrdiff_t>(n), solid);
    }
    uint32_t* out = target.pixels + static_cast<size_t>(y) * target.pitch + xa;
    if (tinted && src) {
      TintRow(out, texels.data(), xb - xa, tint);
    } else {
      BlendRow(out, texels.data(), xb - xa);
    }
  }
}

}  // namespace engine::blit
