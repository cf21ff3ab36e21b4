/*
 * Checks what a run of collected cards earns, first as bare arithmetic through GetNumber and then
 * on a real table. The arithmetic tests need just a LevelInfoData. The RunTest fixture plays cards
 * one at a time and compares the streak counters with the wallet, so a link's coins have to show
 * up in both. The last two tests cover the bonuses paid per grade and the payout for cards still
 * in the draw pile at a win.
 */
#include <gtest/gtest.h>

#include <limits>

#include "board/streaks.h"
#include "support/table.h"

namespace {

using namespace summit;
using testing_board::Code;
using testing_board::Table;

// Fills in the two streak fields and leaves the others at their defaults, so the figures can be
// checked without loading a level.
LevelInfoData Economics(std::vector<int> table, std::vector<int> formula) {
  LevelInfoData info;
  info.StreaksRewardCoin = std::move(table);
  info.StreaksFormulaParameters = std::move(formula);
  return info;
}

TEST(StreakCoins, WorkedFigures) {
  const LevelInfoData info = Economics({0, 10, 20, 30}, {4, 10, 5, 30});
  // The first four figures come straight from the table. From link 4 on, each adds to the one
  // before it: link 5 is 10 × ((5 + 1 − 4) div 2) + 5 × 4 + 30 + 75 = 135.
  const int64_t expected[] = {0, 10, 20, 30, 75, 135, 200, 280, 365};
  for (int link = 0; link <= 8; ++link) EXPECT_EQ(PlayStreaksSystem::GetNumber(&info, link), expected[link]) << link;
}

TEST(StreakCoins, FormulaBeyondTheTable) {
  struct Case {
    std::vector<int> table, formula;
    int link;
    int64_t coins;
  };
  for (const auto& c : {
           Case{{0, 5, 7}, {1, 10, 5, 0}, 3, 20 + 7},  // 10 × ((3 + 1 − 1) div 2) + 5 × 2 + 0 + T[2]
           Case{{4}, {5, 2, 0, 0}, 1, 4 - 2},         // (1 + 1 − 5) div 2 truncates to −1, not −2
           Case{{3}, {0, 0, 0, 0}, 50, 3},
       }) {
    const LevelInfoData info = Economics(c.table, c.formula);
    EXPECT_EQ(PlayStreaksSystem::GetNumber(&info, c.link), c.coins) << c.link;
  }
}

TEST(StreakCoins, LongRunsNeitherRecurseNorOverflow) {
  const int big = std::numeric_limits<int>::max();
  const LevelInfoData info = Economics({0, big}, {0, big, big, big});
  // The true sum is near 0.75 × 300,000² × 2³¹, about 1.4 × 10²⁰, well past the int64 limit of
  // about 9.2 × 10¹⁸, so the result has to stop at the maximum instead of wrapping.
  EXPECT_EQ(PlayStreaksSystem::GetNumber(&info, 300'000), std::numeric_limits<int64_t>::max());
  const LevelInfoData empty = Economics({}, {4, 10, 5, 30});
  EXPECT_EQ(PlayStreaksSystem::GetNumber(&empty, 5), 0);
  EXPECT_EQ(PlayStreaksSystem::GetNumber(nullptr, 5), 0);
}

// Six loose cards, ranks 3 to 8, on a 2: each collection continues the run.
class RunTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(table_.Play({{0, Code(3)}, {1, Code(4)}, {2, Code(5)}, {3, Code(6)}, {4, Code(7)}, {5, Code(8)}},
                            {Code(2), Code(11, 2)}));
  }
  // The card leaves the desk at the tap, while it is still in flight, so the check comes before
  // the wait. A failed assertion returns from this helper but does not stop the test that called
  // it.
  void Collect(int entry) {
    table_.TapCard(entry);
    ASSERT_FALSE(table_.Card(entry)) << "card " << entry << " was not collected";
    table_.WaitReady();
  }
  Table table_{{.level = "board/row.json"}};
};

TEST_F(RunTest, FiveInARowPaysTheirLinksAndTheFirstGradeBonus) {
  const long long before = table_.Coins();
  for (int entry = 0; entry < 4; ++entry) Collect(entry);
  table_.Settle();
  EXPECT_FLOAT_EQ(table_.Streaks().FillAmount(), 0.60f);
  EXPECT_EQ(table_.Streaks().StreaksGrade, 0);
  EXPECT_FALSE(table_.Streaks().GetFirstStar());
  Collect(4);
  auto& streaks = table_.Streaks();
  // Links 1 to 5 pay 270 and the first grade adds 100. That grade sets StreaksLevel back to 0,
  // while RealLinkCount goes on counting the run.
  EXPECT_EQ(streaks.StreaksCoins, 10 + 20 + 30 + 75 + 135 + 100);
  EXPECT_EQ(table_.Coins(), before + 370);
  EXPECT_EQ(streaks.StreaksGrade, 1);
  EXPECT_EQ(streaks.StreaksLevel, 0);
  EXPECT_EQ(streaks.RealLinkCount, 5);
  EXPECT_EQ(table_.Steps().TotalStreaksCount, 5);
  EXPECT_TRUE(streaks.GetFirstStar());
  EXPECT_FALSE(streaks.GetSecondStar());
}

TEST_F(RunTest, ADrawEndsTheRunButKeepsTheGrade) {
  for (int entry = 0; entry < 5; ++entry) Collect(entry);
  table_.TapDraw();
  auto& streaks = table_.Streaks();
  EXPECT_EQ(streaks.StreaksLevel, 0);
  EXPECT_EQ(streaks.RealLinkCount, 0);
  EXPECT_EQ(table_.Steps().TotalStreaksCount, 0);
  EXPECT_EQ(streaks.StreaksGrade, 1);
}

TEST_F(RunTest, AGradeEarnedAgainAfterUndoPaysNoSecondBonus) {
  for (int entry = 0; entry < 5; ++entry) Collect(entry);
  table_.Scene().ClickUndo();  // the fifth card comes back: link 5 → 4 takes back GetNumber(4) = 75
  table_.Settle();
  auto& streaks = table_.Streaks();
  EXPECT_EQ(streaks.StreaksGrade, 0);
  EXPECT_EQ(streaks.StreaksCoins, 370 - 75);
  Collect(4);
  EXPECT_EQ(streaks.StreaksGrade, 1);
  // The undo lowered StreaksGrade to 0 but this maximum stayed at 1. Reaching grade 1 again
  // therefore pays the link's 135 without another 100.
  EXPECT_EQ(streaks.currentMaxLevel, 1);
  EXPECT_EQ(streaks.StreaksCoins, 370 - 75 + 135);
}

TEST(StreakGrades, BonusesStopAfterTheThirdGradeAndWithTheTable) {
  struct Case {
    const char* economics;
    int cards;
    int64_t bonuses;
    int grade;
  };
  for (auto c : {Case{"config/worked.json", 5, 100, 1}, Case{"config/worked.json", 15, 600, 3},
                 Case{"config/worked.json", 20, 600, 4}, Case{"config/two_bonuses.json", 15, 300, 3}}) {
    Table table({.level = "board/row.json", .economics = c.economics});
    ASSERT_TRUE(table.Play());
    auto& streaks = table.Streaks();
    int gradeEvents = 0;
    streaks.StreaksGradeChanged += [&] { ++gradeEvents; };
    // Calling StreaksOnce directly advances the streak without collecting a card, so no link coins
    // mix with the bonuses. Five calls make a grade: 20 calls reach grade 4, yet pay the same 600
    // as 15.
    for (int i = 0; i < c.cards; ++i) streaks.StreaksOnce();
    EXPECT_EQ(streaks.StreaksCoins, c.bonuses) << c.economics << " " << c.cards;
    EXPECT_EQ(streaks.StreaksGrade, c.grade);
    EXPECT_EQ(gradeEvents, std::min(c.grade, 3)) << "a fourth grade raises no event";
    EXPECT_EQ(streaks.GetSecondStar(), c.grade > 2);
  }
}

TEST(DrawPilePayout, CardsLeftInTheDrawPilePayAtAWin) {
  Table table({.level = "board/pair.json"});
  ASSERT_TRUE(table.Play({{0, Code(5)}, {1, Code(6)}}, {Code(4)}));
  ASSERT_EQ(table.Draw().size(), 4u);
  table.TapCard(0);
  table.TapCard(1);
  ASSERT_TRUE(table.Desk().IsGameOver);
  // Read after the winning tap, so the two links' own coins are already in the balance and the
  // difference holds just the payout and the completion bonus.
  const long long before = table.Coins();
  table.Settle();
  EXPECT_EQ(table.Streaks().CompletionCoins, 0 + 10 + 20 + 30);
  constexpr long long kCompletion = 200;  // the level's completion bonus, paid as the result is stored
  EXPECT_EQ(table.Coins(), before + 60 + kCompletion);
  EXPECT_TRUE(table.Draw().empty());
}

}  // namespace
