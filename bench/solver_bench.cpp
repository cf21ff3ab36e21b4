// Time to solve random deals (fewest draws, or at least whether they can be won) on desks of 20,
// 28, 40 and 52 cards with a 24-card draw pile, beside the goals: the classic 28-card deal under
// 10 ms and a 52-card desk under 50 ms on average. `msPerDeal` is processor time, which a loaded
// machine disturbs less than the time on the clock; `ofGoal` is it over the goal.
#include <benchmark/benchmark.h>

#include <ctime>
#include <numeric>

#include "bench_main.h"
#include "engine/random.h"
#include "lib/layouts.h"
#include "lib/solver.h"

namespace {

struct Desk {
  const char* layout;
  nlohmann::json params;
  size_t cards;   // the layout's first slots
  double goalMs;  // 0: none
};

const Desk kTwenty{"wall", {{"rows", 3}, {"width", 7}}, 20, 0};
const Desk kClassic{"peaks", {{"peaks", 3}, {"depth", 4}}, 28, 10};
const Desk kForty{"towers", {{"columns", 8}, {"height", 5}}, 40, 0};
const Desk kFullDeck{"wall", {{"rows", 5}, {"width", 11}}, 52, 50};

// Faces as the game deals them: from a shuffled deck, and a new one when it runs out.
content::Deal RandomDeal(const Desk& desk, uint64_t seed) {
  const auto layout = *content::MakeLayout(desk.layout, desk.params);
  const float scale = content::FitScale(layout, 1.0f);
  const auto slots = content::CentreInView(layout, scale);
  const auto covers = content::CoverGraph(slots, scale);
  engine::Random random(seed);
  std::vector<int> deck;
  auto next = [&] {
    if (deck.empty()) {
      deck.resize(52);
      std::iota(deck.begin(), deck.end(), 1);
    }
    const auto i = static_cast<size_t>(random.Range(0, static_cast<int>(deck.size())));
    const int code = deck[i];
    deck.erase(deck.begin() + static_cast<std::ptrdiff_t>(i));
    return code;
  };
  content::Deal deal;
  for (size_t i = 0; i < desk.cards; ++i) {
    content::Deal::Card card{next(), {}};
    for (int j : covers[i]) {
      if (static_cast<size_t>(j) < desk.cards) card.coveredBy.push_back(j);
    }
    deal.desk.push_back(card);
  }
  for (int i = 0; i < 24; ++i) deal.draw.push_back(next());
  return deal;
}

double ProcessorMs() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) * 1e3 + static_cast<double>(t.tv_nsec) / 1e6;
}

// One deal per iteration, the same seeds on every run.
void SolveDesk(benchmark::State& state, const Desk& desk) {
  uint64_t seed = 1, won = 0, unproven = 0, undecided = 0, states = 0;
  double solving = 0;
  for (auto _ : state) {
    const content::Deal deal = RandomDeal(desk, seed++);
    const double start = ProcessorMs();
    const auto result = content::Solve(deal);
    solving += ProcessorMs() - start;
    won += result.winnable;
    unproven += result.decided && !result.fewest;
    undecided += !result.decided;
    states += result.states;
  }
  const double deals = static_cast<double>(seed - 1);
  const double ms = solving / deals;
  state.counters["msPerDeal"] = ms;
  if (desk.goalMs > 0) state.counters["ofGoal"] = ms / desk.goalMs;
  state.counters["winRate"] = static_cast<double>(won) / deals;
  state.counters["notFewest"] = static_cast<double>(unproven);
  state.counters["undecided"] = static_cast<double>(undecided);
  state.counters["statesPerDeal"] = static_cast<double>(states) / deals;
}

void HeuristicClassicDeal(benchmark::State& state) {
  uint64_t seed = 1, won = 0, played = 0;
  for (auto _ : state) {
    won += content::PlayHeuristic(RandomDeal(kClassic, seed++)).won;
    ++played;
  }
  state.counters["winRate"] = static_cast<double>(won) / static_cast<double>(played);
}

}  // namespace

BENCHMARK_CAPTURE(SolveDesk, TwentyCards, kTwenty)->Unit(benchmark::kMillisecond)->Iterations(300);
BENCHMARK_CAPTURE(SolveDesk, ClassicDeal, kClassic)->Unit(benchmark::kMillisecond)->Iterations(300);
BENCHMARK_CAPTURE(SolveDesk, FortyCards, kForty)->Unit(benchmark::kMillisecond)->Iterations(100);
BENCHMARK_CAPTURE(SolveDesk, FullDeck, kFullDeck)->Unit(benchmark::kMillisecond)->Iterations(100);
BENCHMARK(HeuristicClassicDeal)->Unit(benchmark::kMicrosecond)->Iterations(3000);
int main(int argc, char** argv) { return bench::RunBenchmarks(argc, argv); }
