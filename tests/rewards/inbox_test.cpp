/*
 * Follows the inbox's four entries from the start-up build to their payment: the daily bonus, the
 * video, the fan page and the sign-in. The entries live in NewsConfig, and the tests compare them
 * with the dialog's items, the icon's badge, the balance and the stored save. Setting up puts in
 * scripted clients, builds the entries from the new-day flag and connects the login callback that
 * updates the sign-in entry. A typical test claims an entry, checks what was paid, closes the
 * reward dialog and tries again to see whether it pays twice.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/user_profile.h"
#include "engine/log.h"
#include "flow/flow_world.h"
#include "flow/icons.h"
#include "rewards/news_config.h"
#include "rewards/news_dialog.h"
#include "rewards/reward_dialog.h"
#include "services/ad_manager.h"
#include "services/facebook_manager.h"
#include "services/scripted_clients.h"

namespace {

using namespace summit;
using testing_flow::FlowWorld;

// Positions in the order the entries are built. The same numbers index the dialog's items and end
// the claim commands, so a new order must be changed here too.
constexpr int kDaily = 0, kVideo = 1, kFanPage = 2, kLogin = 3;

class Inbox : public ::testing::Test {
 protected:
  FlowWorld w{{.files = {{"Games/Configs/Addresses.json", "config/addresses.json"}}}};
  // Borrowed pointers: the managers own the clients. Tests use them to change the next answer
  // midway, and they are good only while those clients stay installed.
  ScriptedLoginClient* login = nullptr;
  ScriptedAdvertClient* adverts = nullptr;

  void SetUp() override {
    auto client = std::make_unique<ScriptedLoginClient>(true);
    // Taken before the move, which leaves the unique_ptr empty.
    login = client.get();
    FacebookManager::Instance()->SetClient(std::move(client));
    auto videos = std::make_unique<ScriptedAdvertClient>(ScriptedAdvertClient::Mode::Ok);
    adverts = videos.get();
    AdManager::Instance()->SetClient(std::move(videos));
    Build(true);
  }
  // The entries as the start-up builds them, after the day-change check found `newDay`.
  void Build(bool newDay) {
    // Set before the entries are created, because the daily entry is built from this flag.
    w.Data().GetDadidirudLocalData().isNewDay = newDay;
    NewsConfig::Instance()->CreateDailyNews();
    FacebookManager::Instance()->AddCallbackLogin(NewsConfig::Instance(),
                                                  [](bool success) { NewsConfig::Instance()->LoginFacebook(success); });
  }
  // Gives the live entry, so a later read shows its current state. An index out of range throws.
  const NewsData& Entry(int i) { return NewsConfig::Instance()->Entries().at(static_cast<size_t>(i)); }
  int Badge() {
    w.Step();
    const auto* icon = dynamic_cast<const IconInbox*>(w.World().SceneRoot()->FindDeep("IconInbox"));
    if (!icon || !icon->panelNoti->ActiveSelf()) return 0;
    return std::stoi(icon->txtValue->label->text);
  }
  NewsDialog* Open() {
    // Presses the icon only when the inbox isn't already showing, so claims can follow one another
    // in the same dialog.
    if (!w.Shown<NewsDialog>()) {
      EXPECT_TRUE(w.Press("inbox"));
    }
    w.Settle();
    return w.Shown<NewsDialog>();
  }
  // Tells whether the button could be pressed, not whether anything was paid: a failed video or
  // sign-in still returns true.
  bool Claim(int entry) {
    Open();
    const bool pressed = w.Press("claim-" + std::to_string(entry));
    w.Settle();
    return pressed;
  }
  void CloseReward() {
    ASSERT_NE(w.Shown<RewardDialog>(), nullptr);
    ASSERT_TRUE(w.Press("ok"));
    w.Settle();
  }
  // The extra plays held in the pack, which the daily bonus adds to along with the coins.
  long long Plays() { return w.Data().GetDadidirudLocalData().PackData.GetValueBooster(BoosterType::ExpiredPlay); }
};

TEST_F(Inbox, ListsTheFourEntriesAsBuiltOnANewDay) {
  struct Want {
    const char* identifier;
    int rewardCount, rewardType;
    bool isReward;
    const char* button;
  };
  // A count or type of -1 marks an entry without that value. The sign-in has its amount from the
  // start but gets a type only after a login.
  const Want wanted[] = {{"daily_bonus", 3000, 1, true, "Collect"},
                         {"watch_video", 1000, 0, true, "Start"},
                         {"like_fanpage", -1, -1, true, "View"},
                         {"login facebook", 1000, -1, true, "Sign in"}};
  // Must stop the test here, because the loop below reads four entries.
  ASSERT_EQ(NewsConfig::Instance()->Entries().size(), 4u);
  for (int i = 0; i < 4; ++i) {
    const NewsData& e = Entry(i);
    EXPECT_EQ(e.identifier, wanted[i].identifier);
    EXPECT_EQ(e.rewardCount, wanted[i].rewardCount) << e.identifier;
    EXPECT_EQ(e.rewardType, wanted[i].rewardType) << e.identifier;
    EXPECT_EQ(e.isReward, wanted[i].isReward) << e.identifier;
    EXPECT_EQ(e.titleButton, wanted[i].button) << e.identifier;
  }
  EXPECT_EQ(Badge(), 2) << "the daily bonus and the video; never the fan page, nor the sign-in before a login";
  NewsDialog* dialog = Open();
  ASSERT_NE(dialog, nullptr);
  ASSERT_EQ(dialog->items.size(), 4u);
  // The daily bonus shows a chest in place of its 3000, the video its plain amount.
  EXPECT_TRUE(dialog->items[kDaily]->imgChest->ActiveInHierarchy());
  EXPECT_FALSE(dialog->items[kDaily]->txtReward->ActiveInHierarchy());
  EXPECT_EQ(dialog->items[kVideo]->txtReward->label->text, "1000");
  EXPECT_FALSE(dialog->items[kFanPage]->txtReward->ActiveInHierarchy()) << "no reward shown";
  EXPECT_EQ(dialog->items[kDaily]->imgIcon->sprite->image, "Games/Images/News/Bonus");
  EXPECT_EQ(dialog->items[kFanPage]->imgIcon->sprite->image, "Games/Images/News/Facebook");
}

TEST_F(Inbox, TheDailyBonusPaysOnceInOneSave) {
  const long long coins = w.Coins(), plays = Plays();
  std::vector<std::string> storedMeanwhile;
  // The callback runs in the middle of the claim, when the coins have changed, and copies the save
  // as stored at that moment. This shows whether a half-finished claim could reach the disk.
  UserProfile::Instance()->AddCallbackMoney({this, "watch", [&](const std::any&) { storedMeanwhile.push_back(w.StoredText()); }});
  // Drops anything recorded while registering, so that only the claim's own notifications are
  // counted.
  storedMeanwhile.clear();
  ASSERT_TRUE(Claim(kDaily));
  // The callback refers to a local vector, so it must be gone before the test ends.
  UserProfile::Instance()->RemoveCallbackMoney(this, "watch");
  EXPECT_EQ(w.Coins(), coins + 3000);
  EXPECT_EQ(Plays(), plays + 2);
  // A single notification means the coins came in one change. Both old values must still be in
  // that copy, and both new ones in the save afterwards.
  ASSERT_EQ(storedMeanwhile.size(), 1u);
  EXPECT_NE(storedMeanwhile[0].find("\"isNewDay\":true"), std::string::npos) << "halfway, the stored record is the one before";
  EXPECT_NE(storedMeanwhile[0].find("\"coin\":" + std::to_string(coins)), std::string::npos);
  const std::string stored = w.StoredText();
  EXPECT_NE(stored.find("\"isNewDay\":false"), std::string::npos);
  EXPECT_NE(stored.find("\"coin\":" + std::to_string(coins + 3000)), std::string::npos);
  auto* reward = w.Shown<RewardDialog>();
  ASSERT_NE(reward, nullptr);
  EXPECT_EQ(reward->Rewards(), (std::vector<WheelData>{{BoosterType::ExpiredPlay, 2}, {BoosterType::Coins, 3000}}));
  CloseReward();
  EXPECT_EQ(Badge(), 1) << "one entry fewer waits";
  EXPECT_FALSE(Claim(kDaily)) << "its button is off now";
  EXPECT_EQ(Entry(kDaily).titleButton, "Complete");
  EXPECT_TRUE(w.Shown<NewsDialog>()->items[kDaily]->imgCollected->ActiveInHierarchy());
  EXPECT_EQ(w.Coins(), coins + 3000);
}

TEST_F(Inbox, ARunOnTheSameDayShowsTheDailyBonusCollected) {
  // Rebuilds over the new-day entries from SetUp. Only the video is left for the badge to count.
  Build(false);
  EXPECT_FALSE(Entry(kDaily).isReward);
  EXPECT_EQ(Entry(kDaily).titleButton, "Complete");
  NewsDialog* dialog = Open();
  EXPECT_TRUE(dialog->items[kDaily]->imgCollected->ActiveInHierarchy());
  EXPECT_FALSE(dialog->items[kDaily]->panelReward->ActiveInHierarchy());
  EXPECT_EQ(dialog->items[kDaily]->button->FindChild("Caption")->label->text, "Complete");
  EXPECT_EQ(Badge(), 1);
}

TEST_F(Inbox, AWatchedBreakPaysItsCoinsOnceAndCanBeTakenAgain) {
  const long long coins = w.Coins();
  ASSERT_TRUE(Claim(kVideo));
  EXPECT_EQ(w.Coins(), coins + 1000) << "paid on true, the false that follows ignored";
  CloseReward();
  // The same client now reports failure: the button still works, but neither coins nor a reward
  // dialog follow, and the entry stays open for another try.
  adverts->mode = ScriptedAdvertClient::Mode::Fail;
  ASSERT_TRUE(Claim(kVideo));
  EXPECT_EQ(w.Coins(), coins + 1000);
  EXPECT_EQ(w.Shown<RewardDialog>(), nullptr);
  adverts->mode = ScriptedAdvertClient::Mode::Ok;
  ASSERT_TRUE(Claim(kVideo));
  EXPECT_EQ(w.Coins(), coins + 2000);
  CloseReward();

  // With no break to offer, the badge keeps its old 2 until the inbox opens and refreshes the
  // video entry, leaving just the daily bonus.
  adverts->mode = ScriptedAdvertClient::Mode::None;
  ASSERT_TRUE(w.Press("close"));
  w.Settle();
  EXPECT_EQ(Badge(), 2) << "counted as built until the inbox shows again";
  EXPECT_FALSE(Claim(kVideo)) << "no break is ready: its button is off";
  EXPECT_EQ(Badge(), 1);
}

TEST_F(Inbox, SigningInThroughTheEntryPaysOnceOnly) {
  const long long coins = w.Coins();
  ASSERT_TRUE(Claim(kLogin));
  EXPECT_EQ(w.Coins(), coins + 1000);
  // This flag means the opposite of the entry's isReward: here true says the sign-in reward has
  // been paid.
  EXPECT_TRUE(w.Data().GetUser().facebook.isReward);
  EXPECT_NE(w.StoredText().find("\"isReward\":true"), std::string::npos);
  EXPECT_EQ(Entry(kLogin).titleButton, "Claimed");
  CloseReward();
  // A second login runs the login callback again. The paid flag in the user's record must keep the
  // entry at Claimed.
  FacebookManager::Instance()->Logout();
  FacebookManager::Instance()->LoginFacebook();
  w.Settle();
  EXPECT_FALSE(Claim(kLogin)) << "paid: its button is off";
  EXPECT_EQ(w.Coins(), coins + 1000);
  EXPECT_EQ(Entry(kLogin).titleButton, "Claimed");
}

TEST_F(Inbox, ASignInElsewhereTurnsTheEntryToItsClaimWhichPaysThere) {
  NewsDialog* dialog = Open();
  const long long coins = w.Coins();
  FacebookManager::Instance()->LoginFacebook();  // as the settings or the bonus dialog do
  EXPECT_EQ(Entry(kLogin).titleButton, "Claim");
  EXPECT_EQ(Entry(kLogin).rewardType, 0);
  EXPECT_EQ(dialog->items[kLogin]->button->FindChild("Caption")->label->text, "Claim") << "the open inbox follows";
  EXPECT_EQ(w.Coins(), coins) << "paid only through the entry";
  // The daily bonus, the video and now the sign-in, which counts only between a login and its
  // claim.
  EXPECT_EQ(Badge(), 3);
  ASSERT_TRUE(Claim(kLogin));
  EXPECT_EQ(w.Coins(), coins + 1000);
  EXPECT_EQ(Badge(), 2);
}

TEST_F(Inbox, AFailedSignInPaysNothing) {
  // The press itself still succeeds. Since the paid flag stays false, the player can try to sign
  // in again.
  login->succeed = false;
  ASSERT_TRUE(Claim(kLogin));
  EXPECT_FALSE(w.Data().GetUser().facebook.isReward);
  EXPECT_EQ(Entry(kLogin).titleButton, "Sign in");
  EXPECT_EQ(w.Shown<RewardDialog>(), nullptr);
}

TEST_F(Inbox, TheFanPageOpensInTheBrowser) {
  engine::ClearLoggedLines();
  ASSERT_TRUE(Claim(kFanPage));
  bool opened = false;
  // Opening a page leaves a log line, which is what the test looks for. The address comes from the
  // fixture file given to the world.
  for (const auto& line : engine::TakeLoggedLines()) opened = opened || line.find("OPEN URL: https://fans.test/summit") != std::string::npos;
  EXPECT_TRUE(opened);
  EXPECT_TRUE(Entry(kFanPage).isReward) << "it can be visited again";
}

}  // namespace
