#include <gtest/gtest.h>

#include "lib/layouts.h"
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

namespace {
using content::Kind;

Deal::Card Special(Kind kind, int code = 1, std::vector<int> coveredBy = {}) { return {code, std::move(coveredBy), kind}; }

struct SpecialCase {
  const char* name;
  Deal deal;
  bool winnable;
  int draws;  // when winnable
};

// Codes are rank + 1 for the first suit (black); 14 to 26 are the same ranks in red.
std::vector<SpecialCase> SpecialCases() {
  Deal roped = Stack({5}, {4, 6});
  roped.desk[0].rope = true;
  Deal ropedShort = roped;
  ropedShort.draw = {4};
  Deal ropedBelow = roped;
  ropedBelow.draw = {6, 4};  // the 4 takes the cobweb and flies off; the 6 below it takes the card
  Deal ropedGolden = roped;
  ropedGolden.draw = {content::kGoldenDraw};
  Deal bomb = Stack({9}, {2, content::kBlankDraw, content::kBlankDraw, content::kBlankDraw, 8});
  bomb.desk[0].bomb = true;
  bomb.bombMoves = 3;
  Deal bombInTime = bomb;
  bombInTime.bombMoves = 4;
  Deal bombCovered = Stack({9, 1}, {5, content::kBlankDraw, content::kBlankDraw, content::kBlankDraw, 2, 8});
  bombCovered.desk[0].bomb = true;  // under an ace: it only starts counting once the ace is gone
  bombCovered.bombMoves = 2;
  Deal colour;
  colour.desk = {Special(Kind::Colour, 1), {20, {}}, {33, {}}};  // red colour card, a red 7, a black 7
  colour.draw = {13, 32};
  Deal colourOnly = colour;
  colourOnly.draw = {13};
  Deal fork;
  fork.desk = {Special(Kind::Fork), Special(Kind::Snake, 1, {2}), {5, {}}};  // the snake lies under a 5
  fork.draw = {4};
  Deal forkStuck = fork;
  forkStuck.desk[2].code = 13;
  return {
      {"wild on top fits any card", {{{9, {1}}, Special(Kind::Wild)}, {2}}, true, 0},
      {"golden on top fits any card", {{{9, {1}}, Special(Kind::Golden)}, {2}}, true, 0},
      {"a number in its place does not", Stack({9, 3}, {2}), false, -1},
      {"a drawn wild fits any card", Stack({9}, {2, content::kWildDraw}), true, 1},
      {"fox leaves the top as it was", {{{5, {1}}, Special(Kind::Fox)}, {4}}, true, 0},
      {"rocket passes the turn on", {{{5, {1}}, Special(Kind::Rocket)}, {4}}, false, -1},
      {"colour takes the open cards of its colour", colour, true, 1},
      {"colour leaves nothing to play on", colourOnly, false, -1},
      {"fork waits for its snake to lie open", fork, true, 0},
      {"fork without an open snake stays", forkStuck, false, -1},
      {"cobweb uses up the top card, and the emptied pile draws", roped, true, 1},
      {"cobweb and card need two fitting cards", ropedShort, false, -1},
      {"the card below a used-up top is the top again", ropedBelow, true, 1},
      {"golden takes the cobweb and its card", ropedGolden, true, 0},
      {"bomb goes off before the fitting card", bomb, false, -1},
      {"bomb taken on its last move", bombInTime, true, 4},
      {"covered bomb does not count", bombCovered, true, 5},
  };
}
}  // namespace

TEST(Solver, SpecialCardsAndObstacles) {
  for (const SpecialCase& c : SpecialCases()) {
    const auto solved = content::Solve(c.deal);
    EXPECT_TRUE(solved.decided) << c.name;
    EXPECT_EQ(solved.winnable, c.winnable) << c.name;
    if (c.winnable) {
      EXPECT_EQ(solved.draws, c.draws) << c.name;
    } else {  // the players follow the same rules: they never win what the search cannot
      EXPECT_FALSE(content::PlayHeuristic(c.deal).won) << c.name;
    }
  }
}

TEST(Solver, HeuristicPlayerTakesAnOpenBombFirst) {
  // An 8 is on top; a 7 and a bomb 9 both fit. Nothing tells them apart but the bomb, which goes
  // off unless it is taken at once; the 7 can wait for the next 8.
  Deal deal;
  deal.desk = {{7, {}}, {9, {}}};
  deal.desk[1].bomb = true;
  deal.bombMoves = 1;
  deal.draw = {8, 8};
  EXPECT_TRUE(content::Solve(deal).winnable);
  EXPECT_TRUE(content::PlayHeuristic(deal).won);
}

namespace {
// A 16-card deal on three peaks of depth 3 that the searches leave undecided at a small state
// limit; `winnable` is what a large limit finds.
struct UndecidedCase {
  const char* name;
  std::vector<int> faces, draw;
  bool winnable;
  bool fewest = false;  // whether a small limit shows its draws the fewest
  Deal Dealt() const {
    static const auto covers =
        content::CoverGraph(content::CentreInView(*content::MakeLayout("peaks", {{"peaks", 3}, {"depth", 3}}), 1.0f), 1.0f);
    Deal deal;
    for (size_t i = 0; i < faces.size(); ++i) deal.desk.push_back({faces[i], covers[i]});
    deal.draw = draw;
    return deal;
  }
};
}  // namespace

// Deals the searches leave undecided in their first order at a small state limit are searched
// again another way: they are then decided, with the answer a large limit gives. The won one is
// left undecided by depth first in desk order even with the whole limit, the lost one by every
// search but the rounds with the whole limit.
TEST(Solver, ADealLeftUndecidedIsSearchedAgainAnotherWay) {
  const UndecidedCase cases[] = {
      {"won", {22, 43, 25, 25, 16, 15, 14, 28, 30, 45, 13, 44, 34, 7, 14, 1}, {30, 11, 29, 1, 35, 42, 5, 18, 47, 20, 36, 15, 44, 29, 20, 20}, true},
      {"lost", {44, 1, 6, 21, 19, 45, 20, 47, 26, 27, 5, 32, 42, 36, 14, 29}, {21, 35, 11, 29, 4, 6, 32, 33, 52, 2, 8, 6, 33, 30, 25, 46}, false},
  };
  for (const UndecidedCase& c : cases) {
    const Deal deal = c.Dealt();
    const auto small = content::Solve(deal, 100), large = content::Solve(deal);
    EXPECT_TRUE(small.decided) << c.name;
    EXPECT_EQ(large.winnable, c.winnable) << c.name;
    EXPECT_EQ(small.winnable, large.winnable) << c.name;
    EXPECT_EQ(small.draws, large.draws) << c.name;
    EXPECT_EQ(small.fewest, large.fewest) << c.name;
  }
}

// Deals every earlier search leaves undecided at a small state limit are searched once more, with
// more room, the rounds first and then depth first filing positions alike but for the draw index
// together: a win it finds is a true one (maybe with more draws than the fewest), a loss is shown.
TEST(Solver, ADealLeftUndecidedByEverySearchIsSearchedWithMoreRoom) {
  const UndecidedCase cases[] = {
      {"won", {24, 35, 36, 21, 52, 6, 49, 8, 45, 16, 5, 43, 31, 13, 22, 2}, {21, 50, 41, 29, 30, 35, 25, 21, 19, 2, 15, 51, 9, 46, 3, 9}, true},
      {"lost", {33, 27, 30, 22, 6, 23, 2, 28, 48, 24, 42, 50, 45, 38, 21, 15}, {43, 46, 39, 23, 6, 25, 49, 17, 21, 2, 42, 42, 41, 27, 21, 47}, false},
  };
  for (const UndecidedCase& c : cases) {
    const Deal deal = c.Dealt();
    const auto small = content::Solve(deal, 100), large = content::Solve(deal);
    ASSERT_TRUE(small.decided) << c.name;
    EXPECT_EQ(large.winnable, c.winnable) << c.name;
    EXPECT_EQ(small.winnable, large.winnable) << c.name;
    if (!c.winnable) continue;
    EXPECT_GE(small.draws, large.draws) << c.name;
    EXPECT_TRUE(!small.fewest || small.draws == large.draws) << c.name;
  }
}

// Deals every search leaves undecided at a small state limit meet a beam that keeps, move after
// move, the positions with the most cards taken: a win it reaches is a true one, its draws called
// the fewest only when the rounds searched rule out fewer; a lost deal stays undecided.
TEST(Solver, ADealLeftUndecidedByEverySearchIsWonByTheBeam) {
  const UndecidedCase cases[] = {
      {"won", {23, 43, 39, 3, 10, 48, 33, 33, 35, 12, 38, 24, 32, 39, 32, 10}, {34, 51, 7, 8, 3, 50, 18, 4, 18, 15, 7, 38, 39, 27, 36, 35}, true},
      {"won with the fewest draws the rounds allow", {38, 30, 45, 11, 25, 46, 31, 13, 44, 21, 29, 49, 42, 1, 43, 20},
       {31, 1, 41, 37, 8, 22, 35, 10, 6, 6, 46, 26, 5, 51, 20, 48}, true, true},
      {"lost", {17, 32, 26, 41, 17, 40, 38, 29, 24, 46, 17, 7, 29, 14, 31, 47}, {45, 19, 10, 16, 36, 20, 9, 8, 1, 50, 49, 33, 15, 32, 22, 13}, false},
  };
  for (const UndecidedCase& c : cases) {
    const Deal deal = c.Dealt();
    const auto small = content::Solve(deal, 100), large = content::Solve(deal);
    ASSERT_TRUE(large.decided) << c.name;
    EXPECT_EQ(large.winnable, c.winnable) << c.name;
    EXPECT_EQ(small.decided, c.winnable) << c.name;
    if (!c.winnable) continue;
    EXPECT_TRUE(small.winnable) << c.name;
    EXPECT_GE(small.draws, large.draws) << c.name;
    EXPECT_EQ(small.fewest, c.fewest) << c.name;
  }
}
