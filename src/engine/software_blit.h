#pragma once

#include <cstdint>
#include <limits>
#include <vector>

namespace engine::blit {

// 32-bit pixels 0x??RRGGBB, rows `pitch` pixels apart.
struct Target {
  uint32_t* pixels = nullptr;
  int pitch = 0;
  int width = 0, height = 0;
};

// A clip rectangle, half open: [x0, x1) × [y0, y1).
struct Clip {
  int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
};

// A row of texels: [from, to) is its longest run of wholly opaque ones, copied without blending,
// and those outside [first, last) are wholly transparent, left out.
struct Run {
  int from = 0, to = 0;
  int first = 0, last = std::numeric_limits<int>::max();
};

// Straight-alpha 0xAARRGGBB pixels.
struct Source {
  const uint32_t* pixels = nullptr;
  int width = 0, height = 0;
  const Run* solid = nullptr;  // one per row, when known
};

// Each row's longest run of texels of alpha 255, and where its texels of alpha above 0 begin and end.
std::vector<Run> SolidRuns(const uint32_t* pixels, int width, int height);

struct Tint {
  uint8_t r = 255, g = 255, b = 255, a = 255;
  bool Plain() const { return r == 255 && g == 255 && b == 255 && a == 255; }
};

// Blends a rectangle of one colour over [x0, x1) × [y0, y1).
void Fill(const Target& target, const Clip& clip, int x0, int y0, int x1, int y1, Tint color);

// Draws the source rectangle [sx0, sx1) × [sy0, sy1) (texels) over the pixels [dx0, dx1) ×
// [dy0, dy1): copied when the sizes match, filtered bilinearly (within the source rectangle, so
// that the parts of a sliced picture do not bleed into each other) when they do not; tinted by
// `tint` and blended by the texels' alpha. `opaque` says the source rectangle has no
// transparent texel, so an untinted copy needs no blending. Rows are composited whole: a row's
// opaque run is copied, the rest blended in loops the compiler vectorizes.
void Draw(const Target& target, const Clip& clip, const Source& source, int sx0, int sy0, int sx1, int sy1, int dx0, int dy0,
          int dx1, int dy1, bool flipX, bool flipY, Tint tint, bool opaque);

// The texels Draw would filter from the source rectangle for `width` × `height` pixels, row after
// row into `out` (rows `pitch` texels apart), tinted: drawing them pixel for pixel, untinted,
// gives the same picture.
void Resample(const Source& source, int sx0, int sy0, int sx1, int sy1, int width, int height, Tint tint, uint32_t* out, int pitch);

// Texel coordinates as an affine function of the pixel: t = base + dx · x + dy · y.
struct Mapping {
  float baseU, dxU, dyU;
  float baseV, dxV, dyV;
};

// Draws a quad turned any way: every pixel whose centre maps inside the source rectangle
// [sx0, sx1) × [sy0, sy1) takes the bilinear texel there, tinted and blended. With no source the
// quad is filled with the tint.
void DrawMapped(const Target& target, const Clip& clip, const Source* source, const Mapping& map, float sx0, float sy0,
                float sx1, float sy1, int boundsX0, int boundsY0, int boundsX1, int boundsY1, Tint tint);

}  // namespace engine::blit
