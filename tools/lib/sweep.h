#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

namespace content {

// What the sweep measures of one shipped level.
struct LevelSweep {
  int level = 0;
  std::string hash;  // of the level file and the economics record together
  int cards = 0;
  int handCount = 0;
  int deals = 0;
  double perfect = 0;    // share of deals perfect play wins with the draw pile alone
  double heuristic = 0;  // share the heuristic player wins
  double casual = 0;     // share the casual player wins
  double greedy = 0;     // share the plainest player wins
  double draws = 0;      // fewest draws, averaged over won deals
  double solveMs = 0;
  int64_t bestCoins = 0;  // the most one of the heuristic player's plays earned
  int undecided = 0;      // deals perfect play left neither won nor proven lost (counted as not won)
  std::vector<int> undecidedSeeds;  // their seeds, for a closer look (not stored)
};

int WorldOfLevel(int level);
std::string LevelPath(const std::string& assets, int level);
std::string EconomicsPath(const std::string& assets, int level);
std::optional<std::string> ReadFile(const std::string& path);
// A hash of the two files that make the level, to tell when results no longer fit the files.
std::optional<std::string> LevelHash(const std::string& assets, int level);

// Deals `deals` seeds of the level with the game's own code and plays each four ways.
std::optional<LevelSweep> SweepLevel(const std::string& assets, int level, int deals);

nlohmann::ordered_json ToJson(const LevelSweep& s);
LevelSweep FromJson(const nlohmann::json& j);

// The lowest share of deals perfect play must win on a level: its island's floor, lower on the
// harder levels of the later islands.
double PerfectPlayFloor(int level);

}  // namespace content
