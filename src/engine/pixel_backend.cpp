/*
 * Draws with the CPU straight into the pixels of a surface, the one given or the window's own.
 * Drawer picks this backend when Reach can aim target_ at a surface of the right size and layout,
 * and otherwise the SDL one; drawing here needs that success first. Begin then sets the clip and
 * notes a clear, the draw calls follow, and Present sends the changed rectangles. Resized or
 * tinted pictures are kept with their texture, and the stretched backdrop is kept here, so that
 * later frames can copy instead of resampling.
 */
#include "engine/pixel_backend.h"

#include <SDL.h>

#include <algorithm>
#include <utility>

namespace engine {

namespace {

constexpr size_t kMostPrepared = 128;  // per picture: the nine parts of a sliced panel at a few sizes and tints

blit::Tint TintOf(SDL_Color c) { return blit::Tint{c.r, c.g, c.b, c.a}; }

// Where the opaque band of a banded copy begins and ends among the destination rows.
std::pair<int, int> BandCuts(const SDL_Rect& src, const SDL_Rect& dst, int solidTop, int solidBottom) {
  // With 100 source rows drawn over 50 at y = 10, an opaque band from row 20 to 90 is cut at 20
  // and 55.
  const float k = static_cast<float>(dst.h) / static_cast<float>(src.h);
  return {dst.y + static_cast<int>(std::lround((solidTop - src.y) * k)), dst.y + static_cast<int>(std::lround((solidBottom - src.y) * k))};
}

blit::Source SourceOf(const Texture& t) {
  // The runs are passed on only when there is one for each row; otherwise the source goes without
  // them.
  return blit::Source{t.pixels.data(), t.width, t.height, t.solid.size() == static_cast<size_t>(t.height) ? t.solid.data() : nullptr};
}

}  // namespace

PixelBackend::PixelBackend(SDL_Renderer* renderer, SDL_Surface* target) : renderer_(renderer), surface_(target), sdl_(renderer) {}

// The runs are derived from the pixels, so they have to be taken again if the pixels change.
void PixelBackend::Take(Texture& t) { t.solid = blit::SolidRuns(t.pixels.data(), t.width, t.height); }

RenderBackend& PixelBackend::Drawer(int width, int height) {
  if (Reach(width, height)) return *this;
  return sdl_;
}

bool PixelBackend::Reach(int width, int height) {
  // The window's surface is asked for on each call, because SDL invalidates it when the window is
  // resized.
  SDL_Surface* surface = surface_;
  if (!surface) {
    SDL_Window* window = SDL_RenderGetWindow(renderer_);
    surface = window ? SDL_GetWindowSurface(window) : nullptr;
  }
  // Pixels are written directly as 32-bit words, so the surface must need no lock, hold red, green
  // and blue in exactly these bits and match the output's size.
  if (!surface || SDL_MUSTLOCK(surface) || surface->format->BytesPerPixel != 4 || surface->format->Rmask != 0x00ff0000 ||
      surface->format->Gmask != 0x0000ff00 || surface->format->Bmask != 0x000000ff || surface->w != width || surface->h != height) {
    return false;
  }
  // The pitch counts bytes, so dividing by 4 gives pixels per row, which may be more than the
  // width.
  target_ = blit::Target{static_cast<uint32_t*>(surface->pixels), surface->pitch / 4, surface->w, surface->h};
  return true;
}

void PixelBackend::Begin(const SDL_Rect& area, SDL_Color clear) {
  ++frame_;
  SetClip(area);
  area_ = area;
  clear_ = clear;
  // The clear waits for the first draw, so that a backdrop covering everything can cancel it.
  clearPending_ = true;
}

void PixelBackend::ClearIfPending() {
  if (!clearPending_) return;
  clearPending_ = false;
  // Uses the area given to Begin, not clip_, which may have been narrowed since.
  const blit::Clip whole{area_.x, area_.y, area_.x + area_.w, area_.y + area_.h};
  blit::Fill(target_, whole, area_.x, area_.y, area_.x + area_.w, area_.y + area_.h, TintOf(clear_));
}

// Turns a size into exclusive edges: 10, 20, 30, 40 becomes 10, 20 to 40, 60.
void PixelBackend::SetClip(const SDL_Rect& clip) { clip_ = {clip.x, clip.y, clip.x + clip.w, clip.y + clip.h}; }

void PixelBackend::Fill(const SDL_Rect& dst, SDL_Color color) {
  ClearIfPending();
  blit::Fill(target_, clip_, dst.x, dst.y, dst.x + dst.w, dst.y + dst.h, TintOf(color));
}

void PixelBackend::Copy(Texture& t, const SDL_Rect& src, const SDL_Rect& place, bool flipX, bool flipY, SDL_Color color) {
  ClearIfPending();
  // A whole picture one pixel off its place's size is drawn pixel for pixel, not resampled.
  SDL_Rect dst = place;
  const bool whole = src.x == 0 && src.y == 0 && src.w == t.width && src.h == t.height;
  // A picture 100 wide in a place 101 wide is drawn 100 wide, leaving the last column untouched.
  if (whole && std::abs(dst.w - t.width) <= 1 && std::abs(dst.h - t.height) <= 1) dst.w = t.width, dst.h = t.height;
  const blit::Tint tint = TintOf(color);
  // The opaque band is cut to the part of the picture being drawn. Bands of 8 rows or fewer are
  // not split off, and neither are vertically flipped copies, as CopyBanded lays rows out from top
  // to bottom.
  const int solidTop = std::max(src.y, t.opaqueTop), solidBottom = std::min(src.y + src.h, t.opaqueBottom);
  const bool banded = !flipY && solidBottom - solidTop > 8;
  if (dst.w != src.w || dst.h != src.h || !tint.Plain()) {
    if (const Texture::Prepared* r = Prepared(t, src, dst.w, dst.h, banded, tint, solidTop, solidBottom)) {
      // The kept copy already has the final size and tint, so it is drawn one to one with a plain
      // tint. Flips are applied here, which is why they are not part of the copy's key.
      const blit::Source copy{r->pixels.data(), r->width, r->height, r->solid.data()};
      return blit::Draw(target_, clip_, copy, 0, 0, r->width, r->height, dst.x, dst.y, dst.x + dst.w, dst.y + dst.h, flipX, flipY,
                        blit::Tint{}, false);
    }
  }
  if (banded) return CopyBanded(t, src, dst, flipX, tint, solidTop, solidBottom);
  blit::Draw(target_, clip_, SourceOf(t), src.x, src.y, src.x + src.w, src.y + src.h, dst.x, dst.y, dst.x + dst.w, dst.y + dst.h,
             flipX, flipY, tint, t.opaque);
}

void PixelBackend::CopyBanded(const Texture& t, const SDL_Rect& src, const SDL_Rect& dst, bool flipX, blit::Tint tint, int solidTop,
                              int solidBottom) {
  // Blend only the rows that need it; copy the opaque band between them.
  const int sx0 = src.x, sy0 = src.y, sx1 = src.x + src.w, sy1 = src.y + src.h;
  const auto [cut0, cut1] = BandCuts(src, dst, solidTop, solidBottom);
  const blit::Source source = SourceOf(t);
  const int right = dst.x + dst.w;
  // Only the middle draw is marked opaque. When the band starts at the first source row, cut0
  // equals dst.y and this first draw has no rows.
  blit::Draw(target_, clip_, source, sx0, sy0, sx1, solidTop, dst.x, dst.y, right, cut0, flipX, false, tint, false);
  blit::Draw(target_, clip_, source, sx0, solidTop, sx1, solidBottom, dst.x, cut0, right, cut1, flipX, false, tint, true);
  blit::Draw(target_, clip_, source, sx0, solidBottom, sx1, sy1, dst.x, cut1, right, dst.y + dst.h, flipX, false, tint, false);
}

const Texture::Prepared* PixelBackend::Prepared(Texture& t, const SDL_Rect& src, int width, int height, bool banded, blit::Tint tint,
                                                int solidTop, int solidBottom) {
  // Packs the tint into one word for comparing: alpha 255, red 255, green 128 and blue 0 give
  // 0xFFFF8000.
  const uint32_t tintKey = (uint32_t{tint.a} << 24) | (uint32_t{tint.r} << 16) | (uint32_t{tint.g} << 8) | tint.b;
  auto same = [&](const Texture::Prepared& r) {
    return r.src.x == src.x && r.src.y == src.y && r.src.w == src.w && r.src.h == src.h && r.width == width && r.height == height &&
           r.banded == banded && r.tint == tintKey;
  };
  auto it = std::find_if(t.prepared.begin(), t.prepared.end(), same);
  if (it == t.prepared.end()) {
    if (t.prepared.size() >= kMostPrepared) {
      // The oldest size seen only once goes first (the steps of an animation), then the least used;
      // none that this frame drew, or a frame of many parts would make them all again each time.
      auto oldest = std::min_element(t.prepared.begin(), t.prepared.end(), [](const auto& a, const auto& b) {
        // False sorts before true, so entries without pixels come first, and among equals the one
        // with the lowest frame number.
        return std::make_pair(!a.pixels.empty(), a.lastFrame) < std::make_pair(!b.pixels.empty(), b.lastFrame);
      });
      // With null the caller draws straight from the texture, and this request is not recorded.
      if (oldest->lastFrame == frame_) return nullptr;
      t.prepared.erase(oldest);
    }
    Texture::Prepared made;
    made.src = src, made.width = width, made.height = height, made.banded = banded, made.tint = tintKey;
    t.prepared.push_back(std::move(made));
    it = t.prepared.end() - 1;
  }
  it->lastFrame = frame_;
  if (++it->uses < 2) return nullptr;  // a size or tint seen once may be a step of an animation
  if (it->pixels.empty()) {
    // The product is taken in size_t to avoid int overflow. Rows that no band writes stay zero,
    // which is transparent.
    it->pixels.assign(static_cast<size_t>(width) * height, 0);
    const blit::Source source = SourceOf(t);
    auto band = [&](int sy0, int sy1, int row0, int row1) {
      // Rounding can leave a band without destination rows, and a band at the picture's edge has
      // no source rows; both are skipped.
      if (sy1 > sy0 && row1 > row0) {
        blit::Resample(source, src.x, sy0, src.x + src.w, sy1, width, row1 - row0, tint,
                       it->pixels.data() + static_cast<size_t>(row0) * width, width);
      }
    };
    if (banded) {
      // The destination starts at row 0, so the cuts are row numbers within the copy. Resampling
      // each band separately keeps blended rows from mixing into the opaque ones.
      const auto [cut0, cut1] = BandCuts(src, SDL_Rect{0, 0, width, height}, solidTop, solidBottom);
      band(src.y, solidTop, 0, cut0);
      band(solidTop, solidBottom, cut0, cut1);
      band(solidBottom, src.y + src.h, cut1, height);
    } else {
      band(src.y, src.y + src.h, 0, height);
    }
    // The copy has its own size, so the texture's runs do not fit it and new ones are made.
    it->solid = blit::SolidRuns(it->pixels.data(), width, height);
  }
  // Points into the texture's list, so it holds only until an entry is added or erased.
  return &*it;
}

void PixelBackend::DrawTurned(const Quad& q, Texture* t, const Patch& patch, SDL_Color color) {
  ClearIfPending();
  // Texel coordinates as a function of the pixel, through the inverse of the quad's matrix.
  const double det = static_cast<double>(q.ax) * q.by - static_cast<double>(q.bx) * q.ay;
  // A quad seen edge-on has no area and draws nothing; going on would divide by almost zero.
  if (std::fabs(det) < 1e-9) return;
  const Box& b = patch.box;
  const float u0 = patch.u0, v0 = patch.v0, u1 = patch.u1, v1 = patch.v1;
  const double tw = t ? t->width : 1, th = t ? t->height : 1;
  auto texel = [&](double px, double py, double& tu, double& tv) {
    const double dx = px - q.ox, dy = py - q.oy;
    const double lx = (q.by * dx - q.bx * dy) / det, ly = (-q.ay * dx + q.ax * dy) / det;
    tu = (u0 + (lx - b.x0) / (b.x1 - b.x0) * (u1 - u0)) * tw;
    // v runs against local y: the edge y1 takes v0 and the edge y0 takes v1.
    tv = (v0 + (b.y1 - ly) / (b.y1 - b.y0) * (v1 - v0)) * th;
  };
  double u00, v00, u10, v10, u01, v01;
  // The mapping is affine, so three samples fix it: the value at the origin, and the change for
  // one pixel to the right and one pixel down.
  texel(0, 0, u00, v00);
  texel(1, 0, u10, v10);
  texel(0, 1, u01, v01);
  const blit::Mapping map{static_cast<float>(u00), static_cast<float>(u10 - u00), static_cast<float>(u01 - u00),
                          static_cast<float>(v00), static_cast<float>(v10 - v00), static_cast<float>(v01 - v00)};
  const Extent e = q.ExtentOf(b);
  const blit::Source source = t ? SourceOf(*t) : blit::Source{};
  // A mirrored patch has u0 above u1, so the limits are sorted: 0.75 and 0.25 on a 64-wide texture
  // give 16 to 48.
  const float su0 = static_cast<float>(std::min(u0, u1) * tw), su1 = static_cast<float>(std::max(u0, u1) * tw);
  const float sv0 = static_cast<float>(std::min(v0, v1) * th), sv1 = static_cast<float>(std::max(v0, v1) * th);
  // Bounds are rounded outward so that partly covered pixels at the edges are visited.
  blit::DrawMapped(target_, clip_, t ? &source : nullptr, map, su0, sv0, su1, sv1, static_cast<int>(std::floor(e.minX)),
                   static_cast<int>(std::floor(e.minY)), static_cast<int>(std::ceil(e.maxX)) + 1, static_cast<int>(std::ceil(e.maxY)) + 1,
                   TintOf(color));
}

bool PixelBackend::CopyBackdrop(const std::string& name, const Texture& t, const SDL_Rect& dst, bool flipX, bool flipY,
                                SDL_Color color) {
  clearPending_ = false;  // it covers the whole output, opaque
  // The alpha of the colour is ignored, as the backdrop is drawn opaque.
  const blit::Tint tint{color.r, color.g, color.b, 255};
  const blit::Source source = SourceOf(t);
  const int left = dst.x, top = dst.y, right = dst.x + dst.w, bottom = dst.y + dst.h;
  const int outW = target_.width, outH = target_.height;
  if (dst.w == t.width && dst.h == t.height && tint.Plain() && !flipX && !flipY) {
    // Already the output's size: copied as it is.
    blit::Draw(target_, clip_, source, 0, 0, t.width, t.height, left, top, right, bottom, false, false, tint, true);
    return true;
  }
  Backdrop wanted;
  wanted.name = name, wanted.place = dst, wanted.width = outW, wanted.height = outH, wanted.flipX = flipX, wanted.flipY = flipY;
  wanted.tint = (uint32_t{tint.r} << 16) | (uint32_t{tint.g} << 8) | tint.b;
  // The comparison goes by name, place, output size, flips and tint, not by pixels, so new pixels
  // under the same name need ForgetPictures first.
  if (!wanted.Same(backdrop_)) {
    wanted.pixels.assign(static_cast<size_t>(outW) * outH, 0);
    // Drawn into its own buffer with a clip of the full output, so the kept picture is complete
    // even if this frame's clip is small.
    const blit::Target made{wanted.pixels.data(), outW, outW, outH};
    blit::Draw(made, blit::Clip{0, 0, outW, outH}, source, 0, 0, t.width, t.height, left, top, right, bottom, flipX, flipY, tint, true);
    backdrop_ = std::move(wanted);
  }
  const blit::Source whole{backdrop_.pixels.data(), outW, outH};
  blit::Draw(target_, clip_, whole, 0, 0, outW, outH, 0, 0, outW, outH, false, false, blit::Tint{}, true);
  return true;
}

void PixelBackend::Present(const std::vector<SDL_Rect>& changed) {
  SDL_Window* window = SDL_RenderGetWindow(renderer_);
  int width = 0, height = 0, outW = 0, outH = 0;
  if (window) SDL_GetWindowSizeInPixels(window, &width, &height);
  // Rectangles are sent directly only when window and output pixels match one to one; otherwise
  // SDL presents the whole frame.
  if (!window || !OutputSize(outW, outH) || width != outW || height != outH) {
    SDL_RenderPresent(renderer_);
    return;
  }
  // The window's surface is the software renderer's own: only the changed rectangles are sent.
  SDL_RenderFlush(renderer_);
  // The flush comes first so that anything still queued in the renderer reaches the surface before
  // it is sent.
  SDL_UpdateWindowSurfaceRects(window, changed.data(), static_cast<int>(changed.size()));
}

void PixelBackend::ForgetPictures() {
  // Frees the kept backdrop, so the next one that needs stretching is made anew. Prepared copies
  // belong to their textures and are not touched.
  backdrop_ = Backdrop{};
}

}  // namespace engine
