#pragma once

#include <cstdint>

#include "lib/solver.h"

namespace content {

// How far ahead the heuristic player looks (PlayHeuristic's default).
inline constexpr int kHeuristicLookahead = 6;

// How often a casual player slips from the heuristic player's choice. One move in ten is some
// other card that fits, picked at random: a casual player sees that a card fits, not which one
// opens the longer run. One match in thirty goes unseen and the player draws instead: over the
// thirty to sixty moves of a level that is a missed match or two. Measured on islands 1 to 5,
// the casual player then wins about halfway between the heuristic and the plainest player (a
// missed match costs far more than another card: one in twelve would put it below the plainest).
struct CasualSlips {
  double otherCard = 1.0 / 10;
  double missedMatch = 1.0 / 30;
};
// The heuristic player with a casual player's slips; the same `seed` slips the same way.
PlayResult PlayCasual(const Deal& deal, uint64_t seed, CasualSlips slips = {});

}  // namespace content
