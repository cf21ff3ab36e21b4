#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <vector>

#include "engine/software_blit.h"

// The blitter composites whole rows, four pixels at a time, and draws pictures it has resampled
// ahead; every pixel must still be the one a plain loop over the pixels gives: the texel at the
// pixel's centre in 16.16 fixed point, filtered bilinearly within the source rectangle, tinted,
// then blended by its alpha.

namespace {

namespace blit = engine::blit;

uint32_t Byte(uint32_t p, int shift) { return (p >> shift) & 0xff; }
// x · y / 255, rounded.
uint32_t Times(uint32_t x, uint32_t y) { return (2 * x * y + 255) / 510; }
uint32_t Mix(uint32_t a, uint32_t b, uint32_t w) {
  uint32_t out = 0;
  for (int s = 0; s < 32; s += 8) out |= ((Byte(a, s) * (256 - w) + Byte(b, s) * w) >> 8) << s;
  return out;
}

struct Rect {
  int x, y, w, h;
};

// A 13 × 11 picture like an icon: an opaque middle, a soft edge, transparent corners, colours
// changing from texel to texel.
struct Picture {
  static constexpr int kColumns = 13, kRows = 11;
  std::vector<uint32_t> pixels;
  std::vector<blit::Run> solid;
  Picture() {
    for (int y = 0; y < kRows; ++y) {
      for (int x = 0; x < kColumns; ++x) {
        const int d = std::max(std::abs(2 * x - kColumns + 1) - 6, 0) + std::max(std::abs(2 * y - kRows + 1) - 4, 0);
        const uint32_t a = d == 0 ? 255 : d > 9 ? 0 : 255 - 26 * d;
        pixels.push_back((a << 24) | ((x * 19) << 16) | ((y * 23) << 8) | ((x * y * 3) & 0xff));
      }
    }
    solid = blit::SolidRuns(pixels.data(), kColumns, kRows);
  }
  blit::Source Source() const { return {pixels.data(), kColumns, kRows, solid.data()}; }
  uint32_t At(int x, int y) const { return pixels[static_cast<size_t>(y) * kColumns + x]; }
};

// The texel for pixel (i, j) of the part `src` drawn over dw × dh pixels, as a plain loop finds it.
uint32_t TexelFor(const Picture& p, Rect src, int dw, int dh, int i, int j) {
  if (src.w == dw && src.h == dh) return p.At(src.x + i, src.y + j);
  auto axis = [](int size, int out, int k, int& first, int& second, uint32_t& weight) {
    const int64_t step = (int64_t{size} << 16) / out;
    const int64_t at = std::clamp<int64_t>(k * step + step / 2 - 32768, 0, int64_t{size - 1} << 16);
    first = static_cast<int>(at >> 16);
    second = std::min(first + 1, size - 1);
    weight = static_cast<uint32_t>((at >> 8) & 0xff);
  };
  int x0, x1, y0, y1;
  uint32_t wx, wy;
  axis(src.w, dw, i, x0, x1, wx);
  axis(src.h, dh, j, y0, y1, wy);
  auto texel = [&](int x, int y) { return p.At(src.x + x, src.y + y); };
  return Mix(Mix(texel(x0, y0), texel(x1, y0), wx), Mix(texel(x0, y1), texel(x1, y1), wx), wy);
}

uint32_t Over(uint32_t dst, uint32_t texel, blit::Tint t) {
  const uint32_t a = Times(Byte(texel, 24), t.a), w = a + (a >> 7);
  const uint32_t tint[3] = {t.b, t.g, t.r};
  uint32_t out = 0;
  for (int c = 0; c < 3; ++c) out |= ((Times(Byte(texel, 8 * c), tint[c]) * w + Byte(dst, 8 * c) * (256 - w)) >> 8) << (8 * c);
  return out;
}

constexpr int kWidth = 40, kHeight = 24;  // the target's pixels

std::vector<uint32_t> Background() {
  std::vector<uint32_t> pixels(kWidth * kHeight);
  for (size_t i = 0; i < pixels.size(); ++i) pixels[i] = static_cast<uint32_t>(i * 2654435761u) & 0xffffff;
  return pixels;
}

struct Case {
  Rect src;
  Rect dst;
  bool flipX, flipY;
  blit::Tint tint;
  blit::Clip clip;
};

// A picture drawn at a size not its own: about three quarters (as a 4:3 screen draws the
// boosters' icons), two thirds, and larger; widths that leave one to three pixels after the rows'
// groups of four; mirrored, tinted, faded, clipped and partly off the target.
const Case kCases[] = {
    {{0, 0, 13, 11}, {3, 2, 13, 11}, false, false, {}, {0, 0, kWidth, kHeight}},
    {{0, 0, 13, 11}, {3, 2, 10, 8}, false, false, {}, {0, 0, kWidth, kHeight}},
    {{0, 0, 13, 11}, {5, 1, 9, 8}, false, false, {}, {0, 0, kWidth, kHeight}},
    {{0, 0, 13, 11}, {1, 3, 31, 19}, false, false, {}, {0, 0, kWidth, kHeight}},
    {{0, 0, 13, 11}, {2, 2, 17, 15}, true, false, {}, {0, 0, kWidth, kHeight}},
    {{0, 0, 13, 11}, {2, 2, 17, 15}, false, true, {}, {0, 0, kWidth, kHeight}},
    {{0, 0, 13, 11}, {4, 1, 10, 8}, false, false, {230, 200, 255, 255}, {0, 0, kWidth, kHeight}},
    {{0, 0, 13, 11}, {4, 1, 13, 11}, true, false, {255, 255, 255, 140}, {0, 0, kWidth, kHeight}},
    {{0, 0, 13, 11}, {6, 3, 21, 13}, true, true, {90, 255, 180, 200}, {0, 0, kWidth, kHeight}},
    {{3, 2, 7, 6}, {-3, 5, 11, 9}, false, false, {}, {0, 0, kWidth, kHeight}},
    {{3, 2, 7, 6}, {30, 16, 15, 14}, false, false, {255, 128, 64, 255}, {0, 0, kWidth, kHeight}},
    {{0, 0, 13, 11}, {1, 1, 29, 21}, false, false, {}, {7, 5, 22, 17}},
    {{0, 0, 13, 11}, {1, 1, 29, 21}, true, false, {200, 200, 200, 250}, {7, 5, 22, 17}},
};

std::vector<uint32_t> Expected(const Picture& p, const Case& c) {
  std::vector<uint32_t> pixels = Background();
  for (int y = std::max({c.dst.y, c.clip.y0, 0}); y < std::min({c.dst.y + c.dst.h, c.clip.y1, kHeight}); ++y) {
    for (int x = std::max({c.dst.x, c.clip.x0, 0}); x < std::min({c.dst.x + c.dst.w, c.clip.x1, kWidth}); ++x) {
      const int i = c.flipX ? c.dst.x + c.dst.w - 1 - x : x - c.dst.x, j = c.flipY ? c.dst.y + c.dst.h - 1 - y : y - c.dst.y;
      uint32_t& out = pixels[static_cast<size_t>(y) * kWidth + x];
      out = Over(out, TexelFor(p, c.src, c.dst.w, c.dst.h, i, j), c.tint);
    }
  }
  return pixels;
}

// Only the colour bytes of a target pixel are shown.
std::vector<uint32_t> Colours(std::vector<uint32_t> pixels) {
  for (auto& p : pixels) p &= 0xffffff;
  return pixels;
}

void DrawCase(const blit::Source& source, Rect src, const Case& c, blit::Tint tint, std::vector<uint32_t>& pixels) {
  blit::Draw(blit::Target{pixels.data(), kWidth, kWidth, kHeight}, c.clip, source, src.x, src.y, src.x + src.w, src.y + src.h, c.dst.x,
             c.dst.y, c.dst.x + c.dst.w, c.dst.y + c.dst.h, c.flipX, c.flipY, tint, false);
}

TEST(SoftwareBlit, DrawnPicturesMatchAPlainLoopOverThePixels) {
  const Picture picture;
  for (const Case& c : kCases) {
    std::vector<uint32_t> pixels = Background();
    DrawCase(picture.Source(), c.src, c, c.tint, pixels);
    EXPECT_EQ(Colours(pixels), Expected(picture, c)) << c.src.w << "x" << c.src.h << " at " << c.dst.w << "x" << c.dst.h;
  }
}

// What a picture drawn again and again at one size and tint becomes: resampled and tinted once,
// then copied pixel for pixel.
TEST(SoftwareBlit, PicturesResampledAheadDrawTheSamePixels) {
  const Picture picture;
  for (const Case& c : kCases) {
    std::vector<uint32_t> ready(static_cast<size_t>(c.dst.w) * c.dst.h);
    blit::Resample(picture.Source(), c.src.x, c.src.y, c.src.x + c.src.w, c.src.y + c.src.h, c.dst.w, c.dst.h, c.tint, ready.data(),
                   c.dst.w);
    const std::vector<blit::Run> solid = blit::SolidRuns(ready.data(), c.dst.w, c.dst.h);
    std::vector<uint32_t> pixels = Background();
    DrawCase(blit::Source{ready.data(), c.dst.w, c.dst.h, solid.data()}, Rect{0, 0, c.dst.w, c.dst.h}, c, blit::Tint{}, pixels);
    EXPECT_EQ(Colours(pixels), Expected(picture, c)) << c.src.w << "x" << c.src.h << " at " << c.dst.w << "x" << c.dst.h;
  }
}

TEST(SoftwareBlit, FilledRectanglesMatchAPlainLoopOverThePixels) {
  for (const blit::Tint colour : {blit::Tint{10, 200, 90, 255}, blit::Tint{250, 40, 128, 1}, blit::Tint{0, 0, 0, 128},
                                  blit::Tint{255, 255, 255, 77}}) {
    for (int width : {1, 3, 4, 5, 7, 38}) {
      std::vector<uint32_t> pixels = Background(), expected = Background();
      blit::Fill(blit::Target{pixels.data(), kWidth, kWidth, kHeight}, blit::Clip{0, 0, kWidth, kHeight}, 1, 2, 1 + width, 9, colour);
      for (int y = 2; y < 9; ++y) {
        for (int x = 1; x < 1 + width; ++x) {
          uint32_t& out = expected[static_cast<size_t>(y) * kWidth + x], was = out;
          const uint32_t channel[3] = {colour.b, colour.g, colour.r};
          out = 0;
          for (int k = 0; k < 3; ++k) {
            const uint32_t kept = colour.a == 255 ? 0 : (Byte(was, 8 * k) * (255u - colour.a) + 128) >> 8;
            out |= (Times(channel[k], colour.a) + kept) << (8 * k);
          }
        }
      }
      EXPECT_EQ(Colours(pixels), expected) << width << " pixels under alpha " << int{colour.a};
    }
  }
}


// A turned quad, pixel by pixel: every pixel whose centre maps inside the source rectangle takes
// the bilinear texel there (its four neighbours kept inside the picture), tinted and blended.
std::vector<uint32_t> ExpectedTurned(const Picture* p, const blit::Mapping& m, Rect src, blit::Clip clip, blit::Tint tint) {
  std::vector<uint32_t> pixels = Background();
  const float sx0 = static_cast<float>(src.x), sy0 = static_cast<float>(src.y);
  const float sx1 = static_cast<float>(src.x + src.w), sy1 = static_cast<float>(src.y + src.h);
  for (int y = clip.y0; y < clip.y1; ++y) {
    const float py = static_cast<float>(y) + 0.5f, rowU = m.baseU + m.dyU * py, rowV = m.baseV + m.dyV * py;
    for (int x = clip.x0; x < clip.x1; ++x) {
      const float px = static_cast<float>(x) + 0.5f, u = rowU + m.dxU * px, v = rowV + m.dxV * px;
      if (u < sx0 || u >= sx1 || v < sy0 || v >= sy1) continue;
      uint32_t texel = 0xff000000 | (uint32_t{tint.r} << 16) | (uint32_t{tint.g} << 8) | tint.b;
      blit::Tint applied{255, 255, 255, tint.a};
      if (p) {
        const float cu = std::clamp(u - 0.5f, sx0, sx1 - 1.001f), cv = std::clamp(v - 0.5f, sy0, sy1 - 1.001f);
        const int iu = static_cast<int>(cu), iv = static_cast<int>(cv);
        const uint32_t wu = static_cast<uint32_t>((cu - static_cast<float>(iu)) * 256), wv = static_cast<uint32_t>((cv - static_cast<float>(iv)) * 256);
        const int iu1 = std::min(iu + 1, Picture::kColumns - 1), iv1 = std::min(iv + 1, Picture::kRows - 1);
        texel = Mix(Mix(p->At(iu, iv), p->At(iu1, iv), wu), Mix(p->At(iu, iv1), p->At(iu1, iv1), wu), wv);
        applied = tint;
      }
      uint32_t& out = pixels[static_cast<size_t>(y) * kWidth + x];
      out = Over(out, texel, applied);
    }
  }
  return pixels;
}

TEST(SoftwareBlit, TurnedQuadsMatchAPlainLoopOverThePixels) {
  const Picture picture;
  // About a fifth of a turn and three quarters of the size, a quarter turn mirrored, and a slight
  // tilt at twice the size; whole, partly off the target and clipped; plain, tinted, faded, and
  // filled with the tint alone.
  struct Turned {
    blit::Mapping map;
    Rect src;
    blit::Clip clip;
    blit::Tint tint;
    bool filled;
  };
  const blit::Mapping fifth{-9.3f, 1.1f, 0.37f, 3.2f, -0.37f, 1.1f}, quarter{-2.1f, 0.0f, 0.9f, 30.4f, -0.9f, 0.0f};
  const blit::Mapping tilt{-1.7f, 0.49f, -0.061f, -2.3f, 0.061f, 0.49f};
  const blit::Clip whole{0, 0, kWidth, kHeight};
  for (const Turned& c : {Turned{fifth, {0, 0, 13, 11}, whole, {}, false}, Turned{quarter, {0, 0, 13, 11}, whole, {}, false},
                          Turned{tilt, {0, 0, 13, 11}, whole, {}, false}, Turned{tilt, {2, 1, 9, 8}, whole, {}, false},
                          Turned{fifth, {0, 0, 13, 11}, whole, {230, 120, 255, 255}, false},
                          Turned{tilt, {0, 0, 13, 11}, {5, 3, 21, 19}, {255, 255, 255, 140}, false},
                          Turned{fifth, {0, 0, 13, 11}, whole, {40, 200, 90, 170}, true}, Turned{tilt, {0, 0, 13, 11}, whole, {9, 9, 9, 255}, true}}) {
    std::vector<uint32_t> pixels = Background();
    const blit::Source source = picture.Source();
    blit::DrawMapped(blit::Target{pixels.data(), kWidth, kWidth, kHeight}, c.clip, c.filled ? nullptr : &source, c.map,
                     static_cast<float>(c.src.x), static_cast<float>(c.src.y), static_cast<float>(c.src.x + c.src.w),
                     static_cast<float>(c.src.y + c.src.h), -5, -5, kWidth + 5, kHeight + 5, c.tint);
    EXPECT_EQ(Colours(pixels), ExpectedTurned(c.filled ? nullptr : &picture, c.map, c.src, c.clip, c.tint))
        << "mapping " << c.map.baseU << ", " << c.map.dxU << ", tint alpha " << int{c.tint.a} << (c.filled ? ", filled" : "");
  }
}

}  // namespace
