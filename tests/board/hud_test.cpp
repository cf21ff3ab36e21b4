/*
 * These cases check the undo, buy-step and end-game buttons: their prices, when they act and when
 * they can be pressed. Most call the scene's click methods directly, which shows that the rules
 * hold even if a button could not be pressed on screen. Prices come from the level's economics
 * record and move up after each purchase, so every case starts a new Table to get the first price
 * again.
 */
#include <gtest/gtest.h>

#include "config/map_manager.h"
#include "data/dadidirud_data.h"
#include "engine/ui.h"
#include "support/table.h"

namespace {

using namespace summit;
using testing_board::Code;
using testing_board::Logged;
using testing_board::Table;

TEST(HudPrices, UndoAndBuyStepPricesRiseWithEachPurchase) {
  struct Case {
    ScheduleData key;
    std::vector<int64_t> undo, step;
  };
  // Undo rises by 50 each time. The step price grows by the factors 2, 2.5, 3 and 3.5: 200, 400,
  // 1000, 3000, 10500. Level 5 starts at 100 and so pays half throughout.
  for (const auto& c : {Case{{1, 0, 12}, {50, 100, 150, 200}, {200, 400, 1000, 3000, 10500}},
                        Case{{2, 0, 25}, {50, 100, 150, 200}, {200, 400, 1000, 3000, 10500}},
                        Case{{1, 0, 5}, {50, 100, 150, 200}, {100, 200, 500, 1500, 5250}}}) {
    Table table({.level = "board/row.json", .key = c.key});
    ASSERT_TRUE(table.Play({{0, Code(9)}}, {Code(4)}));
    // All purchases of a case add up to at most 500 + 15100 coins, so no click fails for lack of
    // money.
    DadidirudData::Instance()->AddMoney(100000);
    GameScene& scene = table.Scene();
    for (size_t i = 0; i < c.undo.size(); ++i) {
      EXPECT_EQ(scene.undoCoins, c.undo[i]) << c.key.level << " undo " << i;
      const long long coins = table.Coins();
      // Undo needs a recorded step, so each round draws a card first and then takes it back.
      table.TapDraw();
      table.WaitReady();
      scene.ClickUndo();
      table.WaitReady();
      EXPECT_EQ(table.Coins(), coins - c.undo[i]);
    }
    for (size_t i = 0; i < c.step.size(); ++i) {
      EXPECT_EQ(scene.stepCoins, c.step[i]) << c.key.level << " buy " << i;
      const long long coins = table.Coins();
      const size_t pile = table.Draw().size();
      scene.ClickBuyStep();
      EXPECT_EQ(table.Coins(), coins - c.step[i]);
      EXPECT_EQ(table.Draw().size(), pile + 5);
      table.WaitReady();
    }
  }
}

TEST(HudPrices, PricesAreWrittenWithDotsBetweenDigitGroups) {
  Table table({.level = "board/row.json"});
  ASSERT_TRUE(table.Play());
  GameScene& scene = table.Scene();
  // Three purchases use up 200, 400 and 1000, which leaves 3000 as the next price; the undo price
  // has not moved.
  for (int i = 0; i < 3; ++i) scene.ClickBuyStep();
  EXPECT_EQ(scene.txtBuyStepPrice->label->text, "3.000");
  EXPECT_EQ(scene.txtUndoPrice->label->text, "50");
}

TEST(HudPrices, ALevelWithoutEconomicsKeepsTheBuiltInPrices) {
  Table table({.level = "board/row.json"});
  table.Load();
  // The records are removed after loading but before play begins, so the level can start and yet
  // finds no prices.
  MapManager::Instance()->levelInfos.clear();
  // The bound keeps a deal that never finishes from hanging the test; the assertion after it then
  // reports the failure.
  for (int i = 0; i < 600 && !table.Desk().IsPlaying; ++i) table.Step();
  ASSERT_TRUE(table.Desk().IsPlaying);
  EXPECT_TRUE(Logged("KHONG LOAD DC LEVEL INFO DATA: level 1-0-12 has no economics record; it keeps the prices it was built with"));
  EXPECT_EQ(table.Scene().undoCoins, 2000);
  EXPECT_EQ(table.Scene().stepCoins, 2000);
  EXPECT_EQ(table.Streaks().GetNumber(3), 0);
}

TEST(HudButtons, ShortCoinsBuyNothing) {
  Table table({.level = "board/row.json"});
  ASSERT_TRUE(table.Play());
  auto* wallet = DadidirudData::Instance();
  // Leaves 199 coins, one short of the first price of 200.
  wallet->SubMoney(wallet->GetUser().coin - 199);
  const size_t pile = table.Draw().size();
  table.Scene().ClickBuyStep();
  EXPECT_EQ(table.Coins(), 199);
  EXPECT_EQ(table.Draw().size(), pile);
  EXPECT_EQ(table.Scene().stepCoins, 200);
}

TEST(HudButtons, TheyActOnlyWhileTheLevelIsPlayed) {
  Table table({.level = "board/pair.json"});
  table.Load();
  table.Scene().ClickBuyStep();
  table.Scene().ClickEndGame();
  EXPECT_FALSE(table.Desk().IsGameOver) << "ending the game during the deal does nothing";
  EXPECT_EQ(table.Coins(), GameDefine::COIN_DEFAULT);

  ASSERT_TRUE(table.Play({{0, Code(5)}, {1, Code(6)}}, {Code(4), Code(8)}));
  // After the undo the 8 is back in the pile and the 4 on top again, so the 5 and the 6 can still
  // be taken in turn.
  table.TapDraw();  // a step to undo
  table.WaitReady();
  table.Scene().ClickUndo();
  table.WaitReady();
  table.TapCard(0);
  table.TapCard(1);
  ASSERT_TRUE(table.Desk().IsGameOver);
  const long long coins = table.Coins();
  const size_t pile = table.Draw().size();
  table.Scene().ClickBuyStep();
  // The first of the two matches did leave a step, so undo is refused here because the level is
  // over.
  table.Scene().ClickUndo();
  table.Scene().ClickEndGame();
  EXPECT_EQ(table.Coins(), coins);
  EXPECT_EQ(table.Draw().size(), pile);
}

TEST(HudButtons, TheUndoButtonShowsWhileStepsRemain) {
  Table table({.level = "board/row.json"});
  ASSERT_TRUE(table.Play());
  GameScene& scene = table.Scene();
  EXPECT_FALSE(scene.UndoButton->IsPressable());
  table.TapDraw();
  table.Settle();
  EXPECT_TRUE(scene.UndoButton->IsPressable());
  EXPECT_FALSE(scene.BuyStepButton->IsPressable()) << "cards remain to draw";
  scene.UndoButton->Click();
  table.Settle();
  EXPECT_FALSE(scene.UndoButton->IsPressable());
}

TEST(HudButtons, TheFirstLessonNeverShowsTheUndoButton) {
  Table table({.level = "board/row.json", .key = {1, 0, 0}});
  ASSERT_TRUE(table.Play());
  table.TapDraw();
  table.Settle();
  // A step is there to undo, which would show the button on level 12; here it stays hidden because
  // of the level itself.
  EXPECT_EQ(table.Steps().StepCount(), 1u);
  EXPECT_FALSE(table.Scene().UndoButton->IsPressable());
}

}  // namespace
