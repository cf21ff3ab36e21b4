#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string_view>
#include <vector>

namespace engine {

// A picture in memory: straight-alpha RGBA, 8 bits per channel, rows top to bottom.
struct Image {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgba;
  // Sliced pictures (panels, buttons) keep their corners and stretch their middle; the border is
  // in pixels of the picture and drawn at the sprite's corner radius.
  int border = 0;
  bool Valid() const { return width > 0 && height > 0 && rgba.size() == static_cast<size_t>(width) * height * 4; }
};

// Makes the picture of an art name for an output whose height is `scale` × 1080 pixels, or
// nothing when the name is unknown. Renderers ask once per name and scale.
using ImageProvider = std::function<std::optional<Image>(std::string_view name, float scale)>;

// The picture scaled to a new size, bilinearly.
Image Resize(const Image& image, int width, int height);

// The output scale pictures are made for: the output height / 1080, so that they are drawn
// pixel for pixel.
inline float OutputScale(int outputHeight) {
  const float s = static_cast<float>(outputHeight) / 1080.0f;
  return s < 0.25f ? 0.25f : (s > 3.0f ? 3.0f : s);
}

}  // namespace engine
