// Cost of one frame of the world with many running tweens: a mix of moves, jumps, rotations,
// scales and fades on nodes of a two-level tree, as a busy card table has.
#include <benchmark/benchmark.h>

#include "bench_main.h"
#include "engine/tween.h"
#include "engine/world.h"

namespace {

void StepWithTweens(benchmark::State& state) {
  engine::World world;
  const int count = static_cast<int>(state.range(0));
  auto* desk = world.PersistentRoot().AddNew<engine::Node>("desk");
  for (int i = 0; i < count; ++i) {
    auto* card = desk->AddNew<engine::Node>("card");
    card->AddNew<engine::Node>("face");
    const float f = static_cast<float>(i % 17);
    engine::Tween* tween = nullptr;
    switch (i % 5) {
      case 0: tween = &engine::tween::LocalMove(*card, {f, 1, 0}, 1.5f); break;
      case 1: tween = &engine::tween::LocalJump(*card, {f, -1, 0}, 2, 1, 0.7f); break;
      case 2: tween = &engine::tween::Rotate(*card, {0, 0, 360 * 3}, 0.7f); break;
      case 3: tween = &engine::tween::Scale(*card, 1.2f, 0.5f); break;
      default: tween = &engine::tween::Fade(*card, 0.5f, 0.3f); break;
    }
    tween->SetLoops(-1, engine::LoopType::Yoyo).SetId("Bench_" + std::to_string(i));
  }
  for (auto _ : state) world.Step(1.0f / 60);
  state.counters["tweens"] = static_cast<double>(world.Tweens().Count());
}

}  // namespace

BENCHMARK(StepWithTweens)->Arg(1000)->Arg(10000)->Unit(benchmark::kMicrosecond);
int main(int argc, char** argv) { return bench::RunBenchmarks(argc, argv); }
