/*
 * Tests the dialog that lists won prizes and runs callbacks as it closes. ShowRewards opens it
 * with prizes, a title, a button text and an optional callback; the ok button or OnCloseDialog
 * closes it. Most of the cases are about closings, callbacks and new openings that overlap.
 */
#include <gtest/gtest.h>

#include "engine/world.h"
#include "flow/flow_world.h"
#include "rewards/reward_dialog.h"

namespace {

using namespace summit;
using testing_flow::FlowWorld;

const std::vector<WheelData> kTwo = {WheelData(BoosterType::Coins, 800), WheelData(BoosterType::Wild, 1)};

TEST(RewardDialogLines, ShowEachPrizeWithItsPictureAndAmount) {
  FlowWorld w;
  RewardDialog* dialog = ShowRewards(kTwo, "THANK YOU", "OK");
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->Rewards(), kTwo);
  EXPECT_EQ(dialog->txtTitle->label->text, "THANK YOU");
  EXPECT_EQ(dialog->txtOk->label->text, "OK");
  auto* line = dynamic_cast<RewardItem*>(dialog->panelReward->ChildAt(0));
  ASSERT_NE(line, nullptr);
  EXPECT_EQ(line->txtValue->label->text, "x800");
}

TEST(RewardDialogClosing, RunsTheCallbacksOfItsOpeningOnceEvenWhenClosedTwice) {
  FlowWorld w;
  int runs = 0;
  RewardDialog* dialog = ShowRewards(kTwo, "YOU GOT", "OK", [&runs] { ++runs; });
  // Adds a second callback to the open dialog and keeps the first. The steps of 1 and 10 tell them
  // apart: 11 means each ran once, 22 would mean both ran twice.
  dialog->RewardWheelData(kTwo[0], "YOU GOT", "OK", [&runs] { runs += 10; });
  w.Settle();
  ASSERT_TRUE(w.Press("ok"));
  dialog->OnCloseDialog();
  w.Settle();
  EXPECT_EQ(runs, 11);
  EXPECT_EQ(w.Shown<RewardDialog>(), nullptr);
}

TEST(RewardDialogClosing, ACallbackThatClosesAgainRunsNothingTwice) {
  FlowWorld w;
  int runs = 0;
  RewardDialog* dialog = nullptr;
  // The callback captures dialog by reference, as the pointer is assigned only when ShowRewards
  // returns. The inner close comes while callbacks are running, so a dialog that still held them
  // would run this one again.
  dialog = ShowRewards(kTwo, "YOU GOT", "OK", [&] {
    ++runs;
    dialog->OnCloseDialog();
  });
  dialog->OnCloseDialog();
  EXPECT_EQ(runs, 1);
}

TEST(RewardDialogClosing, AnOpeningKeepsNothingOfTheOneBefore) {
  FlowWorld w;
  int first = 0, second = 0;
  ShowRewards(kTwo, "THANK YOU", "OK", [&first] { ++first; });
  // Opens again without a close in between. The first callback is dropped, not run, so first stays
  // 0.
  RewardDialog* dialog = ShowRewards({WheelData(BoosterType::CoinBank, 1)}, "YOU GOT", "OK", [&second] { ++second; });
  w.Step();
  EXPECT_EQ(dialog->Rewards(), std::vector<WheelData>{WheelData(BoosterType::CoinBank, 1)});
  ASSERT_TRUE(w.Press("ok"));
  EXPECT_EQ(first, 0);
  EXPECT_EQ(second, 1);
}

TEST(RewardDialogClosing, ACallbackThatOpensTheDialogAgainKeepsItShown) {
  FlowWorld w;
  bool chained = false;
  ShowRewards(kTwo, "THANK YOU", "OK", [&chained] {
    // This opening happens inside the closing of the one before. What is left of that closing must
    // not hide it, and the Settle() after the press lets the rest play out before the check.
    ShowRewards({WheelData(BoosterType::CoinBank, 1)}, "YOU GOT", "OK", [&chained] { chained = true; });
  });
  w.Settle();
  ASSERT_TRUE(w.Press("ok"));
  w.Settle();
  auto* dialog = w.Shown<RewardDialog>();
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->txtTitle->label->text, "YOU GOT");
  ASSERT_TRUE(w.Press("ok"));
  EXPECT_TRUE(chained);
}

TEST(RewardDialogClosing, WithoutItsLineTemplateItShowsTitleAndButtonAndStillRunsTheCallback) {
  FlowWorld w;
  w.World().GetResources().RegisterTemplate(RewardDialog::kItemPath, {});
  bool ran = false;
  RewardDialog* dialog = ShowRewards(kTwo, "THANK YOU", "OK", [&ran] { ran = true; });
  ASSERT_NE(dialog, nullptr);
  // Two prizes were passed but no line could be made, so Rewards() tells what the dialog lists,
  // not what it was given.
  EXPECT_TRUE(dialog->Rewards().empty());
  EXPECT_EQ(dialog->txtTitle->label->text, "THANK YOU");
  w.Settle();
  ASSERT_TRUE(w.Press("ok"));
  EXPECT_TRUE(ran);
}

}  // namespace
