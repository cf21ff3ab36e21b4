#pragma once

#include <cstdint>

#include "config/level_info_data.h"
#include "lib/solver.h"

namespace content {

// Coins one play earns under a level's economics record, by the card table's own coin rules:
// link coins for every collected card, the grade bonuses, and at a win the cards left in the draw
// pile and the completion bonus. The ticket is not taken off.
int64_t PlayEarnings(const summit::LevelInfoData& info, const PlayResult& play, int drawPileSize);

}  // namespace content
