// Plays seeded deals of one level with the greedy bot and reports how they went.
//
//   board_bot [--assets DIR] [--world W] [--level L] [--deals N] [--seed S]

#include <cstdio>
#include <cstdlib>
#include <spdlog/spdlog.h>
#include <string>

#include "app/application.h"
#include "app/bootstrap.h"
#include "lib/board_bot.h"

int main(int argc, char** argv) {
  std::string assets = app::DefaultAssetsFolder();
  int world = 1, level = 3, deals = 100;
  unsigned long long seed = 1;
  for (int i = 1; i + 1 < argc; i += 2) {
    const std::string flag = argv[i], value = argv[i + 1];
    if (flag == "--assets") assets = value;
    else if (flag == "--world") world = std::atoi(value.c_str());
    else if (flag == "--level") level = std::atoi(value.c_str());
    else if (flag == "--deals") deals = std::atoi(value.c_str());
    else if (flag == "--seed") seed = std::strtoull(value.c_str(), nullptr, 10);
    else {
      std::fprintf(stderr, "usage: board_bot [--assets DIR] [--world W] [--level L] [--deals N] [--seed S]\n");
      return 2;
    }
  }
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
    if (!bot::StartLevel(w, summit::ScheduleData(world, 0, level), frames)) continue;
    const bot::Result r = bot::PlayGreedy(w);
    ++started;
    won += r.won ? 1 : 0;
    collected += r.collected;
    drawn += r.drawn;
    seconds += static_cast<double>(frames + r.frames) / 60.0;
  }
  if (started == 0) {
    std::fprintf(stderr, "level %d %d did not start\n", world, level);
    return 1;
  }
  std::printf("level %d %d: %d deals, %d won (%.1f%%), %.1f cards collected and %.1f drawn per deal, %.1f s per deal\n",
              world, level, started, won, 100.0 * won / started, static_cast<double>(collected) / started,
              static_cast<double>(drawn) / started, seconds / started);
  return 0;
}
