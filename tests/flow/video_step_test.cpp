/*
 * Plays out the offers of a video break, at the end of the draw pile for three more cards and in
 * the level detail for coins. A scripted advert client stands in for the real one and its mode
 * decides how a break ends. The fixture brings the table to an empty draw pile, so its tests start
 * with the offer already open. The reward comes with a later report, not with the click, so the
 * tests settle the table before counting.
 */
#include <gtest/gtest.h>

#include "board/operating_helper.h"
#include "data/dadidirud_data.h"
#include "flow/flow_world.h"
#include "flow/level_detail_dialog.h"
#include "rewards/reward_dialog.h"
#include "flow/game_scene.h"
#include "services/ad_manager.h"
#include "services/scripted_clients.h"
#include "shell/shell_types.h"
#include "support/table.h"

namespace {

using namespace summit;
using testing_board::Code;
using testing_board::Table;
using Mode = ScriptedAdvertClient::Mode;

// A level of two desk cards, 5 and 6, played with its draw pile turned over to its end, so that
// the three end-of-pile buttons are in.
class VideoStep : public ::testing::Test {
 protected:
  Table table{{.level = "board/pair.json"}};
  ScriptedAdvertClient* adverts = nullptr;
  void SetUp() override {
    auto client = std::make_unique<ScriptedAdvertClient>(Mode::Ok);
    // The manager takes ownership in the next line, so this raw pointer is kept for changing the
    // mode and reading the count of shows. It is valid while the manager holds this client.
    adverts = client.get();
    AdManager::Instance()->SetClient(std::move(client));
    ASSERT_TRUE(table.Play({{0, Code(5)}, {1, Code(6)}}, {Code(10)}));
    // The one-time tips of a first empty pile are behind the player: they would hold the table.
    TipGuideData& tips = DadidirudData::Instance()->GetUser().tip;
    // Must be set before the pile runs out, which is the moment the tips would appear.
    tips.isBuyStepCard = tips.isBuyVideoCard = true;
    while (!table.Draw().empty()) {
      table.TapDraw();
      table.WaitReady();
    }
    table.Settle();
  }
  GameScene& Scene() { return table.Scene(); }
};

TEST_F(VideoStep, AWatchedBreakAddsThreeCardsOnceAndTheButtonsLeave) {
  ASSERT_TRUE(Scene().VideoStepButton->IsPressable());
  ASSERT_TRUE(Scene().BuyStepButton->IsPressable());
  Scene().VideoStepButton->Click();
  EXPECT_TRUE(table.Draw().empty()) << "the cards come with the report, after the frame";
  table.Settle();
  // The client reports twice for one watched break, so three cards, not six, show that the reward
  // is paid once.
  EXPECT_EQ(table.Draw().size(), 3u) << "true pays, the false after it does not";
  EXPECT_EQ(table.Steps().StepCount(), 0u);
  EXPECT_FALSE(Scene().VideoStepButton->IsPressable());
  EXPECT_FALSE(Scene().CloseButton->IsPressable());
  EXPECT_EQ(table.Coins(), GameDefine::COIN_DEFAULT) << "the break is free";
}

TEST_F(VideoStep, ABreakLeftEarlyOrNotReadyAddsNothing) {
  // Both modes run on the same table: the first failure must leave the offer standing for the
  // second.
  for (Mode mode : {Mode::Fail, Mode::None}) {
    adverts->mode = mode;
    Scene().ClickVideoStep();
    table.Settle();
    EXPECT_TRUE(table.Draw().empty());
    EXPECT_TRUE(Scene().VideoStepButton->IsPressable()) << "still offered";
  }
}

TEST_F(VideoStep, ALevelThatEndsBeforeTheRewardGetsNoCardsAndItsButtonsLeave) {
  Scene().ClickVideoStep();
  // Ends the level before the table has settled, so the advert's report finds the level already
  // over.
  table.Scene().ClickEndGame();
  table.Settle();
  EXPECT_TRUE(table.Draw().empty());
  EXPECT_FALSE(Scene().VideoStepButton->IsPressable());
  EXPECT_FALSE(Scene().BuyStepButton->IsPressable());
  // Compared with the count before the click, since the first break was already shown.
  const int shows = adverts->shows;
  Scene().ClickVideoStep();
  EXPECT_EQ(adverts->shows, shows) << "no break is offered once the level is over";
}

TEST_F(VideoStep, AWonLevelTakesTheEndOfPileButtonsAway) {
  ASSERT_TRUE(Scene().CloseButton->IsPressable());
  table.TapCard(0);
  table.TapCard(1);
  // Taking both desk cards clears the desk and wins the level.
  ASSERT_TRUE(table.Desk().IsGameOver);
  table.Seconds(1);
  for (engine::Button* button : {Scene().VideoStepButton, Scene().BuyStepButton, Scene().CloseButton}) {
    // These buttons are hidden by moving them to a set height, so their position is what tells
    // that they have left.
    EXPECT_FLOAT_EQ(button->LocalPosition().y, GameScene::kHiddenHeight) << button->Name();
  }
}

TEST(DetailVideo, TheLevelDetailOffersABreakForCoinsWhileOneIsReady) {
  for (Mode mode : {Mode::Ok, Mode::None}) {
    testing_flow::FlowWorld w;
    AdManager::Instance()->SetClient(std::make_unique<ScriptedAdvertClient>(mode));
    w.Won(1, 1);
    w.OpenIsland(1);
    auto* detail = w.Shown<LevelDetailDialog>();
    ASSERT_NE(detail, nullptr);
    EXPECT_EQ(detail->panelVideo->ActiveSelf(), mode == Mode::Ok);
    // With no break ready the panel is hidden, so there is nothing to press.
    if (mode != Mode::Ok) continue;
    const long long coins = w.Coins();
    ASSERT_TRUE(w.Press("video-coins"));
    w.Settle();
    EXPECT_EQ(w.Coins(), coins + 1000);
    auto* reward = w.Shown<RewardDialog>();
    ASSERT_NE(reward, nullptr);
    // The dialog must name the same 1000 coins that were added to the balance.
    EXPECT_EQ(reward->Rewards(), std::vector<WheelData>{WheelData(BoosterType::Coins, 1000)});
  }
}

}  // namespace
