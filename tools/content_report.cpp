// A summary per island of the committed sweep (assets/Games/Levels/sweep.json) and of the
// heuristic player's coins over each island from the 13,000 starting coins.
#include <cstdio>
#include <spdlog/spdlog.h>
#include <string>

#include "app/application.h"
#include "lib/args.h"
#include "lib/economy.h"
#include "lib/sweep.h"

int main(int argc, char** argv) {
  tools::Args args("content_report",
                   "A summary per island of the committed sweep and of the heuristic player's coins over each island\n"
                   "from the 13,000 starting coins.",
                   {{"--assets", "DIR", "the game's assets, with Games/Levels/sweep.json", app::DefaultAssetsFolder()}});
  if (auto status = args.Parse(argc, argv)) return *status;
  const std::string& assets = args.Text("--assets");
  spdlog::set_level(spdlog::level::off);
  const auto text = content::ReadFile(assets + "/Games/Levels/sweep.json");
  if (!text) {
    std::fprintf(stderr, "no sweep results: run scripts/content sweep\n");
    return 1;
  }
  const auto sweep = nlohmann::json::parse(*text);
  std::printf("| island | levels | desk cards | draw pile | perfect play | heuristic | greedy | solve ms/deal | coins after (from 13,000) | lowest |\n");
  std::printf("|---|---|---|---|---|---|---|---|---|---|\n");
  for (int island = 1; island <= 5; ++island) {
    int count = 0, cardsMin = 99, cardsMax = 0, handMin = 99, handMax = 0;
    double perfect = 0, heuristic = 0, greedy = 0, ms = 0, perfectMin = 1;
    for (const auto& entry : sweep["levels"]) {
      const content::LevelSweep s = content::FromJson(entry);
      if (s.level < 1 || content::WorldOfLevel(s.level) != island) continue;
      ++count;
      cardsMin = std::min(cardsMin, s.cards), cardsMax = std::max(cardsMax, s.cards);
      handMin = std::min(handMin, s.handCount), handMax = std::max(handMax, s.handCount);
      perfect += s.perfect, heuristic += s.heuristic, greedy += s.greedy, ms += s.solveMs;
      perfectMin = std::min(perfectMin, s.perfect);
    }
    if (count == 0) continue;
    const content::IslandRun run = content::PlayIsland(assets, island, 13000);
    std::printf("| %d | %d | %d–%d | %d–%d | %.0f%% (lowest %.0f%%) | %.0f%% | %.0f%% | %.1f | %lld%s | %lld |\n", island, count,
                cardsMin, cardsMax, handMin, handMax, 100 * perfect / count, 100 * perfectMin, 100 * heuristic / count,
                100 * greedy / count, ms / count, static_cast<long long>(run.coins), run.affordable ? "" : " (ran short)",
                static_cast<long long>(run.lowest));
  }
  return 0;
}
