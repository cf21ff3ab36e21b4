#pragma once

#include <string>
#include <vector>

#include "engine/render_backend.h"
#include "engine/sdl_backend.h"
#include "engine/software_blit.h"

struct SDL_Renderer;
struct SDL_Surface;

namespace engine {

// Writes the pixels itself into the surface of SDL's software renderer (whose own blending and
// scaling are slow), and sends only the changed part of the window. A frame whose surface it
// cannot write (another pixel format, a window being resized) is drawn through SDL's calls.
class PixelBackend final : public RenderBackend {
 public:
  // `target` is the surface the software renderer draws into; null for its window's.
  PixelBackend(SDL_Renderer* renderer, SDL_Surface* target);

  bool OutputSize(int& width, int& height) const override { return sdl_.OutputSize(width, height); }
  int MaxTextureSize() const override { return sdl_.MaxTextureSize(); }
  bool DrawsParts() const override { return true; }
  void Take(Texture& texture) override;
  RenderBackend& Drawer(int width, int height) override;

  void Begin(const SDL_Rect& area, SDL_Color clear) override;
  void SetClip(const SDL_Rect& clip) override;
  void Fill(const SDL_Rect& dst, SDL_Color color) override;
  void Copy(Texture& texture, const SDL_Rect& src, const SDL_Rect& dst, bool flipX, bool flipY, SDL_Color tint) override;
  void DrawTurned(const Quad& quad, Texture* texture, const Patch& patch, SDL_Color tint) override;
  bool CopyBackdrop(const std::string& name, const Texture& texture, const SDL_Rect& dst, bool flipX, bool flipY,
                    SDL_Color tint) override;
  void End() override { ClearIfPending(); }
  void Present(const std::vector<SDL_Rect>& changed) override;

  void ForgetPictures() override;
  size_t KeptBytes() const override { return backdrop_.pixels.size() * 4; }

 private:
  // The surface's pixels, when they are 32-bit RGB at the output's size.
  bool Reach(int width, int height);
  // The area is cleared before the first thing drawn over it, unless that is a backdrop, which
  // covers it all.
  void ClearIfPending();
  // An upright copy whose opaque rows are copied without blending.
  void CopyBanded(const Texture& texture, const SDL_Rect& src, const SDL_Rect& dst, bool flipX, blit::Tint tint, int solidTop,
                  int solidBottom);
  // The part `src` of a picture resampled to `width` × `height` as Copy would filter it (in bands
  // or whole) and tinted, once it is asked for a second time; null before.
  const Texture::Prepared* Prepared(Texture& texture, const SDL_Rect& src, int width, int height, bool banded, blit::Tint tint,
                                    int solidTop, int solidBottom);

  SDL_Renderer* renderer_;
  SDL_Surface* surface_;
  SdlBackend sdl_;
  blit::Target target_;
  blit::Clip clip_;
  uint64_t frame_ = 0;
  SDL_Rect area_{0, 0, 0, 0};
  SDL_Color clear_{0, 0, 0, 255};
  bool clearPending_ = false;
  // A background kept scaled and tinted at the output's size, copied instead of scaled each frame.
  struct Backdrop {
    std::vector<uint32_t> pixels;
    std::string name;
    SDL_Rect place{0, 0, 0, 0};
    int width = 0, height = 0;
    uint32_t tint = 0;
    bool flipX = false, flipY = false;
    bool Same(const Backdrop& o) const {
      return name == o.name && place.x == o.place.x && place.y == o.place.y && place.w == o.place.w && place.h == o.place.h &&
             width == o.width && height == o.height && tint == o.tint && flipX == o.flipX && flipY == o.flipY;
    }
  } backdrop_;
};

}  // namespace engine
