/*
 * Checks what the summit program does with its sign-in, advert, inbox and analytics services,
 * using the scripted clients chosen by --login and --adverts. PlayerData owns one data folder, and
 * runs made through the same object follow one another on that folder, so a later run sees what an
 * earlier one saved. Several tests depend on this order: a bonus is claimed first, then refused,
 * then offered again. Events reads the journal straight from the database after a run has ended.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "data/data_fixture.h"
#include "data/local_data.h"
#include "data/local_data_json.h"
#include "engine/prefs_store.h"
#include "services/local_clients.h"
#include "shell/shell_types.h"
#include "support/summit_run.h"

namespace {

using nlohmann::json;

// A player's data folder: levels 1 and 2 of island 1 won on the day before `kNow`.
class PlayerData {
 public:
  PlayerData() {
    // The record is made a day before the default time of a run, so the first run starts on a new
    // day and the daily bonus is on offer.
    summit::DadidirudLocalData record = summit::DadidirudLocalData::New(summit::testing::Ticks("2026-12-22 10:00:00"));
    record.UserData.isFirstPlay = false;
    record.UserData.tip.isInboxTip = true;  // the one-time tip on closing a level detail is behind them
    for (int level = 1; level <= 2; ++level) {
      summit::LevelMapData result;
      result.StarComplete = true;
      result.ScheduleData = summit::ScheduleData(1, 0, level);
      record.MapData.PutLevelMapData(result);
    }
    engine::PrefsStore store;
    store.Open(Db());
    store.Set(summit::GameDefine::DADIDIRUD_DATA, summit::WriteLocalData(record));
    store.Close();
  }
  std::filesystem::path Db() const { return folder_.Path() / "prefs.db"; }
  // Puts the commands that close the opening dialog before the script, so a test's own commands
  // start on the map. The method is const, yet the program may change the files in the folder.
  testing_app::SummitRun Run(const std::string& script, const std::string& flags = "", const char* now = "2026-12-23 10:00:00") const {
    return testing_app::RunSummit(std::string("--seed 4 --now '") + now + "' --assets '" + SUMMIT_SOURCE_DIR + "/assets' --data '" +
                                      folder_.Path().string() + "' " + flags,
                                  // the detail dialog of level 3 opens by itself: closed first
                                  "settle\npress close\nsettle\n" + script);
  }
  std::vector<std::string> Events() const {
    engine::PrefsStore store;
    store.Open(Db());
    std::vector<std::string> names;
    // The journal is read newest first, and inserting each name at the front turns it round: rows
    // c, b, a become a, b, c. The limit of 100 is far above what one test writes.
    for (const auto& row : store.Newest(summit::LocalAnalyticsClient::kJournal, 100)) names.insert(names.begin(), row.name);
    return names;
  }

 private:
  summit::testing::TempFolder folder_;
};

// Keeps the last 600 characters of a log, where the failure is most likely to show: 1000
// characters start at 400, and a shorter text is kept whole.
std::string Tail(const std::string& text) { return text.substr(text.size() > 600 ? text.size() - 600 : 0); }

// Each flag is tried with a value it does not know and with none at all; both must end in the
// usage text and status 2.
TEST(ServicesDriver, TheScriptedClientsTakeOnlyWhatTheyKnow) {
  for (const char* flags : {"--adverts maybe", "--adverts", "--login yes", "--login"}) {
    const auto run = testing_app::RunSummit(flags, "");
    EXPECT_EQ(run.status, 2) << flags;
    EXPECT_NE(run.errors.find("usage: summit"), std::string::npos) << flags;
  }
}

// Three runs share one folder: the first claims the bonus, the second comes eight hours later on
// the same day, the third on the next day.
TEST(ServicesDriver, TheDailyBonusIsClaimedOncePerRunThatStartedOnANewDay) {
  const PlayerData data;
  const auto first = data.Run("dump\npress inbox\nsettle\npress claim 0\nsettle\ndump\npress ok\nsettle\n");
  ASSERT_EQ(first.status, 0) << Tail(first.errors);
  ASSERT_EQ(first.dumps.size(), 2u);
  EXPECT_EQ(first.dumps[0]["inbox"][0], json({{"identifier", "daily_bonus"}, {"claimable", true}, {"reward", 3000}, {"button", "Collect"}}));
  EXPECT_EQ(first.dumps[1]["inbox"][0], json({{"identifier", "daily_bonus"}, {"claimable", false}, {"reward", 3000}, {"button", "Complete"}}));
  EXPECT_EQ(first.dumps[1]["coins"], first.dumps[0]["coins"].get<long long>() + 3000);
  // The two lines are the items of the daily bonus, and the coin line matches the 3000 added to
  // the balance above.
  EXPECT_EQ(first.dumps[1]["reward"], json::parse(R"([{"type":7,"count":2},{"type":1,"count":3000}])"));

  const auto again = data.Run("dump\npress inbox\nsettle\npress claim 0\n", "", "2026-12-23 18:00:00");
  // The status comes from the refused press. The dump stands before it in the script, so it is
  // still there to be checked.
  EXPECT_EQ(again.status, 2) << "the same day: its button is off";
  ASSERT_EQ(again.dumps.size(), 1u);
  EXPECT_EQ(again.dumps[0]["inbox"][0]["claimable"], false);
  EXPECT_NE(again.errors.find("entry 0 of the inbox cannot be claimed"), std::string::npos) << Tail(again.errors);

  const auto tomorrow = data.Run("dump\n", "", "2026-12-24 09:00:00");
  ASSERT_EQ(tomorrow.dumps.size(), 1u);
  EXPECT_EQ(tomorrow.dumps[0]["inbox"][0]["claimable"], true);
}

// The dumps of the first run show the player before signing in, after it, and after claiming entry
// 3, the sign-in bonus. Signing in alone does not pay; the 1000 coins come with the claim.
TEST(ServicesDriver, ASignInPaysItsBonusOnceAndTheNextStartSignsInAgain) {
  const PlayerData data;
  const auto run = data.Run("dump\npress login\nsettle\ndump\npress inbox\nsettle\npress claim 3\nsettle\ndump\n", "--login ok");
  ASSERT_EQ(run.status, 0) << Tail(run.errors);
  ASSERT_EQ(run.dumps.size(), 3u);
  EXPECT_EQ(run.dumps[0]["login"], json({{"loggedIn", false}, {"rewarded", false}}));
  EXPECT_EQ(run.dumps[1]["login"], json({{"loggedIn", true}, {"rewarded", false}}));
  EXPECT_EQ(run.dumps[1]["inbox"][3]["button"], "Claim") << "the sign-in from the map reached the inbox";
  EXPECT_EQ(run.dumps[2]["login"], json({{"loggedIn", true}, {"rewarded", true}}));
  EXPECT_EQ(run.dumps[2]["inbox"][3], json({{"identifier", "login facebook"}, {"claimable", false}, {"reward", 0}, {"button", "Claimed"}}));
  EXPECT_EQ(run.dumps[2]["coins"], run.dumps[1]["coins"].get<long long>() + 1000);
  EXPECT_EQ(run.errors.find("scripted-player"), std::string::npos) << "the account id is never logged";

  // The dump comes before any press, so the signed-in state it shows was reached by the start
  // itself.
  const auto next = data.Run("dump\npress login\n", "--login ok");
  ASSERT_EQ(next.dumps.size(), 1u);
  EXPECT_EQ(next.dumps[0]["login"], json({{"loggedIn", true}, {"rewarded", true}})) << "signed in again at start";
  EXPECT_EQ(next.status, 2) << "the map's sign-in icon is hidden while signed in";

  // The folder already holds a successful sign-in, but that alone does not count: when the client
  // fails, the player is shown as signed out.
  const auto failing = data.Run("dump\n", "--login fail");
  ASSERT_EQ(failing.dumps.size(), 1u);
  EXPECT_EQ(failing.dumps[0]["login"]["loggedIn"], false);
}

TEST(ServicesDriver, TheBonusDialogsBreakAndItsFreeCoins) {
  const PlayerData data;
  const auto run = data.Run("press bonus\nsettle\ndump\npress video\nsettle\npress ok\nsettle\ndump\n", "--adverts ok");
  ASSERT_EQ(run.status, 0) << Tail(run.errors);
  ASSERT_EQ(run.dumps.size(), 2u);
  const json& coins = run.dumps[0]["freeCoins"];
  EXPECT_EQ(coins["limit"], 5000);
  // Free coins can be collected from 1000 upwards, so 999 must give false and 1000 true. The
  // amount depends on the run, hence the comparison instead of a fixed value.
  EXPECT_EQ(coins["collectable"], coins["amount"].get<int>() >= 1000);
  EXPECT_EQ(run.dumps[1]["coins"], run.dumps[0]["coins"].get<long long>() + 1000);

  // Pressing `video` is accepted even when no advert can be shown, so this run still ends with
  // status 0 and just has no reward.
  const auto none = data.Run("press bonus\nsettle\npress video\nsettle\ndump\n", "--adverts none");
  ASSERT_EQ(none.status, 0) << Tail(none.errors);
  EXPECT_EQ(none.dumps.at(0)["reward"], nullptr) << "no break ready: nothing happens";
  const auto fail = data.Run("press bonus\nsettle\npress video\nsettle\ndump\n", "--adverts fail");
  EXPECT_EQ(fail.dumps.at(0)["reward"], nullptr);
}

TEST(ServicesDriver, QuitOnTheMapEndsTheRunAndInALevelGivesItUp) {
  const PlayerData data;
  // The second dump and the invalid last line are there to go unread: one dump and status 0 show
  // that the run stopped at the quit.
  const auto map = data.Run("press settings\nsettle\ndump\npress quit\ndump\nnot a command\n");
  EXPECT_EQ(map.status, 0) << Tail(map.errors);
  ASSERT_EQ(map.dumps.size(), 1u) << "nothing after the quit is read";
  EXPECT_EQ(map.dumps[0]["volumes"], json({{"music", 1.0}, {"sound", 1.0}}));

  // Inside a level the quit asks first, so the script has to press yes; the level then ends with a
  // result that is not a win.
  const auto level = data.Run("play 1 3\npress settings\nsettle\npress quit\nsettle\npress yes\nsettle\ndump\n");
  ASSERT_EQ(level.status, 0) << Tail(level.errors);
  EXPECT_EQ(level.dumps.at(0)["result"]["win"], false);
}

TEST(ServicesDriver, RealPlayFillsTheEventsTable) {
  const PlayerData data;
  const auto run = data.Run("press bonus\nsettle\npress video\nsettle\npress ok\nsettle\npress close\nsettle\n"
                            "play 1 3\npress settings\nsettle\npress quit\nsettle\npress yes\nsettle\n",
                            "--adverts ok");
  ASSERT_EQ(run.status, 0) << Tail(run.errors);
  // The whole list must match, oldest first, so an extra event fails as well as a missing one. The
  // login is recorded even though the run has no --login flag, and the level number is padded to
  // three digits.
  EXPECT_EQ(data.Events(), (std::vector<std::string>{"login", "AD_VIDEO_SHOW", "LEVEL_PLAY_003", "LEVEL_FAIL_003"}));
}

}  // namespace
