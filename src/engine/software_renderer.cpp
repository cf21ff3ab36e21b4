/*
 * Renders a world into an SDL surface in memory and writes surfaces out as PNG files. The
 * constructor builds the surface, SDL's renderer on it and the engine's renderer on that; drawing
 * goes through the last of these, while pixel reads and saving go straight to the surface. A
 * picture is encoded into a byte vector first and only then written to disk, so that an encoding
 * error and a disk error are told apart.
 */
#include "engine/software_renderer.h"

#include <SDL.h>

#include "engine/sdl_backend.h"
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <vector>

#include "engine/sdl_libraries.h"

#include <spdlog/spdlog.h>

#include "engine/world.h"

namespace engine {

SoftwareRenderer::SoftwareRenderer(int width, int height, ImageProvider images, Backend backend) : width_(width), height_(height) {
  // RGB888 still takes 32 bits per pixel with an unused top byte, which is why Pixel reads whole
  // words and masks them. Each early return below leaves renderer_ null, and that is what Ok()
  // tests.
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
  // The reverse of the order of creation: renderer_ draws through sdl_, and sdl_ draws on
  // surface_.
  renderer_.reset();
  if (sdl_) SDL_DestroyRenderer(sdl_);
  if (surface_) SDL_FreeSurface(surface_);
}

void SoftwareRenderer::Draw(World& world) {
  if (renderer_) renderer_->Present(world);
}

SDL_Rect SoftwareRenderer::DrawChanges(World& world) { return renderer_ ? renderer_->PresentChanges(world) : SDL_Rect{0, 0, 0, 0}; }

uint32_t SoftwareRenderer::Pixel(int x, int y) const {
  // Outside the frame, or with no surface, the answer is 0, the same as a black pixel.
  if (!surface_ || x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
  // The pitch counts bytes, so the row is found on a byte pointer before the cast to 32-bit
  // pixels.
  const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(surface_->pixels) + y * surface_->pitch);
  return row[x] & 0xffffff;
}

namespace {
// An SDL stream that collects what is written into memory.
SDL_RWops* MemoryWriter(std::vector<uint8_t>& bytes) {
  SDL_RWops* rw = SDL_AllocRW();
  if (!rw) return nullptr;
  // The stream keeps only a pointer, so the vector must outlive it.
  rw->hidden.unknown.data1 = &bytes;
  rw->write = [](SDL_RWops* self, const void* data, size_t size, size_t count) -> size_t {
    auto* out = static_cast<std::vector<uint8_t>*>(self->hidden.unknown.data1);
    const auto* from = static_cast<const uint8_t*>(data);
    out->insert(out->end(), from, from + size * count);
    // SDL expects the number of objects written, not of bytes.
    return count;
  };
  rw->size = [](SDL_RWops* self) -> Sint64 {
    return static_cast<Sint64>(static_cast<std::vector<uint8_t>*>(self->hidden.unknown.data1)->size());
  };
  rw->seek = [](SDL_RWops*, Sint64, int) -> Sint64 { return -1; };
  rw->read = [](SDL_RWops*, void*, size_t, size_t) -> size_t { return 0; };
  rw->close = [](SDL_RWops* self) -> int {
    SDL_FreeRW(self);
    return 0;
  };
  return rw;
}

// Every byte written and the file closed without error: a full disk is a failure, not an empty file.
std::string WriteWhole(const std::string& path, const std::vector<uint8_t>& bytes) {
  std::FILE* file = std::fopen(path.c_str(), "wb");
  if (!file) return std::strerror(errno);
  const bool written = std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size() && std::fflush(file) == 0;
  // Kept now, because fclose may overwrite errno.
  const int error = errno;
  const bool closed = std::fclose(file) == 0;
  if (written && closed) return {};
  return std::strerror(written ? errno : error);
}

bool SaveSurface(SDL_Surface* surface, const std::string& path) {
  const ImageLibrary* images = Images();
  if (!surface || !images) return false;
  std::vector<uint8_t> png;
  SDL_RWops* rw = MemoryWriter(png);
  // The 1 hands the stream over to be closed by the PNG writer, so it is not closed again here.
  if (!rw || images->SavePNG_RW(surface, rw, 1) != 0 || png.empty()) {
    spdlog::error("SCREENSHOT FAIL: {}: {}", path, SDL_GetError());
    return false;
  }
  if (const std::string error = WriteWhole(path, png); !error.empty()) {
    spdlog::error("SCREENSHOT FAIL: {}: {}", path, error);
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
  // The surface borrows the image's pixels: freeing it leaves them alone, and the image must stay
  // alive until then.
  const bool ok = SaveSurface(surface, path);
  if (surface) SDL_FreeSurface(surface);
  return ok;
}

}  // namespace engine
