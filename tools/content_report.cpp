// A summary per island of the committed sweep (assets/Games/Levels/sweep.json), of the coins of
// the heuristic and the casual player over all islands in turn from the 13,000 starting coins,
// and of the solver's time per deal by desk size.
#include <algorithm>
#include <cstdio>
#include <map>
#include <spdlog/spdlog.h>
#include <string>

#include "app/application.h"
#include "config/level_info_data.h"
#include "lib/args.h"
#include "lib/economy.h"
#include "lib/game_deal.h"
#include "lib/sweep.h"

namespace {

// Reads the saved sweep, plays all its levels from 1 up again for two kinds of player to follow
// their coins, and prints two Markdown tables: one row per island, then one per range of desk
// sizes. Ticket and Coins supply cells of the first table. Ticket reads the price from the level's
// own economics record, not from the sweep, and gives 0 when that record is missing or does not
// parse.
int Ticket(const std::string& assets, int level) {
  std::string error;
  const auto info = summit::LevelInfoData::Parse(content::ReadFile(content::EconomicsPath(assets, level)).value_or(""), error);
  return info ? info->LevelTicketCoins : 0;
}

// A run that could not be paid for ends early, so its list of islands is shorter. With three
// islands recorded and the run not affordable, index 2 is marked as the one where it ran short and
// index 3 onwards reads "ran short before".
std::string Coins(const content::CoinRun& run, size_t island) {
  if (island >= run.islands.size()) return "ran short before";
  const content::IslandCoins& c = run.islands[island];
  // Two 64-bit numbers take at most 20 characters each and the fixed text 21, so 61 of the 96 are
  // the most that is used.
  char text[96];
  std::snprintf(text, sizeof text, "%lld (lowest %lld)%s", static_cast<long long>(c.coins), static_cast<long long>(c.lowest),
                !run.affordable && island + 1 == run.islands.size() ? ", ran short" : "");
  return text;
}

}  // namespace

int main(int argc, char** argv) {
  tools::Args args("content_report",
                   "A summary per island of the committed sweep, of the heuristic and the casual player's coins over the\n"
                   "islands in turn from the 13,000 starting coins, and of the solver's time per deal by desk size.",
                   {{"--assets", "DIR", "the game's assets, with Games/Levels/sweep.json", app::DefaultAssetsFolder()}});
  if (auto status = args.Parse(argc, argv)) return *status;
  const std::string& assets = args.Text("--assets");
  if (!content::HasGameContent("content_report", assets)) return 1;
  spdlog::set_level(spdlog::level::off);
  const auto text = content::ReadFile(assets + "/Games/Levels/sweep.json");
  if (!text) {
    std::fprintf(stderr, "no sweep results: run scripts/content sweep\n");
    return 1;
  }
  std::vector<content::LevelSweep> levels;
  const auto sweep = nlohmann::json::parse(*text);  // kept: a range over a temporary's member would dangle
  for (const auto& entry : sweep["levels"]) levels.push_back(content::FromJson(entry));
  int last = 0;
  // The highest level number, not the count, so gaps in the sweep and its order do not matter.
  for (const auto& s : levels) last = std::max(last, s.level);
  const auto strong = content::PlayLevels(assets, 1, last, content::Player::Heuristic, {});
  const auto casual = content::PlayLevels(assets, 1, last, content::Player::Casual, content::CasualRules());
  std::printf("| island | desk cards | draw pile | perfect play | heuristic | casual | greedy | solve ms/deal | tickets | "
              "best play / ticket | heuristic's coins after | casual's coins after |\n");
  std::printf("|---|---|---|---|---|---|---|---|---|---|---|---|\n");
  for (int island = 1; island <= content::WorldOfLevel(last); ++island) {
    // The minimums start high and the maximums at 0, so that the first level counted sets them.
    int count = 0, cardsMin = 999, cardsMax = 0, handMin = 999, handMax = 0, ticketMin = 1 << 30, ticketMax = 0;
    double perfect = 0, heuristic = 0, slipping = 0, greedy = 0, ms = 0, perfectMin = 1, bestRatio = 0;
    for (const auto& s : levels) {
      // Level 0 belongs to no island row, but it still counts in the table of desk sizes below.
      if (s.level < 1 || content::WorldOfLevel(s.level) != island) continue;
      ++count;
      cardsMin = std::min(cardsMin, s.cards), cardsMax = std::max(cardsMax, s.cards);
      handMin = std::min(handMin, s.handCount), handMax = std::max(handMax, s.handCount);
      perfect += s.perfect, heuristic += s.heuristic, slipping += s.casual, greedy += s.greedy, ms += s.solveMs;
      perfectMin = std::min(perfectMin, s.perfect);
      const int ticket = Ticket(assets, s.level);
      ticketMin = std::min(ticketMin, ticket), ticketMax = std::max(ticketMax, ticket);
      // A ticket of 0 still shows in the price range but must stay out of the division. Best coins
      // of 9000 on a ticket of 1500 give 6.0, and the island keeps its highest such ratio.
      if (ticket > 0) bestRatio = std::max(bestRatio, static_cast<double>(s.bestCoins) / ticket);
    }
    // An island without swept levels gets no row, which also keeps the means below from dividing
    // by zero.
    if (count == 0) continue;
    // Islands count from 1, the runs' lists from 0.
    const size_t i = static_cast<size_t>(island - 1);
    std::printf("| %d | %d–%d | %d–%d | %.0f%% (lowest %.0f%%) | %.0f%% | %.0f%% | %.0f%% | %.1f | %d–%d | %.1f | %s | %s |\n", island,
                cardsMin, cardsMax, handMin, handMax, 100 * perfect / count, 100 * perfectMin, 100 * heuristic / count,
                100 * slipping / count, 100 * greedy / count, ms / count, ticketMin, ticketMax, bestRatio, Coins(strong, i).c_str(),
                Coins(casual, i).c_str());
  }
  // Desk sizes about 20, 28, 40 and 52 cards, and the largest.
  const std::vector<std::pair<int, const char*>> sizes = {{20, "up to 20"}, {28, "21–28"}, {40, "29–40"}, {52, "41–52"}, {1000, "over 52"}};
  std::printf("\n| desk cards | levels | solve ms/deal (mean of levels) | slowest level |\n|---|---|---|---|\n");
  int below = 0;
  // Each range begins just above the limit of the one before: with below at 28 and most at 40 it
  // takes desks of 29 to 40 cards. The sizes must therefore stay in ascending order.
  for (const auto& [most, name] : sizes) {
    int count = 0;
    double ms = 0, slowest = 0;
    for (const auto& s : levels) {
      if (s.cards <= below || s.cards > most) continue;
      ++count;
      ms += s.solveMs;
      slowest = std::max(slowest, s.solveMs);
    }
    below = most;
    // Each level weighs the same in this mean, however many deals it was swept with; a range
    // without levels gets no row.
    if (count > 0) std::printf("| %s | %d | %.1f | %.1f |\n", name, count, ms / count, slowest);
  }
  return 0;
}
