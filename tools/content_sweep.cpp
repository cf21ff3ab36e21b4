// The content sweep: deals every shipped level many times with the game's own code, decides each
// deal with perfect play and plays it with the heuristic and the plain player, and writes the
// results beside the levels (assets/Games/Levels/sweep.json). The content tests check that those
// results still fit the committed level files and lie within each island's bounds.
//
//   content_sweep [--assets DIR] [--deals N] [--from L] [--to L] [--out FILE]
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <spdlog/spdlog.h>
#include <string>

#include "app/application.h"
#include "lib/sweep.h"

int main(int argc, char** argv) {
  std::string assets = app::DefaultAssetsFolder(), out;
  int deals = 200, from = 0, to = 100;
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string flag = argv[i], value = argv[i + 1];
    if (flag == "--assets") assets = value;
    else if (flag == "--deals") deals = std::atoi(value.c_str());
    else if (flag == "--from") from = std::atoi(value.c_str());
    else if (flag == "--to") to = std::atoi(value.c_str());
    else if (flag == "--out") out = value;
    else {
      std::fprintf(stderr, "usage: content_sweep [--assets DIR] [--deals N] [--from L] [--to L] [--out FILE]\n");
      return 2;
    }
  }
  if (out.empty()) out = assets + "/Games/Levels/sweep.json";
  spdlog::set_level(spdlog::level::off);
  nlohmann::ordered_json levels = nlohmann::ordered_json::array();
  int failures = 0;
  for (int level = from; level <= to; ++level) {
    const auto s = content::SweepLevel(assets, level, deals);
    if (!s) {
      std::fprintf(stderr, "level %d: not shipped or does not start\n", level);
      ++failures;
      continue;
    }
    const bool low = s->perfect < content::PerfectPlayFloor(level);
    failures += low ? 1 : 0;
    std::printf("level %3d  cards %2d  hand %2d  perfect %5.1f%%  heuristic %5.1f%%  greedy %5.1f%%  draws %4.1f  %6.1f ms%s\n",
                level, s->cards, s->handCount, 100 * s->perfect, 100 * s->heuristic, 100 * s->greedy, s->draws, s->solveMs,
                low ? "  BELOW THE ISLAND'S FLOOR" : "");
    std::fflush(stdout);
    levels.push_back(content::ToJson(*s));
  }
  std::ofstream file(out, std::ios::binary);
  file << nlohmann::ordered_json{{"deals", deals}, {"levels", levels}}.dump(1, '\t') << "\n";
  return failures == 0 && file ? 0 : 1;
}
