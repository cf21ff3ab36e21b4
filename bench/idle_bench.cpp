// What a waiting scene costs: the window's loop simulated over a minute of its clock with no
// input after the start (the frame pacer decides when to step, each step drawn by its changes in
// software at 1280 × 720). `frames_10s` and `cpu_pct_10s` are the steps and the share of a core
// they take over the first ten seconds (goals: the island map under 0.3 %, the dealt table under
// 0.05 %); `frames_after_30s` the steps in the half minute after the decoration has stopped
// (its floor is none). Presenting to the screen is left out: scripts/measure-window has that. The
// `_cold` runs start every step with cold caches, as a window's steps a tenth of a second apart
// do: they come nearer to what the window measures (the hot ones about halve it).
#include <benchmark/benchmark.h>

#include <chrono>
#include <vector>

#include "art/art.h"
#include "bench_main.h"
#include "engine/frame_pacing.h"
#include "engine/software_renderer.h"
#include "game_scenes.h"

namespace {

using Clock = std::chrono::steady_clock;

// A waiting window's frames come a tenth of a second apart, long enough for the caches to hold
// other programs' data by the next one: between two steps the bench walks a buffer larger than
// the caches, so that each step starts as cold as the window's do.
void EvictCaches() {
  static std::vector<uint64_t> buffer(64u << 17);  // 64 MiB
  uint64_t sum = 0;
  for (size_t i = 0; i < buffer.size(); i += 8) sum += buffer[i] += 1;
  benchmark::DoNotOptimize(sum);
}

void Waiting(benchmark::State& state, const char* scene, bool cold) {
  bench::GameScene game(scene);
  engine::SoftwareRenderer renderer(bench::kWidth, bench::kHeight, art::Provider());
  renderer.Draw(game.world);
  for (auto _ : state) {
    engine::FramePacer pacer(1.0 / 60);
    double now = 0, spent = 0;
    pacer.Stepped(now);
    pacer.Input(now);
    int early = 0, late = 0;
    while (true) {
      const double timeout = pacer.Timeout(game.world, now);
      if (timeout < 0) break;  // asleep until input
      now += std::max(timeout, 1e-4);
      if (now >= 60) break;
      if (cold) EvictCaches();
      const auto t0 = Clock::now();
      game.world.Step(pacer.StepTime(now));
      pacer.Stepped(now);
      renderer.DrawChanges(game.world);
      const double seconds = std::chrono::duration<double>(Clock::now() - t0).count();
      if (now < 10) {
        ++early;
        spent += seconds;
      }
      if (now >= 30) ++late;
    }
    state.SetIterationTime(spent);
    state.counters["frames_10s"] = early;
    state.counters["cpu_pct_10s"] = spent / 10 * 100;
    state.counters["frames_after_30s"] = late;
  }
}

}  // namespace

BENCHMARK_CAPTURE(Waiting, map, "map", false)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Waiting, chooser, "chooser", false)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Waiting, table, "table", false)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Waiting, detail, "detail", false)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Waiting, map_cold, "map", true)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(Waiting, lesson_cold, "lesson", true)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);
int main(int argc, char** argv) { return bench::RunBenchmarks(argc, argv); }
