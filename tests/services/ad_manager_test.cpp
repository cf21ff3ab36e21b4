/*
 * Checks how rewarded videos report back to their caller. Scripted clients play a watched, an
 * abandoned or an absent video, and the tests step the frame loop to see which answers arrive and
 * when. The `BonusBreak` tests instead run the countdown dialog of the local client through the
 * same `ShowRewardVideo` path. A watched video answers true and then false, so callers must act on
 * true and tolerate the false after it.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/log.h"
#include "flow/flow_world.h"
#include "services/ad_manager.h"
#include "services/scripted_clients.h"
#include "services/service_dialogs.h"

namespace {

using namespace summit;
using testing_flow::FlowWorld;
using Mode = ScriptedAdvertClient::Mode;

// The manager takes ownership of the client. The raw pointer lets a test change the mode later and
// is good only until another client is set.
ScriptedAdvertClient* UseScripted(Mode mode) {
  auto client = std::make_unique<ScriptedAdvertClient>(mode);
  ScriptedAdvertClient* raw = client.get();
  AdManager::Instance()->SetClient(std::move(client));
  return raw;
}

bool Logged(const std::string& text) {
  for (const auto& line : engine::TakeLoggedLines()) {
    if (line.find(text) != std::string::npos) return true;
  }
  return false;
}

// A node of the current scene that a reward is for.
engine::Node& Owner(FlowWorld& w) { return *w.World().SceneRoot()->AddNew<engine::Node>("owner"); }

TEST(RewardedVideos, AWatchedVideoReportsTrueThenFalseFromTheFrameLoopAfterTheirDelay) {
  FlowWorld w;
  UseScripted(Mode::Ok);
  std::vector<bool> heard;
  engine::ClearLoggedLines();
  AdManager::Instance()->ShowRewardVideo(Owner(w), [&](bool success) { heard.push_back(success); });
  EXPECT_TRUE(heard.empty()) << "never from inside the client's event";
  EXPECT_TRUE(Logged("ANALYTICS EVENT: AD_VIDEO_SHOW"));
  // 0.1 s falls short of the 0.2 s delay; the next 0.2 s brings the total to 0.3 s and passes it.
  w.Seconds(0.1);
  EXPECT_TRUE(heard.empty()) << "0.2 s after the end of the frame";
  w.Seconds(0.2);
  EXPECT_EQ(heard, (std::vector<bool>{true, false})) << "a caller pays on true and ignores the false that follows";
}

TEST(RewardedVideos, AVideoLeftEarlyGivesOnlyFalseAndNoVideoReadyGivesNothing) {
  FlowWorld w;
  ScriptedAdvertClient* client = UseScripted(Mode::Fail);
  std::vector<bool> heard;
  AdManager::Instance()->ShowRewardVideo(Owner(w), [&](bool success) { heard.push_back(success); });
  w.Seconds(0.5);
  EXPECT_EQ(heard, std::vector<bool>{false});

  client->mode = Mode::None;
  // Counted before the tap, so the check below sees just the load that this tap causes.
  const int loads = client->loads;
  heard.clear();
  AdManager::Instance()->ShowRewardVideo(Owner(w), [&](bool success) { heard.push_back(success); });
  w.Seconds(0.5);
  EXPECT_TRUE(heard.empty()) << "no reward and no message";
  EXPECT_EQ(client->loads, loads + 1) << "a new video is asked for";
  client->mode = Mode::Ok;
  AdManager::Instance()->ShowRewardVideo(Owner(w), [&](bool success) { heard.push_back(success); });
  w.Seconds(0.5);
  EXPECT_EQ(heard, (std::vector<bool>{true, false})) << "a later tap works once a video is there";
}

TEST(RewardedVideos, AReportForWhatIsGoneIsDropped) {
  FlowWorld w;
  UseScripted(Mode::Ok);
  int heard = 0;
  engine::Node& owner = Owner(w);
  AdManager::Instance()->ShowRewardVideo(owner, [&](bool) { ++heard; });
  // The owner goes while the report is still waiting out its delay. The callback must then not
  // run, since what it would touch may be gone with the owner.
  owner.Destroy();
  engine::ClearLoggedLines();
  w.Seconds(0.5);
  EXPECT_EQ(heard, 0);
  EXPECT_TRUE(Logged("VIDEO REWARD DROPPED"));
}

TEST(RewardedVideos, TheDesktopShowsNoInterstitial) {
  FlowWorld w;
  engine::ClearLoggedLines();
  AdManager::Instance()->ShowInterstitial();
  w.OpenIsland(1);
  EXPECT_FALSE(Logged("AD_INTERSTITIAL"));
}

// Sets no scripted client, so the video here is the real dialog with its countdown.
class BonusBreak : public ::testing::Test {
 protected:
  FlowWorld w;
  std::vector<bool> heard;
  void Start() {
    AdManager::Instance()->ShowRewardVideo(Owner(w), [this](bool success) { heard.push_back(success); });
  }
  BonusBreakDialog* Dialog() { return w.Shown<BonusBreakDialog>(); }
};

TEST_F(BonusBreak, FiveSecondsOfCountdownEarnTheReward) {
  Start();
  ASSERT_NE(Dialog(), nullptr) << "the local client's video is the break dialog";
  EXPECT_EQ(Dialog()->txtCount->label->text, "5");
  // With 2.5 s left the count shows 3, so part of a second is rounded up.
  w.Seconds(2.5);
  EXPECT_EQ(Dialog()->txtCount->label->text, "3");
  EXPECT_TRUE(heard.empty());
  // 5.1 s in total, just past the countdown. The reward still needs the report delay, hence the
  // further 0.3 s below.
  w.Seconds(2.6);
  EXPECT_EQ(Dialog(), nullptr) << "it closes itself";
  w.Seconds(0.3);
  EXPECT_EQ(heard, (std::vector<bool>{true, false}));
}

TEST_F(BonusBreak, ClosingItEarlyEarnsNothing) {
  Start();
  w.Seconds(4);
  ASSERT_TRUE(w.Press("close"));
  // Waits beyond the moment the countdown would have ended, so a timer that outlived the dialog
  // would show up as a true.
  w.Seconds(3);
  EXPECT_EQ(heard, std::vector<bool>{false});
  Start();
  ASSERT_NE(Dialog(), nullptr) << "another break can follow";
  EXPECT_EQ(Dialog()->txtCount->label->text, "5");
}

}  // namespace
