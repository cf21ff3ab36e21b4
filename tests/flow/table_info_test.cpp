/*
 * Checks what the table tells the player besides the cards: the level number, the count on the
 * draw pile, the controls that must go once a result is up, and the amounts in the result dialog.
 * The first test drives a bare Table; the others need a whole FlowWorld, because the result dialog
 * opens through the game's flow.
 */
#include <gtest/gtest.h>

#include "board/streaks.h"
#include "boosters/booster_buttons.h"
#include "flow/level_complete_dialog.h"
#include "flow_world.h"

namespace {

using namespace summit;
using testing_board::Code;
using testing_board::NoChances;
using testing_board::Table;
using testing_flow::FlowWorld;

// A missing node or label reads as a question mark, so a comparison fails with a readable message
// instead of crashing.
std::string Text(const engine::Node* node) { return node && node->label ? node->label->text : "?"; }

TEST(TableInfo, TheLevelNumberAndTheCardsLeftInTheDrawPileAreShown) {
  Table table({.level = "board/open_card.json", .chances = NoChances()});
  ASSERT_TRUE(table.Play({{0, Code(5)}}, {Code(9), Code(9), Code(9), Code(9)}));
  EXPECT_EQ(Text(table.Scene().txtLevel), "LEVEL 12");
  const engine::Node* badge = table.Hand()._LeftHandGroup->panelCount;
  EXPECT_TRUE(badge->ActiveSelf());
  EXPECT_EQ(Text(badge->FindChild("txtCount")), std::to_string(table.Draw().size()));
  // The label is compared after the last draw too, when it must read 0; the badge itself is hidden
  // by then.
  while (!table.Draw().empty()) {
    table.TapDraw();
    table.WaitReady();
    EXPECT_EQ(Text(badge->FindChild("txtCount")), std::to_string(table.Draw().size()));
  }
  EXPECT_FALSE(badge->ActiveSelf()) << "an empty pile shows no count";
}

TEST(TableInfo, NoButtonOfTheTableStaysUpBehindTheResult) {
  // Each outcome gets a world of its own, so nothing hidden by the win can make the loss pass.
  for (bool win : {true, false}) {
    FlowWorld w;
    ASSERT_TRUE(w.PlayLevel(1, 4));
    w.Settle(2);
    win ? w.Win(1) : w.Lose();
    w.Settle();
    ASSERT_NE(w.Shown<LevelCompleteDialog>(), nullptr);
    auto& scene = *GameScene::Instance();
    for (engine::Button* button : {scene.UndoButton, scene.BuyStepButton, scene.CloseButton, scene.VideoStepButton}) {
      EXPECT_FALSE(button->IsPressable()) << button->Name() << (win ? " after a win" : " after a loss");
    }
    EXPECT_FALSE(scene.HintButton->ActiveSelf());
    // Asked through the hierarchy, since hiding a parent is enough to take the row off the screen.
    EXPECT_FALSE(scene.panelBooster->ActiveInHierarchy()) << "nor the boosters' row";
    for (auto* store : scene.StoreItems) EXPECT_FALSE(store->ActiveInHierarchy());
  }
}

TEST(ResultDialog, AmountsAreGroupedAndEachStarSaysWhatEarnsIt) {
  FlowWorld w;
  ASSERT_TRUE(w.PlayLevel(1, 4));
  // Planted before the win so that the bonus reaches five digits and needs grouping.
  PlayStreaksSystem::Instance()->StreaksCoins = 12345;
  w.Win(1);
  w.Settle();
  auto* dialog = w.Shown<LevelCompleteDialog>();
  ASSERT_NE(dialog, nullptr);
  ASSERT_GT(dialog->ComboBonus(), 12345);
  EXPECT_EQ(Text(dialog->txtComboBonus), Utils::FormatMoneyDot(dialog->ComboBonus(), "."));
  // A first dot at index 2 means two digits before it, as in 12.345, so this holds for amounts
  // from 10.000 to 99.999.
  EXPECT_EQ(Text(dialog->txtComboBonus).find('.'), 2u) << "twelve thousand and more, grouped";
  EXPECT_EQ(Text(dialog->txtLevelTotal), Utils::FormatMoneyDot(dialog->Total(), "."));
  ASSERT_EQ(dialog->starLines->Children().size(), 3u);
  EXPECT_TRUE(dialog->starLines->ActiveInHierarchy());
  for (const auto& line : dialog->starLines->Children()) EXPECT_FALSE(Text(line.get()).empty());
}

}  // namespace
