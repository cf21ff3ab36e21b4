/*
 * Turns images and rasterized texts into textures and keeps them until they go unused. Art is
 * looked up by name and text by a key of its layout; whatever is not found is built by Make, which
 * packs the pixels, measures their opaque part and hands the result to the back end. Lookups
 * return pointers into the maps, good until Purge, Forget or a change of scale erases the entry.
 * Text refreshes the time of last use itself, but Picture does not: its callers must do so, or
 * Purge drops the picture.
 */
#include "engine/texture_cache.h"

#include <SDL_timer.h>

#include <optional>

#include "engine/sdl_text.h"

namespace engine {

namespace {

constexpr double kTextKeepFor = 2;   // seconds a text picture stays after its last use
constexpr double kImageKeepFor = 3;  // and a picture

// Two requests share a picture only when all these fields agree. The control character ends the
// text, so that "Lap 1" at size 24 and "Lap 12" at size 4 get different keys.
std::string TextKey(const TextRequest& r) {
  return std::string(r.text) + '\x1f' + std::to_string(r.pixelSize) + (r.bold ? "b" : "r") + std::to_string(r.outline) + ':' +
         std::to_string(r.wrapWidth) + ':' + std::to_string(static_cast<int>(r.align));
}

// A white disc cut through a two-pixel band at its centre: plain panels with rounded corners.
// The band gives the middle slices something to stretch; without it they map to no texels and
// the software path leaves the middle of a rounded quad undrawn.
Image Disc() {
  constexpr int kSize = 66, kRadius = 32;
  Image img;
  img.width = img.height = kSize;
  img.border = kRadius;
  img.rgba.assign(kSize * kSize * 4, 255);
  for (int y = 0; y < kSize; ++y) {
    for (int x = 0; x < kSize; ++x) {
      // The distance from the band, 0 inside it: the centre is at 33 and the band reaches 1 to
      // each side, so x = 0 gives 32.5 - 1 = 31.5.
      const float dx = std::max(0.0f, std::fabs(x + 0.5f - kSize / 2.0f) - (kSize / 2.0f - kRadius));
      const float dy = std::max(0.0f, std::fabs(y + 0.5f - kSize / 2.0f) - (kSize / 2.0f - kRadius));
      const float d = std::sqrt(dx * dx + dy * dy) - kRadius;
      // Alpha falls from 1 to 0 over one pixel across the edge: d = -0.5 gives 1, d = 0 gives a
      // half, d = 0.5 gives 0.
      img.rgba[(static_cast<size_t>(y) * kSize + x) * 4 + 3] = ToByte(std::clamp(0.5f - d, 0.0f, 1.0f));
    }
  }
  return img;
}

// Rows from top to bottom (exclusive): the longest run of wholly opaque rows.
void FindOpaqueRows(const std::vector<bool>& solidRow, Texture& t) {
  for (int y = 0, run = 0; y < static_cast<int>(solidRow.size()); ++y) {
    run = solidRow[static_cast<size_t>(y)] ? run + 1 : 0;
    // The range already in t is the length to beat, so t must come with an empty one. Of equal
    // runs the first stays: for rows 0 1 1 0 1 the result is [1, 3).
    if (run > t.opaqueBottom - t.opaqueTop) {
      t.opaqueTop = y + 1 - run;
      t.opaqueBottom = y + 1;
    }
  }
  t.opaque = t.opaqueTop == 0 && t.opaqueBottom == static_cast<int>(solidRow.size());
}

// Whether a sliced picture shows nothing inside its border (a ring, a glow around a card): its
// middle part, stretched over the inside, is then not drawn at all.
bool ClearMiddle(const Texture& t) {
  const int b = t.border;
  // With no border, or borders that meet, there is no middle to leave out.
  if (b <= 0 || 2 * b >= t.width || 2 * b >= t.height) return false;
  for (int y = b; y < t.height - b; ++y) {
    for (int x = b; x < t.width - b; ++x) {
      if (t.pixels[static_cast<size_t>(y) * t.width + x] >> 24) return false;
    }
  }
  return true;
}

template <typename Map>
void DropUnused(Map& textures, double keepFor, double now) {
  std::erase_if(textures, [&](const auto& entry) { return entry.second.lastUsed + keepFor < now; });
}

}  // namespace

double RenderSeconds() { return static_cast<double>(SDL_GetPerformanceCounter()) / static_cast<double>(SDL_GetPerformanceFrequency()); }

TextureCache::TextureCache(ImageProvider provider, RenderBackend& backend) : provider_(std::move(provider)), backend_(backend) {}

bool TextureCache::SetScale(float scale) {
  // scale_ starts at 0, so the first real scale counts as a change. Texts survive it, as their key
  // holds their pixel size.
  if (scale == scale_) return false;
  scale_ = scale;
  Forget();
  return true;
}

Texture TextureCache::Make(const Image& image) {
  Texture t;
  if (!image.Valid()) return t;
  // A picture over the limit is cropped to its top left part, not shrunk; source rows are still
  // stepped by the full image width.
  const int w = std::min(image.width, backend_.MaxTextureSize());
  const int h = std::min(image.height, backend_.MaxTextureSize());
  t.pixels.resize(static_cast<size_t>(w) * h);
  std::vector<bool> solidRow(static_cast<size_t>(h), true);
  for (int y = 0; y < h; ++y) {
    const uint8_t* src = &image.rgba[static_cast<size_t>(y) * image.width * 4];
    for (int x = 0; x < w; ++x) {
      const uint8_t* p = src + x * 4;
      if (p[3] != 255) solidRow[static_cast<size_t>(y)] = false;
      // RGBA bytes become 0xAARRGGBB: 10 20 30 FF (hex) gives 0xFF102030.
      t.pixels[static_cast<size_t>(y) * w + x] = (uint32_t{p[3]} << 24) | (uint32_t{p[0]} << 16) | (uint32_t{p[1]} << 8) | p[2];
    }
  }
  FindOpaqueRows(solidRow, t);
  t.width = w;
  t.height = h;
  t.border = image.border;
  t.clearMiddle = ClearMiddle(t);
  t.lastUsed = Now();
  backend_.Take(t);
  return t;
}

Texture* TextureCache::Picture(const std::string& name) {
  if (auto it = images_.find(name); it != images_.end()) return &it->second;
  if (missing_.count(name) || !provider_) return nullptr;
  std::optional<Image> image = provider_(name, scale_ > 0 ? scale_ : 1);
  Texture t = image ? Make(*image) : Texture{};
  if (!t.Valid()) {
    // Remembered, so that the provider is not asked again at every draw; Forget clears it.
    missing_.insert(name);
    return nullptr;
  }
  return &images_.emplace(name, std::move(t)).first->second;
}

void TextureCache::MakeAhead(const std::string& name) {
  // A last use set 3 seconds ahead: with the 3 that Purge allows, an undrawn picture stays for 6.
  if (Texture* t = Picture(name)) t->lastUsed = Now() + kImageKeepFor;
}

void TextureCache::Adopt(const std::string& name, const Image& image) {
  // The first picture of a name stays, so pointers to it remain good. An adopted one is found even
  // if its name was noted as missing, since Picture asks images_ first.
  if (images_.count(name)) return;
  Texture t = Make(image);
  if (t.Valid()) images_.emplace(name, std::move(t));
}

bool TextureCache::Touch(const std::string& name, double now) {
  if (auto it = images_.find(name); it != images_.end()) {
    it->second.lastUsed = now;
    return true;
  }
  // A missing name counts as known too: there is nothing left to make for it.
  return missing_.count(name) > 0;
}

Texture* TextureCache::Text(const TextRequest& request, double now) {
  const std::string key = TextKey(request);
  if (auto it = texts_.find(key); it != texts_.end()) {
    it->second.lastUsed = now;
    return &it->second;
  }
  std::optional<Image> image = RasterizeText(request);
  // Unlike a missing picture, a failed text is not remembered and is tried again on the next call.
  if (!image) return nullptr;
  Texture t = Make(*image);
  if (!t.Valid()) return nullptr;
  return &texts_.emplace(key, std::move(t)).first->second;
}

Texture* TextureCache::Round() {
  // Made on first use and kept from then on: neither Purge nor Forget touches it, and Bytes leaves
  // it out.
  if (!round_.Valid()) round_ = Make(Disc());
  return round_.Valid() ? &round_ : nullptr;
}

void TextureCache::Forget() {
  images_.clear();
  missing_.clear();
}

void TextureCache::Purge(double now) {
  DropUnused(texts_, kTextKeepFor, now);
  DropUnused(images_, kImageKeepFor, now);
}

size_t TextureCache::Bytes() const {
  auto of = [](const Texture& t) {
    size_t bytes = static_cast<size_t>(t.width) * t.height * 4;
    for (const auto& p : t.prepared) bytes += p.pixels.size() * 4;
    return bytes;
  };
  size_t bytes = 0;
  for (const auto& [name, t] : images_) bytes += of(t);
  for (const auto& [key, t] : texts_) bytes += of(t);
  return bytes;
}

}  // namespace engine
