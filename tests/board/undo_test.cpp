/*
 * Plays matches and draws on a small layered desk, takes them back with the undo button and
 * compares the table with snapshots taken earlier. Coins need separate handling throughout: each
 * undo costs more than the last, and undoing a match takes back the figure of the previous link,
 * not the one that was paid. A snapshot's coin fields are therefore checked by hand and then
 * overwritten before the whole is compared. The remaining tests cover when undo is refused and
 * what shortens the history.
 */
#include <gtest/gtest.h>

#include "board/number_card.h"
#include "data/dadidirud_data.h"
#include "engine/ui.h"
#include "support/table.h"

namespace {

using namespace summit;
using testing_board::Code;
using testing_board::Table;

// Everything undo must give back: the desk, both piles, the counters and the coins.
struct Snapshot {
  std::vector<std::tuple<int, int, int, bool, bool>> desk;  // entry, code, height, face up, uncovered
  std::vector<int> draw, collected;
  int link, level, grade, real;
  int64_t streakCoins;
  long long coins;
  // Compares all the fields, coins included, so a test that expects a price to have been paid must
  // level the coin fields first.
  friend bool operator==(const Snapshot&, const Snapshot&) = default;
};

Snapshot Take(Table& table) {
  Snapshot s{};
  auto& desk = table.Desk();
  // Sorting a copy leaves the desk's own order alone, and makes two snapshots equal even if a
  // returned card sits at another place in the list.
  std::vector<BaseCard*> cards = desk.Pokers;
  std::sort(cards.begin(), cards.end(), [](auto* a, auto* b) { return a->entry < b->entry; });
  for (BaseCard* c : cards) s.desk.emplace_back(c->entry, c->Config.Index, c->Config.zIndex, c->Config.IsOpen, desk.IsUpper(c));
  for (BaseCard* c : table.Draw()) s.draw.push_back(c->Config.Index);
  for (BaseCard* c : table.Collected()) s.collected.push_back(c->Config.Index);
  auto& streaks = table.Streaks();
  s.link = table.Steps().TotalStreaksCount;
  s.level = streaks.StreaksLevel;
  s.grade = streaks.StreaksGrade;
  s.real = streaks.RealLinkCount;
  s.streakCoins = streaks.StreaksCoins;
  s.coins = table.Coins();
  return s;
}

// A (a 6, under B), B (a 5) and C (a 9, alone), with a 4 on the collected pile and a king to draw.
class UndoTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(table_.Play({{0, Code(6)}, {1, Code(5)}, {2, Code(9)}}, {Code(4), Code(12, 2), Code(11, 3)}));
  }
  // Waiting until the table is ready matters here, because an undo clicked while the card is in
  // flight is refused.
  void Collect(int entry) {
    table_.TapCard(entry);
    ASSERT_FALSE(table_.Card(entry));
    table_.WaitReady();
  }
  void Draw() {
    table_.TapDraw();
    table_.WaitReady();
  }
  void Undo() {
    table_.Scene().ClickUndo();
    table_.Settle();
  }
  Table table_{{.level = "board/worked_layering.json"}};
};

TEST_F(UndoTest, TheFirstDrawOfALevelRecordsNoStep) { EXPECT_EQ(table_.Steps().StepCount(), 0u); }

TEST_F(UndoTest, DrawThenUndoPutsTheCardBackAndMovesNoCoins) {
  const Snapshot before = Take(table_);
  Draw();
  ASSERT_EQ(table_.Steps().StepCount(), 1u);
  Undo();
  Snapshot after = Take(table_);
  EXPECT_EQ(after.coins, before.coins - 50) << "only the undo price";
  after.coins = before.coins;
  EXPECT_EQ(after, before);
  EXPECT_FALSE(table_.Draw().back()->Config.IsOpen) << "face down on the draw pile again";
  // The price has gone from 50 to 100 for the next undo.
  EXPECT_EQ(table_.Scene().undoCoins, 100);
}

TEST_F(UndoTest, MatchThenUndoFliesTheCardBackAndTakesItsLinkCoins) {
  Collect(1);  // B, a 5, onto the 4: link 1 pays 10 and uncovers A
  const Snapshot between = Take(table_);
  Collect(0);  // A, a 6, onto the 5: link 2 pays 20
  ASSERT_EQ(table_.Steps().StepCount(), 2u);
  const long long coins = table_.Coins();
  Undo();
  Snapshot after = Take(table_);
  EXPECT_EQ(after.coins, coins - 50 - 10) << "the price, and GetNumber(2 − 1) of the link taken back";
  EXPECT_EQ(after.streakCoins, 30 - 10);
  after.coins = between.coins;
  // Paid 10 and 20, less 10, leaves 20 streak coins, where the snapshot taken after the first
  // match has 10. The field is levelled because undo does not restore it exactly.
  after.streakCoins = between.streakCoins;
  EXPECT_EQ(after, between);
  BaseCard* a = table_.Card(0);
  ASSERT_TRUE(a);
  EXPECT_NEAR(a->LocalPosition().x, 0, 1e-4);
  EXPECT_NEAR(a->LocalPosition().y, 0.38f, 1e-4);
  EXPECT_EQ(a->Config.zIndex, 0);

  Undo();  // B comes back and covers A, which turns face down again
  EXPECT_FALSE(table_.Card(0)->Config.IsOpen);
  EXPECT_FALSE(table_.Desk().IsUpper(table_.Card(0)));
  EXPECT_TRUE(table_.Desk().IsUpper(table_.Card(1)));
  EXPECT_EQ(table_.Streaks().StreaksCoins, 20) << "undoing the first link of a run takes back GetNumber(0) = 0";
  EXPECT_EQ(table_.Top()->Config.Index, Code(4));
}

TEST_F(UndoTest, StepsAreUndoneNewestFirst) {
  const Snapshot start = Take(table_);
  Collect(1);
  const Snapshot afterFirst = Take(table_);
  Collect(0);
  const Snapshot afterSecond = Take(table_);
  Draw();
  ASSERT_EQ(table_.Steps().StepCount(), 3u);
  // Takes its first snapshot by value, so levelling the coin fields does not touch the caller's
  // copy.
  auto same = [](Snapshot s, const Snapshot& expected) {
    s.coins = expected.coins;
    s.streakCoins = expected.streakCoins;
    return s == expected;
  };
  Undo();
  EXPECT_TRUE(same(Take(table_), afterSecond));
  Undo();
  EXPECT_TRUE(same(Take(table_), afterFirst));
  Undo();
  EXPECT_TRUE(same(Take(table_), start));
  EXPECT_EQ(table_.Steps().StepCount(), 0u);
  // The two matches earn 10 and 20. Undoing them takes back GetNumber(1) = 10 and GetNumber(0) =
  // 0, the draw moves no link coins, and the three undos cost 50, 100 and 150.
  EXPECT_EQ(table_.Coins(), start.coins + 10 + 20 - 10 - 0 - (50 + 100 + 150));
}

TEST_F(UndoTest, RefusedWhileTheCollectedCardIsStillFlying) {
  table_.TapCard(1);
  table_.Step(10);
  const long long coins = table_.Coins();
  table_.Scene().ClickUndo();
  EXPECT_EQ(table_.Coins(), coins);
  EXPECT_EQ(table_.Scene().undoCoins, 50);
  // The step is recorded at the tap, before the card lands, so a refused undo must leave it in
  // place along with the price.
  EXPECT_EQ(table_.Steps().StepCount(), 1u);
  EXPECT_FALSE(table_.Card(1));
}

TEST_F(UndoTest, TakesBackNoMoreThanTheWalletHolds) {
  Collect(1);
  Collect(0);
  auto* wallet = DadidirudData::Instance();
  // Leaves exactly 55 coins in the wallet. The undo price takes 50, and the link's 10 can then
  // take just the remaining 5. The streak counter still falls by the full 10, from 30 to 20.
  wallet->SubMoney(wallet->GetUser().coin - 55);
  Undo();  // the price leaves 5 coins; the link's 10 take them all
  EXPECT_EQ(table_.Coins(), 0);
  EXPECT_EQ(table_.Streaks().StreaksCoins, 20);
  EXPECT_TRUE(table_.Card(0));
}

TEST_F(UndoTest, BuyingCardsClearsTheHistory) {
  Draw();
  ASSERT_EQ(table_.Steps().StepCount(), 1u);
  table_.Scene().ClickBuyStep();
  // Checked before settling: the history is emptied by the click itself, not when the bought cards
  // arrive.
  EXPECT_EQ(table_.Steps().StepCount(), 0u);
  table_.Settle();
  EXPECT_FALSE(table_.Scene().UndoButton->IsPressable());
}

TEST(UndoHistory, DrawingTheLastCardKeepsOnlyThatDraw) {
  Table table({.level = "board/row.json"});
  ASSERT_TRUE(table.Play({{0, Code(3)}, {1, Code(4)}}, {Code(2)}));
  table.TapCard(0);
  table.WaitReady();
  table.TapCard(1);
  table.WaitReady();
  // Two of the row's six cards are gone and the rest stay untouched, so the level is not won while
  // the pile is drawn down to its last card.
  while (table.Draw().size() > 1) {
    table.TapDraw();
    table.WaitReady();
  }
  EXPECT_GT(table.Steps().StepCount(), 3u);
  const int last = table.Draw().back()->Config.Index;
  table.TapDraw();
  // Drawing the last card drops the earlier matches and draws from the history, leaving one step
  // that can be undone.
  EXPECT_EQ(table.Steps().StepCount(), 1u);
  table.Settle();
  EXPECT_TRUE(table.Scene().BuyStepButton->IsPressable()) << "out of cards: more can be bought";
  EXPECT_TRUE(table.Scene().CloseButton->IsPressable());
  table.Scene().ClickUndo();
  table.Settle();
  ASSERT_EQ(table.Draw().size(), 1u);
  EXPECT_EQ(table.Draw().back()->Config.Index, last);
  // With a card back on the draw pile the player is no longer out of cards, so buying is closed
  // again.
  EXPECT_FALSE(table.Scene().BuyStepButton->IsPressable());
  EXPECT_EQ(table.Steps().StepCount(), 0u);
}

}  // namespace
