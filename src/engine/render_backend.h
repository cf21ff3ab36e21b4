#pragma once

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <SDL_pixels.h>
#include <SDL_rect.h>

#include "engine/software_blit.h"

struct SDL_Texture;

namespace engine {

inline uint8_t ToByte(float v) { return static_cast<uint8_t>(std::clamp(std::lround(v * 255.0f), 0L, 255L)); }

// A rectangle in a node's local units, y up.
struct Box {
  float x0, y0, x1, y1;
};

// The smallest rectangle of output pixels, fractional, that holds some shape.
struct Extent {
  float minX, minY, maxX, maxY;
};

// A node's world matrix flattened into output pixels: p = o + a·x + b·y for local (x, y).
struct Quad {
  float ox, oy, ax, ay, bx, by;
  bool axisAligned;
  float Det() const { return ax * by - ay * bx; }
  SDL_FPoint At(float x, float y) const { return {ox + ax * x + bx * y, oy + ay * x + by * y}; }
  float ScaleX() const { return std::hypot(ax, ay); }
  float ScaleY() const { return std::hypot(bx, by); }
  Extent ExtentOf(const Box& b) const {
    const SDL_FPoint p[4] = {At(b.x0, b.y0), At(b.x1, b.y0), At(b.x1, b.y1), At(b.x0, b.y1)};
    Extent e{p[0].x, p[0].y, p[0].x, p[0].y};
    for (const auto& pt : p) {
      e.minX = std::min(e.minX, pt.x), e.maxX = std::max(e.maxX, pt.x);
      e.minY = std::min(e.minY, pt.y), e.maxY = std::max(e.maxY, pt.y);
    }
    return e;
  }
};

// A part of a node's local rectangle and the part of its picture drawn there (0 to 1, v down).
struct Patch {
  Box box;
  float u0, v0, u1, v1;
};

struct SdlTextureDeleter {
  void operator()(SDL_Texture* texture) const;
};

// A picture ready to draw, in the form its back end draws: our own pixels, SDL's texture, or both.
struct Texture {
  std::vector<uint32_t> pixels;  // straight-alpha ARGB
  std::unique_ptr<SDL_Texture, SdlTextureDeleter> sdl;
  int width = 0, height = 0;
  int border = 0;  // of a sliced picture, in texels
  bool clearMiddle = false;  // of a sliced picture: the part inside the border is wholly transparent
  bool opaque = false;
  // Rows from opaqueTop to opaqueBottom (exclusive) are wholly opaque: they can be copied
  // without blending, which is most of a card.
  int opaqueTop = 0, opaqueBottom = 0;
  // Our own pixels only: each row's longest run of opaque texels, copied rather than blended; and
  // parts of the picture made ready at a size and tint they are drawn with again and again.
  std::vector<blit::Run> solid;
  struct Prepared {
    SDL_Rect src{0, 0, 0, 0};
    int width = 0, height = 0;
    bool banded = false;
    uint32_t tint = 0;
    int uses = 0;  // made at the second use
    uint64_t lastFrame = 0;
    std::vector<uint32_t> pixels;
    std::vector<blit::Run> solid;
  };
  std::vector<Prepared> prepared;
  double lastUsed = 0;  // seconds
  bool Valid() const { return sdl || !pixels.empty(); }
};

// Puts a frame on the output. The renderer in front decides what is drawn where, in output
// pixels; a back end only draws it. Colours are bytes of straight alpha.
class RenderBackend {
 public:
  virtual ~RenderBackend() = default;

  // The output's size in pixels; false when it is not known.
  virtual bool OutputSize(int& width, int& height) const = 0;
  virtual int MaxTextureSize() const = 0;
  // Whether a part of the output can be drawn and shown alone; a double-buffered screen is
  // drawn whole.
  virtual bool DrawsParts() const = 0;
  // Takes a new picture, its pixels filled in; it may keep it in its own form only.
  virtual void Take(Texture& texture) = 0;
  // Who draws the next frame at this output size: this back end, or one it falls back on.
  virtual RenderBackend& Drawer(int /*width*/, int /*height*/) { return *this; }

  // A frame: Begin clears the area drawn, End finishes it; drawing stays inside the clip.
  virtual void Begin(const SDL_Rect& area, SDL_Color clear) = 0;
  virtual void SetClip(const SDL_Rect& clip) = 0;
  virtual void Fill(const SDL_Rect& dst, SDL_Color color) = 0;
  // Texels `src` over pixels `dst`, tinted; flipped when the node is mirrored.
  virtual void Copy(Texture& texture, const SDL_Rect& src, const SDL_Rect& dst, bool flipX, bool flipY, SDL_Color tint) = 0;
  // A patch of a quad turned any way; without a texture, filled with the tint.
  virtual void DrawTurned(const Quad& quad, Texture* texture, const Patch& patch, SDL_Color tint) = 0;
  // An opaque picture covering the whole output (a background), when the back end has a faster
  // way to draw it than Copy; false otherwise.
  virtual bool CopyBackdrop(const std::string& /*name*/, const Texture& /*texture*/, const SDL_Rect& /*dst*/, bool /*flipX*/,
                            bool /*flipY*/, SDL_Color /*tint*/) {
    return false;
  }
  virtual void End() = 0;
  // Shows the frame; `changed` is the part drawn since the last one.
  virtual void Present(const std::vector<SDL_Rect>& changed) = 0;

  // Drops what it keeps made from pictures (the art or the output's scale changed).
  virtual void ForgetPictures() {}
  virtual size_t KeptBytes() const { return 0; }
};

}  // namespace engine
