/*
 * Measures how winnable a level is by dealing it from many seeds and playing each deal with the
 * complete search and three simpler players. The level number picks both files of the level, whose
 * hash goes into the result so that stored figures can be matched to the files they came from.
 * Sums gathered over the deals become shares and averages at the end, which the JSON functions
 * store and read back. A table of floors tells how large the share of perfect play must be.
 */
#include "lib/sweep.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <sstream>

#include "engine/hash.h"
#include "config/level_info_data.h"
#include "lib/economy.h"
#include "lib/game_deal.h"
#include "lib/players.h"
#include "lib/solver.h"

namespace content {

// Twenty levels to a world: 20 gives 1, 21 gives 39 / 20 + 1 for level 40, that is 2, and 41 gives
// 3.
int WorldOfLevel(int level) { return level <= 20 ? 1 : (level - 1) / 20 + 1; }

std::string LevelPath(const std::string& assets, int level) {
  return assets + "/Games/Levels/" + std::to_string(WorldOfLevel(level)) + "/" + std::to_string(level) + ".json";
}

std::string EconomicsPath(const std::string& assets, int level) {
  return assets + "/Games/Maps/" + std::to_string(WorldOfLevel(level)) + "/" + std::to_string(level) + ".json";
}

// None means the file could not be opened; an empty file gives an empty string. Binary mode keeps
// line endings as stored, so the hash sees the exact bytes.
std::optional<std::string> ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

std::optional<std::string> LevelHash(const std::string& assets, int level) {
  const auto layout = ReadFile(LevelPath(assets, level));
  const auto economics = ReadFile(EconomicsPath(assets, level));
  if (!layout || !economics) return std::nullopt;
  engine::Fnv1a h;
  for (const std::string* text : {&*layout, &*economics}) {
    h.Bytes(text->data(), text->size());
    // Marks the end of each text, so that bytes moved from the end of one file to the start of the
    // other still change the hash.
    h.Add(uint8_t{0xff});
  }
  // Sixteen hex digits and the closing null.
  char buf[17];
  std::snprintf(buf, sizeof buf, "%016llx", static_cast<unsigned long long>(h.h));
  return std::string(buf);
}

std::optional<LevelSweep> SweepLevel(const std::string& assets, int level, int deals) {
  const auto hash = LevelHash(assets, level);
  if (!hash) return std::nullopt;
  LevelSweep s;
  s.level = level;
  s.hash = *hash;
  DealRequest request{assets, WorldOfLevel(level), level, 1, level <= 2};
  std::string error;
  const auto info = summit::LevelInfoData::Parse(ReadFile(EconomicsPath(assets, level)).value_or(""), error);
  int perfect = 0, heuristic = 0, casual = 0, greedy = 0;
  double draws = 0, ms = 0;
  for (int d = 0; d < deals; ++d) {
    // Seeds run from 1 to `deals`, so a repeated sweep asks for the same deals.
    request.seed = 1 + static_cast<unsigned long long>(d);
    const auto deal = DealFromGame(request);
    if (!deal) continue;
    // Counts only deals that came about; the shares below divide by this, not by `deals`. The card
    // counts are those of the first one.
    if (s.deals++ == 0) {
      s.cards = static_cast<int>(deal->desk.size());
      s.handCount = static_cast<int>(deal->draw.size());
    }
    const auto start = std::chrono::steady_clock::now();
    const auto solved = Solve(*deal);
    ms += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    if (!solved.decided) {
      ++s.undecided;
      s.undecidedSeeds.push_back(static_cast<int>(request.seed));
    }
    if (solved.winnable) {
      ++perfect;
      draws += solved.draws;
    }
    const PlayResult play = PlayHeuristic(*deal);
    heuristic += play.won ? 1 : 0;
    // Without a readable economics record `bestCoins` stays 0, while the rest is still measured.
    if (info) s.bestCoins = std::max(s.bestCoins, PlayEarnings(*info, play, static_cast<int>(deal->draw.size())));
    casual += PlayCasual(*deal, request.seed).won ? 1 : 0;
    greedy += PlayGreedy(*deal).won ? 1 : 0;
  }
  if (s.deals == 0) return std::nullopt;
  s.perfect = static_cast<double>(perfect) / s.deals;
  s.heuristic = static_cast<double>(heuristic) / s.deals;
  s.casual = static_cast<double>(casual) / s.deals;
  s.greedy = static_cast<double>(greedy) / s.deals;
  // Averaged over the won deals alone; with none won it is 0 instead of a division by zero.
  s.draws = perfect ? draws / perfect : 0;
  s.solveMs = ms / s.deals;
  return s;
}

namespace {
double Round3(double v) { return std::round(v * 1000) / 1000; }
}  // namespace

nlohmann::ordered_json ToJson(const LevelSweep& s) {
  return {{"level", s.level},         {"hash", s.hash},          {"cards", s.cards},
          {"handCount", s.handCount}, {"deals", s.deals},        {"perfect", Round3(s.perfect)},
          {"heuristic", Round3(s.heuristic)}, {"casual", Round3(s.casual)}, {"greedy", Round3(s.greedy)}, {"draws", Round3(s.draws)},
          {"solveMs", Round3(s.solveMs)}, {"bestCoins", s.bestCoins}, {"undecided", s.undecided}};
}

// Missing keys take the defaults, so records lacking a field still load; a missing level becomes
// -1, which is no real level.
LevelSweep FromJson(const nlohmann::json& j) {
  LevelSweep s;
  s.level = j.value("level", -1);
  s.hash = j.value("hash", std::string());
  s.cards = j.value("cards", 0);
  s.handCount = j.value("handCount", 0);
  s.deals = j.value("deals", 0);
  s.perfect = j.value("perfect", 0.0);
  s.heuristic = j.value("heuristic", 0.0);
  s.casual = j.value("casual", 0.0);
  s.greedy = j.value("greedy", 0.0);
  s.draws = j.value("draws", 0.0);
  s.solveMs = j.value("solveMs", 0.0);
  s.bestCoins = j.value("bestCoins", int64_t{0});
  s.undecided = j.value("undecided", 0);
  return s;
}

double PerfectPlayFloor(int level) {
  if (level <= 2) return 1.0;  // the lessons always work
  static constexpr double kFloors[] = {0.90, 0.85, 0.80, 0.75, 0.70, 0.65, 0.61, 0.58, 0.54, 0.50};
  // Both count from 0: level 110 has island 5 and place 9, so its floor is 0.40, while level 109
  // gets 0.65 from the table.
  const int island = WorldOfLevel(level) - 1, place = (level - 1) % 20;
  // From the sixth island on, the harder levels halfway and at the end may go below the island's
  // floor, but never below this.
  constexpr double kHardestFloor = 0.40;
  if (island >= 5 && (place == 9 || place == 19)) return kHardestFloor;
  // Islands past the tenth keep the last floor, 0.50.
  return kFloors[std::min(island, 9)];
}

}  // namespace content
