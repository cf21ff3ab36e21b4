// Plays seeded deals of a 28-card three-peaks level headless with the greedy bot and reports how
// much faster than real time the card table runs: simulated seconds per wall-clock second, and
// microseconds per 1/60 s frame (the goal is under 8 µs, 2000 times faster than real time).

#include <benchmark/benchmark.h>
#include <chrono>
#include <spdlog/spdlog.h>

#include "bench_main.h"
#include "lib/board_bot.h"
#include "app/application.h"
#include "app/bootstrap.h"

namespace {

void BM_PlayThreePeaksDeals(benchmark::State& state) {
  spdlog::set_level(spdlog::level::off);
  const std::string assets = app::DefaultAssetsFolder();
  uint64_t frames = 0, won = 0, deals = 0;
  std::chrono::steady_clock::duration playing{};
  for (auto _ : state) {
    engine::WorldOptions options;
    options.assetsRoot = assets;
    options.seed = deals + 1;
    engine::World world(options);
    app::Bootstrap(world);
    // Only the level counts: from joining it (economics, scene, deal) to its end.
    const auto start = std::chrono::steady_clock::now();
    uint64_t setup = 0;
    if (bot::StartLevel(world, summit::ScheduleData(1, 0, 3), setup)) {
      const bot::Result result = bot::PlayGreedy(world);
      frames += setup + result.frames;
      won += result.won ? 1 : 0;
    }
    playing += std::chrono::steady_clock::now() - start;
    ++deals;
  }
  const double wall = std::chrono::duration<double>(playing).count();
  state.counters["deals"] = static_cast<double>(deals);
  state.counters["won"] = static_cast<double>(won);
  state.counters["frames"] = static_cast<double>(frames);
  state.counters["sim_s_per_wall_s"] = static_cast<double>(frames) / 60.0 / wall;
  state.counters["us_per_frame"] = wall * 1e6 / static_cast<double>(frames);
}
BENCHMARK(BM_PlayThreePeaksDeals)->Iterations(1000)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return bench::RunBenchmarks(argc, argv); }
