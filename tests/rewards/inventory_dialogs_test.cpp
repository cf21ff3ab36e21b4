/*
 * Tests three dialogs over the player's inventory: the diamond exchange, the bag and the card back
 * chooser. Each test prepares holdings or won levels, opens a dialog by its command and compares
 * the listed items with the stored data. They share a fixture catalogue, so names and listed kinds
 * don't depend on the shipped one. The last tests follow an unlock from the won level to the
 * badge, the chooser and the save.
 */
#include <gtest/gtest.h>

#include "data/pack_data.h"
#include "flow/flow_world.h"
#include "flow/icons.h"
#include "rewards/bag_dialog.h"
#include "rewards/exchange_dialogs.h"
#include "rewards/poker_dialog.h"
#include "shell/message_box.h"
#include "support/table.h"

namespace {

using namespace summit;
using testing_board::HoldBooster;
using testing_flow::FlowOptions;
using testing_flow::FlowWorld;
using B = BoosterType;

const FlowOptions kCatalogue{.files = {{"Games/Configs/AppearNodeConfig.json", "config/catalogue.json"}}};

// Presses a button that opens a dialog, and waits until the dialog has grown in.
void Open(FlowWorld& w, const std::string& command) {
  // Lets any earlier animation finish first, so that the press meets a screen at rest.
  w.Settle();
  ASSERT_TRUE(w.Press(command)) << command;
  w.Settle();
}

TEST(ExchangeList, TheDiamondCounterListsTheUsableBoostersOneDiamondEach) {
  FlowWorld w(kCatalogue);
  HoldBooster(B::FullFlip, 2, false);
  Open(w, "diamonds");
  auto* list = w.Shown<ExchangeDialog>();
  ASSERT_TRUE(list);
  std::vector<B> kinds;
  for (const ExchangeItem* item : list->items) kinds.push_back(item->type);
  EXPECT_EQ(kinds, (std::vector<B>{B::FullFlip, B::MultipleStreaks, B::BellaBlessing, B::BurnRope, B::SnakeEliminate}));
  EXPECT_EQ(list->items[0]->txtOwn->label->text, "OWN: 2");

  // The command ends in the booster's number: 600 buys FullFlip here and 601 MultipleStreaks in
  // the next test. One of the player's three starting diamonds is spent, and the two boosters held
  // become three.
  ASSERT_TRUE(w.Press("buy 600"));
  EXPECT_EQ(w.Data().GetUser().diamond, 2);
  const BoosterCommodity* bought = PackData::Get()->FindCommodity(B::FullFlip);
  ASSERT_TRUE(bought);
  EXPECT_EQ(bought->GetTotal(), 3);
  // The bought one is recorded under its own source, ahead of those held before.
  EXPECT_EQ(bought->sourceNumbers.front().source, CommoditySource::Buy);
  auto* receipt = w.Shown<ExchangeReceive>();
  ASSERT_TRUE(receipt);
  EXPECT_EQ(receipt->type, B::FullFlip);
  EXPECT_EQ(receipt->txtName->label->text, "X1 ");  // the fixture catalogue has no title for it
  w.Settle();
  ASSERT_TRUE(w.Press("ok"));
  w.Settle();
  // Closing the receipt must leave the exchange list as the only open dialog.
  EXPECT_EQ(w.ShownPaths(), std::vector<std::string>{ExchangeDialog::kPath});
}

TEST(ExchangeList, WithoutDiamondsNothingIsBought) {
  FlowWorld w(kCatalogue);
  // Spends all three starting diamonds. The buy button can still be pressed afterwards, but the
  // purchase must change nothing.
  ASSERT_TRUE(w.Data().SubDiamond(3));
  Open(w, "diamonds");
  ASSERT_TRUE(w.Press("buy 601"));
  EXPECT_EQ(PackData::Get()->Held(B::MultipleStreaks), 0);
  EXPECT_FALSE(w.Shown<ExchangeReceive>());
}

TEST(Bag, KindsHeldMostFirstThenTheRestWithNothingAndTheUnplayedKindsStillHeld) {
  FlowWorld w(kCatalogue);
  // Held in the order 1, 3, 2, so a list in the order of adding would fail: the bag must sort them
  // to 3, 2, 1.
  HoldBooster(B::Wild, 1, false);
  HoldBooster(B::BellaBlessing, 3, false);
  HoldBooster(B::CheeseTactics, 2, false);
  Open(w, "bag");
  auto* bag = w.Shown<BagDialog>();
  ASSERT_TRUE(bag);
  std::vector<B> kinds;
  std::vector<std::string> values;
  for (const BagItem* item : bag->bags) {
    kinds.push_back(item->type);
    values.push_back(item->txtValue->label->text);
  }
  // Guards the ranges below, which take the first three elements.
  ASSERT_GE(kinds.size(), 4u);
  EXPECT_EQ(std::vector<B>(kinds.begin(), kinds.begin() + 3), (std::vector<B>{B::BellaBlessing, B::CheeseTactics, B::Wild}));
  EXPECT_EQ(std::vector<std::string>(values.begin(), values.begin() + 3), (std::vector<std::string>{"3", "2", "1"}));
  for (size_t i = 3; i < values.size(); ++i) EXPECT_EQ(values[i], "0") << static_cast<int>(kinds[i]);
  EXPECT_EQ(std::count(kinds.begin(), kinds.end(), B::FreePlay), 1) << "the bag's own kinds are listed with nothing held";
}

TEST(CardBacks, ANewPlayerHasTheFirstBackAndTheOthersOpenOneIslandAtATime) {
  FlowWorld w(kCatalogue);
  Open(w, "card-backs");
  auto* chooser = w.Shown<PokerDialog>();
  ASSERT_TRUE(chooser);
  ASSERT_EQ(chooser->pokers.size(), 2u);
  EXPECT_TRUE(chooser->pokers[0]->isOn);
  EXPECT_TRUE(chooser->pokers[1]->isLock);
  // Card backs are numbered from 1 but listed from 0, so back 2 is pokers[1]. Pressing a locked
  // one explains how to unlock it and leaves back 1 chosen.
  ASSERT_TRUE(w.Press("card-back 2"));
  ASSERT_TRUE(w.Message());
  EXPECT_EQ(w.Message()->title, "LOCKED");
  EXPECT_EQ(w.Message()->content, "You must complete Islands to unlock Crimson");
  EXPECT_EQ(PokerData::Instance()->poker, 1);
}

TEST(CardBacks, CompletingAnIslandUnlocksTheNextBackAnnouncedOnceByTheBadge) {
  FlowWorld w(kCatalogue);
  for (int l = 1; l <= 19; ++l) w.Won(1, l);
  // The last level is played through to its win, because completing the island is what unlocks the
  // next back and raises the tip.
  ASSERT_TRUE(w.PlayLevel(1, 20));
  w.Win();
  EXPECT_FALSE(PokerData::Instance()->IsLock(2));
  EXPECT_TRUE(PokerData::Instance()->isTip);
  w.OpenIsland(1);
  ASSERT_TRUE(w.ShownPaths().empty());
  auto* icon = w.Manager().GetBaseScene()->FindInChildren<IconPoker>();
  ASSERT_TRUE(icon);
  EXPECT_TRUE(icon->panelNoti->ActiveSelf());
  Open(w, "card-backs");
  // Opening the chooser is enough to clear the badge and the tip, before any back is picked.
  EXPECT_FALSE(icon->panelNoti->ActiveSelf());
  EXPECT_FALSE(PokerData::Instance()->isTip);
  ASSERT_TRUE(w.Press("card-back 2"));
  auto* chooser = w.Shown<PokerDialog>();
  ASSERT_TRUE(chooser);
  EXPECT_FALSE(chooser->pokers[0]->isOn);
  EXPECT_TRUE(chooser->pokers[1]->isOn);
  EXPECT_TRUE(chooser->pokers[1]->panelUse->ActiveSelf());
  // One exact match covers the chosen back, both unlocks and the cleared tip, and it also depends
  // on the field order.
  EXPECT_NE(w.StoredText().find(R"("Poker":{"poker":2,"unlocks":[1,2],"isTip":false})"), std::string::npos) << "saved";
}

}  // namespace
