#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/image.h"
#include "engine/sdl_renderer.h"

#include <SDL_rect.h>

struct SDL_Surface;

namespace engine {

class World;

// Draws frames into memory with SDL's software renderer over an RGB surface, which gives the
// same bytes run after run, and saves them as PNG pictures. The pixels are our own unless SDL's
// calls are asked for (the back end of every other SDL renderer), drawing straight on the
// surface or into a frame kept between frames, as on a GPU.
class SoftwareRenderer {
 public:
  enum class Backend { OwnPixels, SdlCalls, SdlCallsKeptFrame };
  SoftwareRenderer(int width, int height, ImageProvider images, Backend backend = Backend::OwnPixels);
  ~SoftwareRenderer();
  SoftwareRenderer(const SoftwareRenderer&) = delete;
  SoftwareRenderer& operator=(const SoftwareRenderer&) = delete;

  bool Ok() const { return renderer_ != nullptr; }
  int Width() const { return width_; }
  int Height() const { return height_; }
  // Draws the whole frame; draws what changed since the last frame (the area drawn).
  void Draw(World& world);
  SDL_Rect DrawChanges(World& world);
  uint32_t Pixel(int x, int y) const;  // 0xRRGGBB of the last frame
  bool SavePng(const std::string& path) const;
  SdlRenderer* Renderer() { return renderer_.get(); }

 private:
  int width_, height_;
  SDL_Surface* surface_ = nullptr;
  struct SDL_Renderer* sdl_ = nullptr;
  std::unique_ptr<SdlRenderer> renderer_;
};

// Renders the world's current frame at its screen size and writes it to `path`; false (with a
// log line) when it could not.
bool SaveScreenshot(World& world, const std::string& path, const ImageProvider& images);

// Writes a picture to `path` as a PNG with its alpha; false (with a log line) when it could not.
bool SavePng(const Image& image, const std::string& path);

}  // namespace engine
