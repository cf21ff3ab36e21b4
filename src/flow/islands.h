#pragma once

#include <string>

#include "engine/math.h"

namespace summit::Islands {

// Twenty levels to an island, numbered across islands: island w holds levels 20·(w − 1) + 1 to
// 20·w; island 1 also holds level 0, the first lesson.
constexpr int kLevelsPerIsland = 20;
constexpr int kStarsPerIsland = 3 * kLevelsPerIsland;
constexpr int kChestEvery = 10;

int FirstLevel(int world);
int LastLevel(int world);
int WorldOfLevel(int level);

// Each completed island (its last level won) unlocks a card back: island w the back w + 1, when
// the catalogue has one. A new back raises the chooser's tip and is saved.
void UnlockCardBacks();

// An island ships when the level file of its first level is among the assets.
bool Ships(int world);
// How many islands ship, counted from island 1 up to the first one that does not.
int ShippedCount();

// Each island's name and colours.
std::string Name(int world);
engine::Color SkyColor(int world);
engine::Color LandColor(int world);
engine::Color PathColor(int world);

}  // namespace summit::Islands
