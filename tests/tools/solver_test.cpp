#include <gtest/gtest.h>

#include "lib/solver.h"

using content::Deal;

namespace {
// A row of cards, each lying on the one before it: only the last is uncovered at first.
Deal Stack(std::vector<int> codes, std::vector<int> draw) {
  Deal deal;
  for (size_t i = 0; i < codes.size(); ++i) {
    Deal::Card card{codes[i], {}};
    if (i + 1 < codes.size()) card.coveredBy.push_back(static_cast<int>(i) + 1);
    deal.desk.push_back(card);
  }
  deal.draw = std::move(draw);
  return deal;
}
}  // namespace

TEST(Solver, NeighbourRanksWrapAtKingAndAce) {
  EXPECT_TRUE(content::Neighbours(12, 0));
  EXPECT_TRUE(content::Neighbours(0, 12));
  EXPECT_TRUE(content::Neighbours(4, 5));
  EXPECT_FALSE(content::Neighbours(4, 4));
  EXPECT_FALSE(content::Neighbours(0, 2));
}

TEST(Solver, FindsTheFewestDraws) {
  // Desk from bottom to top: 5, 6, 7 (codes are rank + 1). The first card turned is an 8.
  const Deal straight = Stack({5, 6, 7}, {8, 1});
  auto r = content::Solve(straight);
  EXPECT_TRUE(r.winnable);
  EXPECT_EQ(r.draws, 0);
  // Needs the second draw: the first card (a king) fits nothing.
  const Deal later = Stack({5, 6, 7}, {13, 2, 8});
  r = content::Solve(later);
  EXPECT_TRUE(r.winnable);
  EXPECT_EQ(r.draws, 2);
  EXPECT_FALSE(content::Solve(Stack({5, 6, 7}, {13, 2, 3})).winnable);
}

TEST(Solver, ChoosesTheRightBranchWhereGreedyPlayFails) {
  // The first card is a 5. Taking the 6 (listed first) strands the 4 and the 3 under it;
  // taking the 4, then the 3, then drawing the 7 for the 6 wins.
  Deal deal;
  deal.desk = {{6, {}}, {3, {2}}, {4, {}}};  // codes are rank + 1: a 6, a 3 under a 4
  deal.draw = {5, 7};
  const auto solved = content::Solve(deal);
  ASSERT_TRUE(solved.winnable);
  EXPECT_EQ(solved.draws, 1);
  EXPECT_FALSE(content::PlayGreedy(deal).won);
  EXPECT_TRUE(content::PlayHeuristic(deal).won);
}
