// Plays seeded deals of one level with the greedy bot and reports how they went.

#include <cstdio>
#include <spdlog/spdlog.h>
#include <string>

#include "app/application.h"
#include "app/bootstrap.h"
#include "lib/args.h"
#include "lib/board_bot.h"
#include "lib/game_deal.h"

// Each deal gets a world of its own, seeded with the first seed plus the deal's index, so any one
// deal can be replayed alone by passing its seed. StartLevel brings that world to a running table
// and PlayGreedy plays it to the end. Only deals that started enter the totals, and the report
// divides by their number rather than by the number asked for.
int main(int argc, char** argv) {
  tools::Args args("board_bot", "Plays seeded deals of one level with the greedy bot and reports how they went.",
                   {{"--assets", "DIR", "the game's assets", app::DefaultAssetsFolder()},
                    {"--world", "W", "the level's island", "1", tools::Kind::Number},
                    {"--level", "L", "the level", "3", tools::Kind::Number},
                    {"--deals", "N", "how many deals to play", "100", tools::Kind::Number},
                    {"--seed", "S", "the seed of the first deal; the others follow it", "1", tools::Kind::Number}});
  if (auto status = args.Parse(argc, argv)) return *status;
  const std::string& assets = args.Text("--assets");
  if (!content::HasGameContent("board_bot", assets)) return 1;
  const int world = args.Int("--world"), level = args.Int("--level"), deals = args.Int("--deals");
  const auto seed = static_cast<unsigned long long>(args.Number("--seed"));
  spdlog::set_level(spdlog::level::off);
  int started = 0, won = 0;
  long collected = 0, drawn = 0;
  double seconds = 0;
  for (int d = 0; d < deals; ++d) {
    engine::WorldOptions options;
    options.assetsRoot = assets;
    options.seed = seed + static_cast<unsigned long long>(d);
    engine::World w(options);
    app::Bootstrap(w);
    uint64_t frames = 0;
    // A deal that does not start is dropped whole: neither its frames nor its cards reach the
    // averages.
    if (!bot::StartLevel(w, summit::ScheduleData(world, 0, level), frames)) continue;
    const bot::Result r = bot::PlayGreedy(w);
    ++started;
    won += r.won ? 1 : 0;
    collected += r.collected;
    drawn += r.drawn;
    // Both frame counts are of 1/60 s steps, so 1800 frames of loading and 5400 of play add 120 s.
    seconds += static_cast<double>(frames + r.frames) / 60.0;
  }
  // Returning here also keeps the divisions below from a zero count.
  if (started == 0) {
    std::fprintf(stderr, "level %d %d did not start\n", world, level);
    return 1;
  }
  std::printf("level %d %d: %d deals, %d won (%.1f%%), %.1f cards collected and %.1f drawn per deal, %.1f s per deal\n",
              world, level, started, won, 100.0 * won / started, static_cast<double>(collected) / started,
              static_cast<double>(drawn) / started, seconds / started);
  return 0;
}
