#pragma once

#include <cstdint>
#include <vector>

#include "art/raster.h"

// The things drawn on the islands (island_motifs.cpp): each island's scattered features, its
// landmark and the faint figures in its table's felt. Sizes and places are in pixels.

namespace art::detail {

enum class Motif { Bella, Skull, Pyramid, Ice, Volcano, FungFu, Easter, Candy, Tigridia, Tortoise };

struct IslandTheme {
  Motif motif;
  unsigned seaDeep, seaShallow, sand, low, high, rock, cap;
  unsigned a, b, c;  // the motif's own colours
  unsigned felt;     // the card table
};

// One feature about `s` across, standing at (x, y); `hash` picks among the island's kinds.
void DrawFeature(Raster& r, const IslandTheme& t, float x, float y, float s, uint32_t hash);
// A feature of the sea around the island (icebergs); nothing for most islands.
void DrawSeaFeature(Raster& r, const IslandTheme& t, float x, float y, float s, uint32_t hash);
// The island's landmark about `size` high, centred at (x, y); false when the island has none.
bool DrawLandmark(Raster& r, const IslandTheme& t, float x, float y, float size);
// Tortoise Island's flippers where the sea is (`height` ≤ 0 per pixel) about a shell with those
// radii, and its head at `headX`; nothing for the other islands.
void DrawTortoiseLimbs(Raster& r, const IslandTheme& t, const std::vector<float>& height, P2 centre, P2 radii, float headX);
// One figure of the table's felt pattern, in full colour (the felt presses it in faintly).
void DrawTableMotif(Raster& r, const IslandTheme& t, float x, float y, float s, uint32_t hash);

}  // namespace art::detail
