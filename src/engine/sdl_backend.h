#pragma once

#include "engine/render_backend.h"

struct SDL_Renderer;

namespace engine {

// Draws through SDL's own calls: copies, filled rectangles and geometry for turned quads, into
// whatever the SDL renderer draws on. A GPU renderer keeps each picture as its texture only.
// With `keepFrame` (where the renderer has render targets) the frame is drawn into a texture of
// the output's size that stays from frame to frame, so that only what changed is drawn;
// presenting copies it to the screen, which a GPU does in a blink.
class SdlBackend final : public RenderBackend {
 public:
  explicit SdlBackend(SDL_Renderer* renderer, bool keepFrame = false);

  bool OutputSize(int& width, int& height) const override;
  int MaxTextureSize() const override { return maxTexture_; }
  bool DrawsParts() const override { return frame_ != nullptr; }
  void Take(Texture& texture) override;
  RenderBackend& Drawer(int width, int height) override;

  void Begin(const SDL_Rect& area, SDL_Color clear) override;
  void SetClip(const SDL_Rect& clip) override;
  void Fill(const SDL_Rect& dst, SDL_Color color) override;
  void Copy(Texture& texture, const SDL_Rect& src, const SDL_Rect& dst, bool flipX, bool flipY, SDL_Color tint) override;
  void DrawTurned(const Quad& quad, Texture* texture, const Patch& patch, SDL_Color tint) override;
  void End() override;
  void Present(const std::vector<SDL_Rect>& changed) override;
  size_t KeptBytes() const override { return frame_ ? static_cast<size_t>(frameW_) * frameH_ * 4 : 0; }

 private:
  // SDL's copy of the picture, made from its pixels when first needed.
  SDL_Texture* Made(Texture& texture);

  SDL_Renderer* renderer_;
  int maxTexture_ = 8192;
  bool keepFrame_;
  std::unique_ptr<SDL_Texture, SdlTextureDeleter> frame_;
  int frameW_ = 0, frameH_ = 0;
};

}  // namespace engine
