/*
 * Drives the booster buttons through whole levels in a FlowWorld, from the level detail dialog to
 * the card table. A picked booster stays in PackData until the level starts, and that is when its
 * unit is spent; a tap on the bar spends one straight away. With no units left, the same tap opens
 * the exchange, which sells for diamonds. The tests press buttons by name and then compare the
 * bar, the held units and the active boosters.
 */
#include <gtest/gtest.h>

#include "boosters/booster_buttons.h"
#include "boosters/booster_manager.h"
#include "data/pack_data.h"
#include "flow/flow_world.h"
#include "flow/game_scene.h"
#include "flow/level_detail_dialog.h"
#include "rewards/exchange_dialogs.h"
#include "support/table.h"

namespace {

using namespace summit;
using testing_board::HoldBooster;
using testing_flow::FlowOptions;
using testing_flow::FlowWorld;
using B = BoosterType;

// What one button on the bar shows: its kind, the units left and whether it is marked as in use.
struct Look {
  B type;
  long long count;
  bool selected;
  friend bool operator==(const Look&, const Look&) = default;
};

// Lets a failed comparison print its buttons in readable form, such as 1:0 selected, instead of
// raw bytes.
std::ostream& operator<<(std::ostream& out, const Look& l) {
  return out << static_cast<int>(l.type) << ":" << l.count << (l.selected ? " selected" : "");
}

std::vector<Look> Bar() {
  std::vector<Look> out;
  for (const IBoosterUI* item : GameScene::Instance()->BoosterItems) out.push_back({item->boosterType, item->Count(), item->isSelect});
  return out;
}

// Active means running in this level, and Held means units still owned. Using the last unit makes
// the first true and the second 0.
bool Active(B type) { return BoosterManager::Instance()->IsHasBooster(type); }
long long Held(B type) { return PackData::Get()->Held(type); }

TEST(BoosterBar, ThreeButtonsFromTheLevelsListAndAPickedBoosterStartsSelected) {
  FlowWorld w;
  w.Won(1, 1);
  HoldBooster(B::MultipleStreaks, 2);
  HoldBooster(B::FullFlip, 1, false);
  ASSERT_TRUE(w.PlayLevel(1, 2));
  // Two units were held and the picked one was spent at the start, so the first button shows 1 and
  // is already selected. FullFlip is held but not picked, so its unit is still there.
  EXPECT_EQ(Bar(), (std::vector<Look>{{B::MultipleStreaks, 1, true}, {B::FullFlip, 1, false}, {B::BellaBlessing, 0, false}}));
  EXPECT_TRUE(w.Press("booster 601"));
  w.Settle();
  EXPECT_EQ(Held(B::MultipleStreaks), 1) << "in use: the tap is ignored";
  EXPECT_TRUE(w.Press("booster 600"));
  EXPECT_TRUE(Active(B::FullFlip));
  EXPECT_EQ(Bar()[1], (Look{B::FullFlip, 0, true}));
}

TEST(BoosterBar, WithNoneHeldTheExchangeSellsOneForADiamondAndItIsUsedAtOnce) {
  FlowWorld w;
  w.Won(1, 1);
  ASSERT_TRUE(w.PlayLevel(1, 2));
  // Counted before the purchase, so the blessing's extra card can be told from the cards already
  // dealt.
  const size_t pile = HandCardSystem::Instance()->_LeftHandGroup->baseCards.size();
  EXPECT_TRUE(w.Press("booster 602"));
  w.Settle();
  ASSERT_EQ(w.ShownPaths(), std::vector<std::string>{ExchangeBooster::kPath});
  EXPECT_TRUE(w.Press("buy"));
  w.Settle();
  EXPECT_TRUE(w.ShownPaths().empty());
  // The player starts with 3 diamonds and the booster costs 1.
  EXPECT_EQ(w.Data().GetUser().diamond, 2);
  EXPECT_TRUE(Active(B::BellaBlessing));
  EXPECT_EQ(Bar()[2], (Look{B::BellaBlessing, 0, true})) << "bought and spent";
  EXPECT_EQ(HandCardSystem::Instance()->_LeftHandGroup->baseCards.size(), pile + 1) << "its card joined the draw pile";
}

TEST(BoosterBar, WithoutDiamondsTheExchangeSellsNothing) {
  FlowWorld w;
  w.Won(1, 1);
  // Spends all the diamonds before the level starts; the assertion makes sure the wallet really
  // had 3.
  ASSERT_TRUE(w.Data().SubDiamond(3));
  ASSERT_TRUE(w.PlayLevel(1, 2));
  EXPECT_TRUE(w.Press("booster 602"));
  w.Settle();
  EXPECT_TRUE(w.Press("buy"));
  w.Settle();
  EXPECT_EQ(w.ShownPaths(), std::vector<std::string>{ExchangeBooster::kPath}) << "it stays open";
  EXPECT_EQ(Held(B::BellaBlessing), 0);
  EXPECT_FALSE(Active(B::BellaBlessing));
  EXPECT_FALSE(Bar()[2].selected);
}

TEST(StoreButtons, TheWildWaitsForTheLessonsToEndAndTheRocketForALevelAboveSix) {
  struct Case {
    int won;  // levels 1 to `won` are won
    int play;
    bool wild, rocket;
  };
  // Level 7 separates the two buttons: the wild is already shown there, while the rocket first
  // appears in the level 8 case. Each case builds its own world, so wins do not carry over.
  for (auto [won, play, wild, rocket] : {Case{0, 1, false, false}, Case{6, 7, true, false}, Case{7, 8, true, true}}) {
    FlowWorld w;
    for (int l = 1; l <= won; ++l) w.Won(1, l);
    ASSERT_TRUE(w.PlayLevel(1, play));
    const auto& store = GameScene::Instance()->StoreItems;
    EXPECT_EQ(store[0]->ActiveSelf(), wild) << play;
    EXPECT_EQ(store[1]->ActiveSelf(), rocket) << play;
  }
}

TEST(StoreButtons, EachTapWhileUnitsLastPutsItsCardOnThePile) {
  FlowWorld w;
  for (int l = 1; l <= 7; ++l) w.Won(1, l);
  HoldBooster(B::Wild, 2, false);
  ASSERT_TRUE(w.PlayLevel(1, 8));
  EXPECT_TRUE(w.Press("store-wild"));
  // The press reaches the button but spends nothing, so one unit is left of the two.
  EXPECT_TRUE(w.Press("store-wild")) << "pressable, but the card is still flying";
  EXPECT_EQ(Held(B::Wild), 1);
  w.Settle();
  EXPECT_TRUE(w.Press("store-wild"));
  // Read before settling, because the unit goes at the tap and not when the card lands.
  EXPECT_EQ(Held(B::Wild), 0);
  w.Settle();
  EXPECT_TRUE(w.Press("store-wild"));
  w.Settle();
  EXPECT_EQ(w.ShownPaths(), std::vector<std::string>{ExchangeBooster::kPath}) << "none left: one can be bought";
}

TEST(PickButtons, APickIsSpentWhenTheLevelStartsAndDoesNothingOnTheCardTable) {
  FlowWorld w;
  w.Won(1, 1);
  HoldBooster(B::FullFlip, 1, false);
  w.OpenIsland(1);  // the marker goes on to level 2 and offers it
  auto* detail = w.Shown<LevelDetailDialog>();
  ASSERT_TRUE(detail);
  std::vector<B> offered;
  for (const IBoosterDetailUI* pick : detail->boosters) offered.push_back(pick->boosterType);
  EXPECT_EQ(offered, (std::vector<B>{B::MultipleStreaks, B::FullFlip, B::BellaBlessing})) << "what level 2 offers";
  EXPECT_TRUE(w.Press("pick 600"));
  EXPECT_EQ(PackData::Get()->boosters, std::vector<B>{B::FullFlip});
  EXPECT_TRUE(detail->boosters[1]->isSelect);
  EXPECT_EQ(Held(B::FullFlip), 1) << "nothing is spent yet";
  EXPECT_TRUE(w.Press("play"));
  // Steps until play begins, for at most 1800 frames. TryInstance is asked first, so frames
  // without a desk just count as waiting.
  for (int i = 0; i < 60 * 30 && !(GameDesk::TryInstance() && GameDesk::Instance()->IsPlaying); ++i) w.Step();
  EXPECT_TRUE(Active(B::FullFlip));
  EXPECT_EQ(Held(B::FullFlip), 0);
  EXPECT_TRUE(PackData::Get()->boosters.empty());

  // A unit is held, so a missing pick comes from where the button stands and not from having
  // nothing to spend.
  HoldBooster(B::MultipleStreaks, 1, false);
  auto* stray = GameScene::Instance()->AddNew<IBoosterDetailUI>();
  stray->OnStart(B::MultipleStreaks, {});
  stray->ClickUseBooster();
  EXPECT_TRUE(PackData::Get()->boosters.empty()) << "no pick is made on the card table";
}

}  // namespace
