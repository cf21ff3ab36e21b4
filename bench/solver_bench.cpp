// Time to decide a classic 28-card three-peaks deal with a 24-card draw pile, over random deals.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <numeric>

#include "bench_main.h"
#include "engine/random.h"
#include "lib/layouts.h"
#include "lib/solver.h"

namespace {

content::Deal RandomClassicDeal(uint64_t seed) {
  const auto slots = content::CentreInView(*content::MakeLayout("peaks", {{"peaks", 3}, {"depth", 4}}), 1.0f);
  const auto covers = content::CoverGraph(slots, 1.0f);
  std::vector<int> deck(52);
  std::iota(deck.begin(), deck.end(), 1);
  engine::Random random(seed);
  for (size_t i = deck.size() - 1; i > 0; --i) std::swap(deck[i], deck[static_cast<size_t>(random.Range(0, static_cast<int>(i) + 1))]);
  content::Deal deal;
  for (size_t i = 0; i < slots.size(); ++i) deal.desk.push_back({deck[i], covers[i]});
  deal.draw.assign(deck.begin() + 28, deck.end());
  return deal;
}

void SolveClassicDeal(benchmark::State& state) {
  uint64_t seed = 1;
  uint64_t won = 0, played = 0, states = 0;
  for (auto _ : state) {
    const auto result = content::Solve(RandomClassicDeal(seed++));
    won += result.winnable;
    states += result.states;
    ++played;
  }
  state.counters["winRate"] = static_cast<double>(won) / static_cast<double>(played);
  state.counters["statesPerDeal"] = static_cast<double>(states) / static_cast<double>(played);
}

void HeuristicClassicDeal(benchmark::State& state) {
  uint64_t seed = 1, won = 0, played = 0;
  for (auto _ : state) {
    won += content::PlayHeuristic(RandomClassicDeal(seed++)).won;
    ++played;
  }
  state.counters["winRate"] = static_cast<double>(won) / static_cast<double>(played);
}

}  // namespace

BENCHMARK(SolveClassicDeal)->Unit(benchmark::kMillisecond)->Iterations(300);
BENCHMARK(HeuristicClassicDeal)->Unit(benchmark::kMicrosecond)->Iterations(3000);
int main(int argc, char** argv) { return bench::RunBenchmarks(argc, argv); }
