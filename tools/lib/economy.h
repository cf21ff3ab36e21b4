#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "config/level_info_data.h"
#include "lib/solver.h"

namespace content {

// Coins one play earns under a level's economics record, by the card table's own coin rules:
// link coins for every collected card, the grade bonuses, and at a win the cards left in the draw
// pile and the completion bonus. The ticket is not taken off.
int64_t PlayEarnings(const summit::LevelInfoData& info, const PlayResult& play, int drawPileSize);
// What the cards left in the draw pile pay at a win when `left` of them remain.
int64_t LeftCardsPayout(const summit::LevelInfoData& info, int left);

// The players whose coins the economy is set against.
enum class Player { Heuristic, Casual };
const char* PlayerName(Player player);
PlayResult PlayAs(Player player, const Deal& deal, uint64_t seed);

// How a run through the levels goes: every level in turn, each tried until it is won but at most
// `tries` times (then the player moves on), paying its ticket each time; every `freeEvery` levels
// the player also collects `freeCoins` (the free coins that a break of twenty minutes brings).
struct RunRules {
  int64_t startCoins = 13000;
  int tries = 12;
  int freeEvery = 0;
  int64_t freeCoins = 0;
};
// The casual player's run: the start coins and the free coins of a break every ten levels.
RunRules CasualRules();

struct IslandCoins {
  int island = 0;
  int won = 0;      // levels won
  int plays = 0;
  int64_t coins = 0;   // at the island's end
  int64_t lowest = 0;  // the lowest balance on the island
};
struct CoinRun {
  bool affordable = true;  // every ticket could be paid
  int shortAt = 0;         // the level whose ticket could not be paid
  std::vector<IslandCoins> islands;
};
// Plays levels `first` to `last` (1 and up) as `player`. The deal of each try depends only on the
// level and the try, so a run's islands can be compared between runs that start elsewhere.
CoinRun PlayLevels(const std::string& assets, int first, int last, Player player, const RunRules& rules);

}  // namespace content
