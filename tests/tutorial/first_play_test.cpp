// A new player's first levels and first tips over the level flow: the first lesson's reward and
// its way on, skipping it, the lessons given only once, the out-of-cards tips and the inbox tip.
#include <gtest/gtest.h>

#include <memory>
#include <nlohmann/json.hpp>
#include <string>

#include "board/desk.h"
#include "board/hand_piles.h"
#include "data/user_data.h"
#include "flow/game_scene.h"
#include "flow/icons.h"
#include "flow/island.h"
#include "flow/join_game_helper.h"
#include "flow/level_detail_dialog.h"
#include "flow/map_scenes.h"
#include "flow/flow_world.h"
#include "shell/message_box.h"
#include "tutorial/guide_helper.h"
#include "tutorial/tip_manager.h"
#include "tutorial/tutorial.h"

namespace {

using namespace summit;
using testing_flow::FlowWorld;

// Plays levels through a FlowWorld, pressing named buttons and tapping cards, and checks coins,
// schedule, tips and the saved record. The first-lesson tests share a fixture that marks the
// player as new and enters level 0; the others build their own world. Desk, hand and scene are
// reached through singletons, so a level is started before they are asked. Some flags are also
// read from the stored text, which shows they were saved.
UserData& User(FlowWorld& run) { return run.Data().GetUser(); }

nlohmann::json StoredTips(FlowWorld& run) {
  // The record is const, and nlohmann's const operator[] neither adds nor checks for a missing
  // key, so user data must have been stored before this is called.
  const auto record = nlohmann::json::parse(run.StoredText());
  return record["UserData"]["tip"];
}

class FirstPlay : public ::testing::Test {
 protected:
  void SetUp() override {
    // The flag is set before PlayLevel, since the lesson must be on the desk as soon as the level
    // starts. If an ASSERT fails here, gtest skips the test body.
    User(run_).isFirstPlay = true;
    ASSERT_TRUE(run_.PlayLevel(1, 0));
    ASSERT_TRUE(GameDesk::Instance()->FindInChildren<Tutorial00>());
  }
  // Wins the level being played and the first lesson's coins by themselves: the coins of the
  // same win without the lesson's reward are taken off.
  long long WinLevelZero() {
    // The difference holds all the win paid, the lesson's reward included; subtracting a second
    // win from it leaves the reward alone.
    const long long before = run_.Coins();
    run_.Win();
    return run_.Coins() - before;
  }
  FlowWorld run_;
};

TEST_F(FirstPlay, TheFirstLessonPaysItsRewardOnceAndGoesStraightOnToLevelOne) {
  const long long first = WinLevelZero();
  EXPECT_EQ(JoinGameHelper::Instance()->GetSchedule(), ScheduleData(1, 0, 1));
  EXPECT_EQ(run_.Scene(), SceneName::DADIDIRUD);
  EXPECT_TRUE(run_.ShownPaths().empty()) << "no result dialog";
  EXPECT_FALSE(User(run_).isFirstPlay);
  EXPECT_FALSE(nlohmann::json::parse(run_.StoredText())["UserData"]["isFirstPlay"]);
  EXPECT_FALSE(run_.Data().GetDadidirudLocalData().MapData.HasLevelData(ScheduleData(1, 0, 0))) << "level 0 keeps no record";
  ASSERT_TRUE(GameDesk::Instance()->FindInChildren<Tutorial01>()) << "level 1 starts with its own lesson";

  // The same win again pays the same, without the reward.
  run_.OpenIsland(1);
  ASSERT_TRUE(run_.PlayLevel(1, 0));
  const long long again = WinLevelZero();
  EXPECT_EQ(first - again, 5000);
  EXPECT_EQ(JoinGameHelper::Instance()->GetSchedule(), ScheduleData(1, 0, 1));
}

TEST_F(FirstPlay, SkippingAsksFirstAndPaysNothing) {
  const long long coins = run_.Coins();
  ASSERT_TRUE(run_.Press("skip-tutorial"));
  run_.Settle();
  const MessageBox* box = run_.Message();
  ASSERT_TRUE(box);
  EXPECT_EQ(box->title, GameScene::kSkipTitle);
  EXPECT_EQ(box->content, GameScene::kSkipQuestion);
  EXPECT_EQ(box->type, MESSAGETYPE::YES_NO);
  ASSERT_TRUE(run_.Press("no"));
  run_.Settle();
  EXPECT_TRUE(User(run_).isFirstPlay) << "no: the lesson goes on";
  EXPECT_EQ(JoinGameHelper::Instance()->GetSchedule(), ScheduleData(1, 0, 0));

  ASSERT_TRUE(run_.Press("skip-tutorial"));
  run_.Settle();
  ASSERT_TRUE(run_.Press("yes"));
  run_.Settle();
  // Compared with the balance from before the first press, so neither answer may pay or cost
  // anything.
  EXPECT_EQ(run_.Coins(), coins);
  EXPECT_FALSE(User(run_).isFirstPlay);
  EXPECT_EQ(JoinGameHelper::Instance()->GetSchedule(), ScheduleData(1, 0, 1));
  EXPECT_EQ(run_.Scene(), SceneName::DADIDIRUD);
  EXPECT_FALSE(run_.Press("skip-tutorial")) << "the skip button is only on the first lesson";
}

TEST(Lessons, ALevelWonBeforeIsPlayedWithoutItsLesson) {
  FlowWorld run;
  ASSERT_TRUE(run.PlayLevel(1, 1));
  auto* hand = HandCardSystem::Instance();
  ASSERT_TRUE(GameDesk::Instance()->FindInChildren<Tutorial01>());
  const std::vector<int>& pile = *LessonDrawPile(1);
  EXPECT_EQ(hand->_RightHandGroup->GetTop()->Config.Index, pile[4]) << "five cards of the fixed pile";

  run.Won(1, 1);
  run.OpenIsland(1);
  run.Press("close");  // level 2's detail, offered by itself
  ASSERT_TRUE(run.PlayLevel(1, 1));
  EXPECT_FALSE(GameDesk::Instance()->FindInChildren<Tutorial>());
  // A second passes so that a tip that comes up late is caught too.
  run.Seconds(1);
  EXPECT_FALSE(TipManager::Instance()->common->IsShown());
}

// Draws until the draw pile is empty and the buttons have slid in.
void DrawAll(FlowWorld& run) {
  auto* hand = HandCardSystem::Instance();
  // The limit of 40 ends the loop if taps stop taking cards off. The top card is looked up anew
  // each round because a tap can uncover another.
  for (int i = 0; i < 40 && !hand->_LeftHandGroup->baseCards.empty(); ++i) {
    const engine::Vec3 at = hand->_LeftHandGroup->GetTop()->WorldPosition();
    run.World().Tap({at.x, at.y});
    run.Settle(2);
  }
  run.Settle();
}

void TapTheHighlight(FlowWorld& run) {
  GuideHelper* tip = GuideHelper::Shown();
  // ASSERT leaves only this helper, not the test that called it; without it a missing tip would be
  // read through a null pointer.
  ASSERT_TRUE(tip);
  run.Tap(*tip->fullscreenGuide->Hole());
  run.Settle();
}

TEST(OutOfCards, TheFirstEmptyPileTeachesBuyingThenTheVideoThenNothing) {
  FlowWorld run;
  ASSERT_TRUE(run.PlayLevel(1, 5));
  DrawAll(run);
  GuideHelper* tip = GuideHelper::Shown();
  ASSERT_TRUE(tip);
  EXPECT_EQ(tip->common->Text(), GameScene::kBuyStepGuide);
  EXPECT_EQ(tip->fullscreenGuide->Target, GameScene::Instance()->BuyStepButton);
  // The flag is already stored while the tip is up, before the tap.
  EXPECT_TRUE(StoredTips(run)["isBuyStepCard"]);
  EXPECT_FALSE(run.Press("end-game")) << "only the highlighted button can be tapped";
  const long long coins = run.Coins();
  TapTheHighlight(run);
  EXPECT_LT(run.Coins(), coins) << "the tap bought the cards";
  EXPECT_EQ(HandCardSystem::Instance()->_LeftHandGroup->baseCards.size(), 5u);
  EXPECT_FALSE(GuideHelper::Shown());

  // Buying has been taught by now, so the second empty pile brings the video tip.
  DrawAll(run);
  tip = GuideHelper::Shown();
  ASSERT_TRUE(tip);
  EXPECT_EQ(tip->common->Text(), GameScene::kVideoStepGuide);
  EXPECT_EQ(tip->fullscreenGuide->Target, GameScene::Instance()->VideoStepButton);
  EXPECT_TRUE(StoredTips(run)["isBuyVideoCard"]);
  TapTheHighlight(run);
  EXPECT_FALSE(GuideHelper::Shown());
  run.Seconds(6);  // the tap started a bonus break; when it runs out it brings three cards
  run.Settle();
  EXPECT_EQ(HandCardSystem::Instance()->_LeftHandGroup->baseCards.size(), 3u);
  DrawAll(run);

  ASSERT_TRUE(run.Press("end-game"));
  run.Settle();
  ASSERT_TRUE(run.Press("close"));
  run.Settle();
  // The same level is played again with a new pile; the flags live in the user data, so they
  // outlast the level and both tips stay away.
  ASSERT_TRUE(run.PlayLevel(1, 5));
  DrawAll(run);
  EXPECT_FALSE(GuideHelper::Shown()) << "each tip is given once";
  EXPECT_TRUE(run.Press("end-game"));
}

TEST(InboxTip, ClosingALevelDetailPointsAtTheInboxOnce) {
  FlowWorld run({.inboxTipGiven = false});
  struct News : BaseDialog {
    News() : BaseDialog("News") {}
  };
  // Registered before the island opens, so the tap on the inbox has a dialog to show.
  run.World().GetResources().RegisterTemplate("GUI/Dialogs/News/News", [] { return std::make_unique<News>(); });
  run.OpenIsland(1);
  auto* home = dynamic_cast<HomeScene*>(run.Manager().GetBaseScene());
  ASSERT_TRUE(home && home->island);
  IconInbox* inbox = home->canvas->FindInChildren<IconInbox>();
  ASSERT_TRUE(inbox && inbox->ActiveInHierarchy());
  auto openDetail = [&] {
    ASSERT_TRUE(run.Tap(*home->island->FindLevel(1)->bg));
    run.Settle();
    ASSERT_TRUE(run.Shown<LevelDetailDialog>());
  };
  openDetail();
  ASSERT_TRUE(run.Press("close"));
  // The tip is looked for straight after the press, with no Settle between. The last check does
  // the same, so a tip given again would be seen there too.
  GuideHelper* tip = GuideHelper::Shown();
  ASSERT_TRUE(tip);
  EXPECT_EQ(tip->common->Text(), LevelDetailDialog::kInboxTip);
  EXPECT_EQ(tip->fullscreenGuide->Target, inbox);
  EXPECT_TRUE(StoredTips(run)["isInboxTip"]);
  run.Settle();
  TapTheHighlight(run);
  // The list holds just this path, so the level detail is gone by the time the inbox opens.
  EXPECT_EQ(run.ShownPaths(), std::vector<std::string>{"GUI/Dialogs/News/News"}) << "the tap opens the inbox";

  run.Manager().OnHideDialog(run.Manager().FrontDialog());
  run.Settle();
  openDetail();
  ASSERT_TRUE(run.Press("close"));
  EXPECT_FALSE(GuideHelper::Shown());
}

TEST(InboxTip, NoneWithoutAnInbox) {
  FlowWorld run({.inboxTipGiven = false});
  run.World().GetResources().RemoveTemplate("GUI/Dialogs/News/News");  // a build without an inbox
  run.OpenIsland(1);
  auto* home = dynamic_cast<HomeScene*>(run.Manager().GetBaseScene());
  ASSERT_TRUE(home);
  run.Tap(*home->island->FindLevel(1)->bg);
  run.Settle();
  ASSERT_TRUE(run.Press("close"));
  EXPECT_FALSE(GuideHelper::Shown());
  // A tip that was not shown is not marked as given, so it can still come once there is an inbox.
  EXPECT_FALSE(User(run).tip.isInboxTip);
}

}  // namespace
