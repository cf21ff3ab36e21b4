#pragma once

#include <cstdint>
#include <string>

#include "config/level_info_data.h"
#include "lib/solver.h"

namespace content {

// Coins one play earns under a level's economics record, by the card table's own coin rules:
// link coins for every collected card, the grade bonuses, and at a win the cards left in the draw
// pile and the completion bonus. The ticket is not taken off.
int64_t PlayEarnings(const summit::LevelInfoData& info, const PlayResult& play, int drawPileSize);

// An island played by the heuristic player from `startCoins`: every level in turn, each tried up
// to `tries` times (paying its ticket each time) until it is won.
struct IslandRun {
  bool affordable = true;  // every ticket could be paid
  int won = 0;
  int plays = 0;
  int64_t coins = 0;   // at the end
  int64_t lowest = 0;  // the lowest balance along the way
};
IslandRun PlayIsland(const std::string& assets, int island, int64_t startCoins, int tries = 3);

}  // namespace content
