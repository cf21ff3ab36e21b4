#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "art/raster.h"
#include "engine/image.h"

namespace art::detail {

// Pixel sizes: design units are pixels of a 1080-line output.
inline int Px(float design, float scale) { return std::max(1, static_cast<int>(std::lround(design * scale))); }

constexpr float kCardW = 167, kCardH = 246;

std::optional<engine::Image> CardImage(std::string_view name, float scale);
std::optional<engine::Image> UiImage(std::string_view name, float scale);
std::optional<engine::Image> SceneImage(std::string_view name, float scale);
std::optional<engine::Image> IslandImage(std::string_view name, float scale);  // islands.cpp
std::optional<engine::Image> MiniGameImage(std::string_view name, float scale);  // minigames.cpp
std::optional<engine::Image> GuideImage(std::string_view name, float scale);   // guide_art.cpp
// "ui/booster/<kind>" and the small "ui/booster_mini/<kind>", by the kind's member name.
std::optional<engine::Image> BoosterIcon(std::string_view name, float scale);    // booster_icons.cpp
std::optional<engine::Image> AvatarImage(std::string_view name, float scale);    // avatars.cpp

// The white rounded card on which faces are drawn; `u` is one design unit in pixels.
Raster CardBase(float scale, float& u, Rgba top = Hex(0xffffff), Rgba bottom = Hex(0xf2efe6));
void CardEdge(Raster& r, float u, Rgba color);
float CardShape(float x, float y, float w, float h, float u);

// How loud mono samples in −1..1 sound (see art::Loudness).
float Loudness(const float* samples, size_t count, int rate);

// Shapes shared by cards and icons (sizes in pixels).
void DrawCoin(Raster& r, float cx, float cy, float radius);
void DrawStar(Raster& r, float cx, float cy, float radius, Rgba fill, Rgba rim);
void DrawPeaks(Raster& r, float cx, float cy, float size, Rgba rock, Rgba snow);

}  // namespace art::detail
