// The content sweep: deals every shipped level many times with the game's own code, decides each
// deal with perfect play and plays it with the heuristic and the plain player; the results are
// kept beside the levels (assets/Games/Levels/sweep.json, written when named by --out). The content
// tests check that those results still fit the committed level files and lie within each island's bounds.
#include <cstdio>
#include <fstream>
#include <spdlog/spdlog.h>
#include <string>

#include "app/application.h"
#include "lib/args.h"
#include "lib/game_deal.h"
#include "lib/parallel.h"
#include "lib/sweep.h"

namespace {
// "  undecided 2 (seeds 14 71)", or nothing when every deal was decided.
std::string UndecidedText(const content::LevelSweep& s) {
  if (s.undecided == 0) return "";
  std::string text = "  undecided " + std::to_string(s.undecided) + " (seeds";
  for (int seed : s.undecidedSeeds) text += " " + std::to_string(seed);
  return text + ")";
}
}  // namespace

int main(int argc, char** argv) {
  tools::Args args("content_sweep",
                   "Deals every shipped level many times, decides each deal with perfect play, plays it with the\n"
                   "heuristic, the casual and the plain player and prints a line per level (with the seeds of the deals it left\n"
                   "undecided); with --out it also writes the results.",
                   {{"--assets", "DIR", "the game's assets", app::DefaultAssetsFolder()},
                    {"--deals", "N", "deals per level", "200", tools::Kind::Number},
                    {"--from", "L", "the first level", "0", tools::Kind::Number},
                    {"--to", "L", "the last level", "200", tools::Kind::Number},
                    {"--jobs", "N", "levels swept at once, each in a process of its own", "1", tools::Kind::Number},
                    {"--out", "FILE", "where to write the results (the committed ones: assets/Games/Levels/sweep.json)"}});
  if (auto status = args.Parse(argc, argv)) return *status;
  const std::string& assets = args.Text("--assets");
  if (!content::HasGameContent("content_sweep", assets)) return 1;
  const int deals = args.Int("--deals"), from = args.Int("--from"), to = args.Int("--to");
  spdlog::set_level(spdlog::level::off);
  const auto results = tools::RunInProcesses(std::max(0, to - from + 1), args.Int("--jobs"), [&](int i) -> std::string {
    const int level = from + i;
    const auto s = content::SweepLevel(assets, level, deals);
    if (!s) return "";
    std::printf("level %3d  cards %2d  hand %2d  perfect %5.1f%%  heuristic %5.1f%%  casual %5.1f%%  greedy %5.1f%%  draws %4.1f  %6.1f ms%s%s\n",
                level, s->cards, s->handCount, 100 * s->perfect, 100 * s->heuristic, 100 * s->casual, 100 * s->greedy, s->draws,
                s->solveMs, UndecidedText(*s).c_str(),
                s->perfect < content::PerfectPlayFloor(level) ? "  BELOW THE ISLAND'S FLOOR" : "");
    std::fflush(stdout);
    return content::ToJson(*s).dump();
  });
  nlohmann::ordered_json levels = nlohmann::ordered_json::array();
  int failures = 0, undecided = 0;
  for (size_t i = 0; i < results.size(); ++i) {
    if (results[i].empty()) {
      std::fprintf(stderr, "level %d: not shipped or does not start\n", from + static_cast<int>(i));
      ++failures;
      continue;
    }
    const auto entry = nlohmann::ordered_json::parse(results[i]);
    failures += content::FromJson(entry).perfect < content::PerfectPlayFloor(entry.value("level", 0)) ? 1 : 0;
    undecided += entry.value("undecided", 0);
    levels.push_back(entry);
  }
  std::printf("%d deals undecided\n", undecided);
  if (!args.Given("--out")) return failures == 0 ? 0 : 1;
  std::ofstream file(args.Text("--out"), std::ios::binary);
  file << nlohmann::ordered_json{{"deals", deals}, {"levels", levels}}.dump(1, '\t') << "\n";
  return failures == 0 && file ? 0 : 1;
}
