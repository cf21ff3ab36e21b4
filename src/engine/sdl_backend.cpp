/*
 * Turns the back end's drawing calls into SDL renderer calls, aimed at the screen or at a kept
 * frame texture. Drawer makes that texture, Begin directs drawing into it, End restores the
 * default target, and Present copies it to the screen. A picture's own texture is built from its
 * pixels by Made, either early through Take or at its first Copy or DrawTurned.
 */
#include "engine/sdl_backend.h"

#include <SDL.h>

#include <spdlog/spdlog.h>

namespace engine {

void SdlTextureDeleter::operator()(SDL_Texture* texture) const { SDL_DestroyTexture(texture); }

SdlBackend::SdlBackend(SDL_Renderer* renderer, bool keepFrame)
    : renderer_(renderer), keepFrame_(keepFrame && renderer && SDL_RenderTargetSupported(renderer)) {
  SDL_RendererInfo info{};
  if (renderer_ && SDL_GetRendererInfo(renderer_, &info) == 0) {
    // The smaller limit serves both directions and 8192 stays the ceiling: 16384 by 4096 gives
    // 4096, while a reported 0 leaves 8192.
    const int limit = std::min(info.max_texture_width, info.max_texture_height);
    if (limit > 0) maxTexture_ = std::min(maxTexture_, limit);
  }
}

bool SdlBackend::OutputSize(int& width, int& height) const { return SDL_GetRendererOutputSize(renderer_, &width, &height) == 0; }

RenderBackend& SdlBackend::Drawer(int width, int height) {
  // A texture of the right size keeps its contents; a new one starts undefined, so after a size
  // change the caller must redraw the whole output.
  if (!keepFrame_ || (frame_ && frameW_ == width && frameH_ == height)) return *this;
  frame_.reset(SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, width, height));
  if (!frame_) {
    spdlog::error("FRAME TEXTURE FAIL: {}; whole frames are drawn", SDL_GetError());
    // With frame_ null DrawsParts answers false, and clearing this flag stops a new attempt at
    // every frame.
    keepFrame_ = false;
    return *this;
  }
  SDL_SetTextureBlendMode(frame_.get(), SDL_BLENDMODE_NONE);
  frameW_ = width;
  frameH_ = height;
  return *this;
}

void SdlBackend::Take(Texture& t) {
  if (!Made(t)) spdlog::error("TEXTURE FAIL: {}", SDL_GetError());
  // Freed whether or not the texture was made; with no pixels left, Made returns what t.sdl holds
  // and does not try again.
  t.pixels.clear();
  t.pixels.shrink_to_fit();
}

SDL_Texture* SdlBackend::Made(Texture& t) {
  if (t.sdl || t.pixels.empty()) return t.sdl.get();
  t.sdl.reset(SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, t.width, t.height));
  if (!t.sdl) return nullptr;
  SDL_UpdateTexture(t.sdl.get(), nullptr, t.pixels.data(), t.width * 4);
  SDL_SetTextureBlendMode(t.sdl.get(), SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(t.sdl.get(), SDL_ScaleModeLinear);
  return t.sdl.get();
}

void SdlBackend::Begin(const SDL_Rect& area, SDL_Color clear) {
  // The target comes before the clip, since SDL keeps the clip of a texture target apart from the
  // window's.
  if (frame_) SDL_SetRenderTarget(renderer_, frame_.get());
  SDL_RenderSetClipRect(renderer_, &area);
  // The clear must replace what the area held, alpha included, so blending is off until it is
  // done.
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(renderer_, clear.r, clear.g, clear.b, clear.a);
  SDL_RenderFillRect(renderer_, &area);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
}

void SdlBackend::SetClip(const SDL_Rect& clip) { SDL_RenderSetClipRect(renderer_, &clip); }

void SdlBackend::Fill(const SDL_Rect& dst, SDL_Color color) {
  SDL_SetRenderDrawColor(renderer_, color.r, color.g, color.b, color.a);
  SDL_RenderFillRect(renderer_, &dst);
}

void SdlBackend::Copy(Texture& t, const SDL_Rect& src, const SDL_Rect& dst, bool flipX, bool flipY, SDL_Color tint) {
  SDL_Texture* texture = Made(t);
  if (!texture) return;
  int flip = SDL_FLIP_NONE;
  if (flipX) flip |= SDL_FLIP_HORIZONTAL;
  if (flipY) flip |= SDL_FLIP_VERTICAL;
  SDL_SetTextureColorMod(texture, tint.r, tint.g, tint.b);
  SDL_SetTextureAlphaMod(texture, tint.a);
  SDL_RenderCopyEx(renderer_, texture, &src, &dst, 0, nullptr, static_cast<SDL_RendererFlip>(flip));
}

void SdlBackend::DrawTurned(const Quad& q, Texture* t, const Patch& patch, SDL_Color tint) {
  const Box& b = patch.box;
  const SDL_FPoint p[4] = {q.At(b.x0, b.y1), q.At(b.x1, b.y1), q.At(b.x1, b.y0), q.At(b.x0, b.y0)};
  const SDL_FPoint uv[4] = {{patch.u0, patch.v0}, {patch.u1, patch.v0}, {patch.u1, patch.v1}, {patch.u0, patch.v1}};
  SDL_Vertex v[4];
  for (int i = 0; i < 4; ++i) v[i] = SDL_Vertex{p[i], tint, uv[i]};
  static constexpr int kIndices[6] = {0, 1, 2, 0, 2, 3};
  SDL_Texture* texture = t ? Made(*t) : nullptr;
  // Going on with a null texture would draw a plain coloured quad in place of the picture.
  if (t && !texture) return;
  SDL_RenderGeometry(renderer_, texture, v, 4, kIndices, 6);
}

void SdlBackend::End() {
  SDL_RenderFlush(renderer_);  // a batching renderer holds the drawing until told
  SDL_RenderSetClipRect(renderer_, nullptr);
  if (frame_) SDL_SetRenderTarget(renderer_, nullptr);
}

void SdlBackend::Present(const std::vector<SDL_Rect>& /*changed*/) {
  if (frame_) SDL_RenderCopy(renderer_, frame_.get(), nullptr, nullptr);
  SDL_RenderPresent(renderer_);
}

}  // namespace engine
