// The solver prunes its search (a bound from ranks, positions it has seen, a card below the top
// that can no longer matter); here it is checked against the plainest complete search on
// thousands of small random deals of every layout, with special cards, cobwebs and bombs.
#include <gtest/gtest.h>

#include <set>
#include <utility>

#include "engine/random.h"
#include "lib/layouts.h"
#include "lib/solver.h"
#include "lib/solver_rules.h"

namespace {

using content::Deal;
using content::Kind;

// Every position, level by level of draws; of the wins on the first level that has any, the one
// that turns the fewest cards.
content::SolveResult PlainSearch(const Deal& deal) {
  using S = content::rules::State<uint64_t>;
  const content::rules::Rules<uint64_t> rules(deal);
  content::SolveResult result;
  const auto start = rules.Start();
  std::vector<S> level;
  if (start) level.push_back(*start);
  while (!level.empty()) {
    std::set<std::pair<uint64_t, uint64_t>> seen;
    std::vector<S> stack = level, reached;
    for (const S& s : level) seen.insert({s.removed, s.rest});
    while (!stack.empty()) {
      const S s = stack.back();
      stack.pop_back();
      reached.push_back(s);
      if (s.removed == rules.Full()) {
        result.winnable = true;
        result.draws = result.draws < 0 ? s.DrawIndex() : std::min(result.draws, s.DrawIndex());
      }
      for (size_t i = 0; i < rules.Size(); ++i) {
        if (!rules.CanTake(s, i)) continue;
        const auto next = rules.Take(s, i);
        if (next && seen.insert({next->removed, next->rest}).second) stack.push_back(*next);
      }
    }
    if (result.winnable) return result;
    std::set<std::pair<uint64_t, uint64_t>> drawn;
    level.clear();
    for (const S& s : reached) {
      const auto next = rules.Draw(s);
      if (next && drawn.insert({next->removed, next->rest}).second) level.push_back(*next);
    }
  }
  return result;
}

struct Layout {
  const char* name;
  nlohmann::json params;
};

// A small desk of a random layout, random faces, some special cards and obstacles, and a draw
// pile with a few special draws.
Deal RandomDeal(engine::Random& random) {
  static const std::vector<Layout> layouts = {
      {"peaks", {{"peaks", 2}, {"depth", 3}}}, {"pyramid", {{"rows", 4}}},  {"wall", {{"rows", 3}, {"width", 4}}},
      {"towers", {{"columns", 3}, {"height", 4}}}, {"diamond", {{"half", 3}}}, {"fans", {{"fans", 2}, {"cards", 5}}},
      {"arch", {{"count", 9}, {"layers", 1}}}};
  const Layout& layout = layouts[static_cast<size_t>(random.Range(0, static_cast<int>(layouts.size())))];
  const auto slots = content::CentreInView(*content::MakeLayout(layout.name, layout.params), 1.0f);
  const auto covers = content::CoverGraph(slots, 1.0f);
  static constexpr Kind kSpecial[] = {Kind::Wild, Kind::Golden, Kind::Fox, Kind::Colour, Kind::Rocket, Kind::Fork, Kind::Snake};
  const int obstacles = random.Range(0, 3) == 0 ? 3 : 10;  // one deal in three is full of them
  Deal deal;
  for (size_t i = 0; i < slots.size(); ++i) {
    Deal::Card card{random.Range(1, 53), covers[i]};
    if (random.Range(0, 8) == 0) card.kind = kSpecial[random.Range(0, 7)];
    card.rope = random.Range(0, obstacles) == 0;
    card.bomb = random.Range(0, 2 * obstacles) == 0;
    deal.desk.push_back(card);
  }
  deal.bombMoves = random.Range(2, 14);
  static constexpr int kSpecialDraw[] = {content::kWildDraw, content::kGoldenDraw, content::kBlankDraw, content::kKeepDraw};
  for (int i = random.Range(8, 24); i > 0; --i) {
    deal.draw.push_back(random.Range(0, 12) == 0 ? kSpecialDraw[random.Range(0, 4)] : random.Range(1, 53));
  }
  return deal;
}

}  // namespace

TEST(SolverProperty, AgreesWithThePlainSearchOnRandomDeals) {
  engine::Random random(2024);
  int won = 0;
  for (int d = 0; d < 3000; ++d) {
    const Deal deal = RandomDeal(random);
    const content::SolveResult plain = PlainSearch(deal), solved = content::Solve(deal);
    ASSERT_TRUE(solved.decided) << "deal " << d;
    ASSERT_TRUE(solved.fewest) << "deal " << d;
    ASSERT_EQ(solved.winnable, plain.winnable) << "deal " << d;
    ASSERT_EQ(solved.draws, plain.draws) << "deal " << d;
    won += plain.winnable ? 1 : 0;
  }
  // Both kinds of answer are well represented.
  EXPECT_GT(won, 600);
  EXPECT_LT(won, 2400);
}

TEST(SolverProperty, AStateLimitNeverChangesWhetherADealCanBeWon) {
  engine::Random random(77);
  for (int d = 0; d < 1000; ++d) {
    const Deal deal = RandomDeal(random);
    const content::SolveResult plain = PlainSearch(deal), solved = content::Solve(deal, 40);
    if (!solved.decided) continue;
    ASSERT_EQ(solved.winnable, plain.winnable) << "deal " << d;
    if (!solved.winnable) continue;
    if (solved.fewest) {
      ASSERT_EQ(solved.draws, plain.draws) << "deal " << d;
    } else {
      ASSERT_GE(solved.draws, plain.draws) << "deal " << d;
    }
  }
}
