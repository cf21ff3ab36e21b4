// Frame times of the software renderer at 1280 × 720: the loading scene, a dealt table and a
// table under a dialog, the cases the window draws most.
#include <benchmark/benchmark.h>

#include "bench_main.h"
#include "app/bootstrap.h"
#include "art/art.h"
#include "engine/software_renderer.h"
#include "engine/world.h"
#include "game_scenes.h"
#include "shell/game_manager.h"
#include "shell/shell_types.h"

namespace {

using bench::kHeight;
using bench::kWidth;

// The game from its start-up: `seconds` after it, the loading scene or (past four seconds) the
// first level, dealt.
struct Table {
  engine::World world;
  explicit Table(float seconds) : world(bench::Options()) {
    app::Bootstrap(world);
    world.LoadSceneNow(summit::SceneName::LOADING);
    for (int i = 0, n = static_cast<int>(seconds * 60); i < n; ++i) world.Step(1.0f / 60);
  }
};

void DrawScene(benchmark::State& state, float seconds) {
  Table table(seconds);
  engine::SoftwareRenderer renderer(kWidth, kHeight, art::Provider());
  renderer.Draw(table.world);  // pictures made once, as in the window
  for (auto _ : state) renderer.Draw(table.world);
}

void BM_LoadingScene(benchmark::State& state) { DrawScene(state, 0.5f); }
void BM_Table(benchmark::State& state) { DrawScene(state, 10); }

// Every frame of the first level's deal, drawn as the window draws it.
void BM_Deal(benchmark::State& state) {
  for (auto _ : state) {
    state.PauseTiming();
    Table table(3.8f);
    engine::SoftwareRenderer renderer(kWidth, kHeight, art::Provider());
    renderer.Draw(table.world);
    state.ResumeTiming();
    for (int i = 0; i < 180; ++i) {
      table.world.Step(1.0f / 60);
      renderer.Draw(table.world);
    }
  }
}

}  // namespace

BENCHMARK(BM_LoadingScene)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Table)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Deal)->Unit(benchmark::kMillisecond)->Iterations(3);
int main(int argc, char** argv) { return bench::RunBenchmarks(argc, argv); }
