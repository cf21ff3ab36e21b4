#include "engine/software_renderer.h"

#include <SDL.h>

#include "engine/sdl_backend.h"
#include "engine/sdl_libraries.h"

#include <spdlog/spdlog.h>

#include "engine/world.h"

namespace engine {

SoftwareRenderer::SoftwareRenderer(int width, int height, ImageProvider images, Backend backend) : width_(width), height_(height) {
  surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGB888);
  if (!surface_) {
    spdlog::error("SCREENSHOT FAIL: {}", SDL_GetError());
    return;
  }
  sdl_ = SDL_CreateSoftwareRenderer(surface_);
  if (!sdl_) {
    spdlog::error("SCREENSHOT FAIL: {}", SDL_GetError());
    return;
  }
  if (backend != Backend::OwnPixels) {
    auto calls = std::make_unique<SdlBackend>(sdl_, backend == Backend::SdlCallsKeptFrame);
    renderer_ = std::make_unique<SdlRenderer>(std::move(calls), std::move(images));
  } else {
    renderer_ = std::make_unique<SdlRenderer>(sdl_, std::move(images), surface_);
  }
}

SoftwareRenderer::~SoftwareRenderer() {
  renderer_.reset();
  if (sdl_) SDL_DestroyRenderer(sdl_);
  if (surface_) SDL_FreeSurface(surface_);
}

void SoftwareRenderer::Draw(World& world) {
  if (renderer_) renderer_->Present(world);
}

SDL_Rect SoftwareRenderer::DrawChanges(World& world) { return renderer_ ? renderer_->PresentChanges(world) : SDL_Rect{0, 0, 0, 0}; }

uint32_t SoftwareRenderer::Pixel(int x, int y) const {
  if (!surface_ || x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
  const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(surface_->pixels) + y * surface_->pitch);
  return row[x] & 0xffffff;
}

namespace {
bool SaveSurface(SDL_Surface* surface, const std::string& path) {
  const ImageLibrary* images = Images();
  if (!surface || !images) return false;
  if (images->SavePNG(surface, path.c_str()) != 0) {
    spdlog::error("SCREENSHOT FAIL: {}: {}", path, SDL_GetError());
    return false;
  }
  return true;
}
}  // namespace

bool SoftwareRenderer::SavePng(const std::string& path) const { return SaveSurface(surface_, path); }

bool SaveScreenshot(World& world, const std::string& path, const ImageProvider& images) {
  SoftwareRenderer renderer(world.ScreenWidth(), world.ScreenHeight(), images);
  if (!renderer.Ok()) return false;
  renderer.Draw(world);
  return renderer.SavePng(path);
}

bool SavePng(const Image& image, const std::string& path) {
  if (!image.Valid()) return false;
  // SDL only reads the pixels here.
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<uint8_t*>(image.rgba.data()), image.width, image.height, 32,
                                                            image.width * 4, SDL_PIXELFORMAT_RGBA32);
  const bool ok = SaveSurface(surface, path);
  if (surface) SDL_FreeSurface(surface);
  return ok;
}

}  // namespace engine
