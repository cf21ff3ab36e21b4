#include "engine/image.h"

#include <algorithm>
#include <cstring>

namespace engine {

namespace {
// Two 8-bit channels per 32-bit lane pair: a + (b − a)·w / 256 for all four channels at once.
inline uint32_t Lerp(uint32_t a, uint32_t b, uint32_t w) {
  constexpr uint32_t kMask = 0x00ff00ff;
  const uint32_t iw = 256 - w;
  const uint32_t even = (((a & kMask) * iw + (b & kMask) * w) >> 8) & kMask;
  const uint32_t odd = ((((a >> 8) & kMask) * iw + ((b >> 8) & kMask) * w)) & ~kMask;
  return even | odd;
}
}  // namespace

Image Resize(const Image& src, int width, int height) {
  Image out;
  if (!src.Valid() || width <= 0 || height <= 0) return out;
  out.width = width;
  out.height = height;
  out.border = src.border;
  out.rgba.resize(static_cast<size_t>(width) * height * 4);
  std::vector<uint32_t> pixels(static_cast<size_t>(src.width) * src.height);
  std::memcpy(pixels.data(), src.rgba.data(), pixels.size() * 4);
  // Source columns and weights are the same for every row (fixed point, 8 bits).
  const int64_t stepX = (static_cast<int64_t>(src.width) << 16) / width, stepY = (static_cast<int64_t>(src.height) << 16) / height;
  std::vector<int> x0(static_cast<size_t>(width)), x1(static_cast<size_t>(width));
  std::vector<uint32_t> wx(static_cast<size_t>(width));
  for (int x = 0; x < width; ++x) {
    const int64_t u = std::max<int64_t>(0, x * stepX + stepX / 2 - 32768);
    const size_t i = static_cast<size_t>(x);
    x0[i] = std::min(static_cast<int>(u >> 16), src.width - 1);
    x1[i] = std::min(x0[i] + 1, src.width - 1);
    wx[i] = static_cast<uint32_t>((u >> 8) & 0xff);
  }
  // Across first, into rows of the output's width; then down, where a whole row shares one weight.
  std::vector<uint32_t> across(static_cast<size_t>(width) * src.height);
  for (int y = 0; y < src.height; ++y) {
    const uint32_t* in = &pixels[static_cast<size_t>(y) * src.width];
    uint32_t* to = &across[static_cast<size_t>(y) * width];
    for (int x = 0; x < width; ++x) {
      const size_t i = static_cast<size_t>(x);
      to[x] = Lerp(in[x0[i]], in[x1[i]], wx[i]);
    }
  }
  for (int y = 0; y < height; ++y) {
    const int64_t v = std::max<int64_t>(0, y * stepY + stepY / 2 - 32768);
    const int y0 = std::min(static_cast<int>(v >> 16), src.height - 1), y1 = std::min(y0 + 1, src.height - 1);
    const uint32_t wy = static_cast<uint32_t>((v >> 8) & 0xff);
    const uint32_t* r0 = &across[static_cast<size_t>(y0) * width];
    const uint32_t* r1 = &across[static_cast<size_t>(y1) * width];
    auto* d = reinterpret_cast<uint32_t*>(&out.rgba[static_cast<size_t>(y) * width * 4]);
    for (int x = 0; x < width; ++x) d[x] = Lerp(r0[x], r1[x], wy);
  }
  return out;
}

}  // namespace engine
