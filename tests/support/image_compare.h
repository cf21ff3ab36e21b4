#pragma once

#include <cstdlib>

#include "engine/image.h"

namespace testing_art {

// The share of pixels whose colour differs clearly between two pictures of one size.
inline double DifferentShare(const engine::Image& a, const engine::Image& b) {
  size_t different = 0;
  const size_t pixels = static_cast<size_t>(a.width) * a.height;
  for (size_t i = 0; i < pixels; ++i) {
    int d = 0;
    for (int c = 0; c < 3; ++c) d += std::abs(int(a.rgba[i * 4 + c]) - int(b.rgba[i * 4 + c]));
    if (d > 60) ++different;
  }
  return static_cast<double>(different) / static_cast<double>(pixels);
}

}  // namespace testing_art
