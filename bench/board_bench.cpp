// Plays seeded deals of a 28-card three-peaks level headless with the greedy bot and reports how
// much faster than real time the card table runs: simulated seconds per wall-clock second, and
// microseconds per 1/60 s frame (the goal is under 8 µs, 2000 times faster than real time).
// The same deals at each animation speed show how long a level takes in game time: fast and
// fastest finish in proportion to their time scale (1/2 and 1/4 of normal).

#include <benchmark/benchmark.h>
#include <chrono>
#include <spdlog/spdlog.h>

#include "bench_main.h"
#include "lib/board_bot.h"
#include "app/application.h"
#include "app/bootstrap.h"
#include "data/dadidirud_data.h"
#include "shell/player_settings.h"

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

// Game seconds from joining a level to its end, at the speed given by the argument (0 normal,
// 1 fast, 2 fastest), over the same seeded deals at every speed.
void BM_LevelGameTimeAtSpeed(benchmark::State& state) {
  spdlog::set_level(spdlog::level::off);
  const auto speed = static_cast<summit::AnimationSpeed>(state.range(0));
  const std::string assets = app::DefaultAssetsFolder();
  uint64_t frames = 0, setupFrames = 0, deals = 0, won = 0, moves = 0;
  for (auto _ : state) {
    engine::WorldOptions options;
    options.assetsRoot = assets;
    options.seed = deals + 1;
    engine::World world(options);
    app::Bootstrap(world);
    summit::PlayerSettings::Instance()->SetSpeed(speed);
    // A player past the one-time tips: the bot would wait out a tip's highlight, longer at one
    // speed than at another.
    summit::TipGuideData& tips = summit::DadidirudData::Instance()->GetUser().tip;
    tips.isBuyStepCard = tips.isBuyVideoCard = true;
    uint64_t setup = 0;
    if (bot::StartLevel(world, summit::ScheduleData(1, 0, 3), setup)) {
      const bot::Result result = bot::PlayGreedy(world);
      frames += setup + result.frames;
      setupFrames += setup;
      moves += static_cast<uint64_t>(result.collected + result.drawn);
      won += result.won ? 1 : 0;
    }
    ++deals;
  }
  state.SetLabel(summit::PlayerSettings::SpeedName(speed));
  state.counters["moves"] = static_cast<double>(moves);
  state.counters["deal_s_per_level"] = static_cast<double>(setupFrames) / 60.0 / static_cast<double>(deals);
  state.counters["won"] = static_cast<double>(won);
  state.counters["game_s_per_level"] = static_cast<double>(frames) / 60.0 / static_cast<double>(deals);
}
BENCHMARK(BM_LevelGameTimeAtSpeed)->Arg(0)->Arg(1)->Arg(2)->Iterations(200)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) { return bench::RunBenchmarks(argc, argv); }
