// What a software frame costs at 1280 × 720, beside its floor: one memcpy of the framebuffer,
// timed between the frames. `memcpys` is the median frame over the median copy (goal: at most 8
// for a whole frame), `memcpys_best` the fastest frame over the fastest copy (the two as on an
// idle machine). A whole frame of each scene; the check of a scene in which nothing changed
// (the tracking alone, goal under 100 µs); and one frame of the island map's bob as the window
// draws it while idle.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <vector>

#include "art/art.h"
#include "bench_main.h"
#include "engine/software_renderer.h"
#include "game_scenes.h"

namespace {

using Clock = std::chrono::steady_clock;

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0 : v[v.size() / 2];
}

// The timed part of an iteration (callgrind's --toggle-collect='*TimedFrame*' counts it alone).
template <class Frame>
[[gnu::noinline]] void TimedFrame(Frame& draw) {
  draw();
}

// Times `frame` and the floor in turns, so that a loaded machine slows both alike.
template <class Frame>
void AgainstMemcpy(benchmark::State& state, Frame draw) {
  std::vector<uint32_t> from(static_cast<size_t>(bench::kWidth) * bench::kHeight, 0x204060), to(from.size());
  std::vector<double> frames, copies;
  for (auto _ : state) {
    auto t0 = Clock::now();
    std::memcpy(to.data(), from.data(), from.size() * 4);
    benchmark::DoNotOptimize(to.data());
    auto t1 = Clock::now();
    TimedFrame(draw);
    auto t2 = Clock::now();
    copies.push_back(std::chrono::duration<double>(t1 - t0).count());
    frames.push_back(std::chrono::duration<double>(t2 - t1).count());
    state.SetIterationTime(frames.back());
    from[frames.size() % from.size()] ^= 1;  // a copy of different bytes each time
  }
  const double frame = Median(frames), copy = Median(copies);
  const double bestFrame = *std::min_element(frames.begin(), frames.end()), bestCopy = *std::min_element(copies.begin(), copies.end());
  state.counters["frame_us"] = frame * 1e6;
  state.counters["memcpy_us"] = copy * 1e6;
  state.counters["memcpys"] = copy > 0 ? frame / copy : 0;
  state.counters["memcpys_best"] = bestCopy > 0 ? bestFrame / bestCopy : 0;
}

// A whole frame, every picture already made (as in the window after the first frame).
void WholeFrame(benchmark::State& state, const char* scene) {
  bench::GameScene game(scene);
  engine::SoftwareRenderer renderer(bench::kWidth, bench::kHeight, art::Provider());
  renderer.Draw(game.world);
  AgainstMemcpy(state, [&] { renderer.Draw(game.world); });
}

// Finding that nothing changed in a frame of a still scene (goal: under 100 µs): after a frame
// of the world (a table where no idle hint comes to pulse), and after game code ran, when every
// item is looked at.
void StillScene(benchmark::State& state, const char* scene, bool gameCodeRan) {
  bench::GameScene game(scene);
  engine::SoftwareRenderer renderer(bench::kWidth, bench::kHeight, art::Provider());
  renderer.Draw(game.world);
  game.world.Step(1.0f / 60);
  renderer.Renderer()->DrawChanges(game.world);
  AgainstMemcpy(state, [&] {
    if (gameCodeRan) {
      game.world.MarkAllChanged();
    } else {
      game.world.Step(1.0f / 60);
    }
    renderer.Renderer()->DrawChanges(game.world);
  });
}

// One tenth of a second of the map's bob, stepped and drawn.
void MapBob(benchmark::State& state) {
  bench::GameScene game("map");
  engine::SoftwareRenderer renderer(bench::kWidth, bench::kHeight, art::Provider());
  renderer.Draw(game.world);
  AgainstMemcpy(state, [&] {
    game.world.Step(0.1f);
    renderer.Renderer()->DrawChanges(game.world);
  });
}

}  // namespace

BENCHMARK_CAPTURE(WholeFrame, table, "table")->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(WholeFrame, map, "map")->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(WholeFrame, detail, "detail")->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(WholeFrame, chooser, "chooser")->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(WholeFrame, loading, "loading")->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(StillScene, table, "later-table", false)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(StillScene, table_checked_whole, "table", true)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(StillScene, map_checked_whole, "map", true)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(MapBob)->UseManualTime()->Unit(benchmark::kMicrosecond);
int main(int argc, char** argv) { return bench::RunBenchmarks(argc, argv); }
