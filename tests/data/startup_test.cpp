/*
 * Checks what happens between starting the game and entering the first scene. The day-change tests
 * store a record with a chosen last start, load it and call CheckLogin; the sign-in test puts
 * recorders in place of the data layer's outward calls and runs OpenApp. The start-up tests set up
 * the world with Bootstrap, enter the loading scene and step frames. Where a test needs a record,
 * it goes into the store first, because loading takes it from there.
 */
#include <gtest/gtest.h>

#include "app/bootstrap.h"
#include "data/local_data_json.h"
#include "data_fixture.h"
#include "flow/join_game_helper.h"
#include "shell/game_manager.h"

namespace summit::testing {
namespace {

TEST(DayChange, OnlyTheDayOfTheMonthCounts) {
  struct Case {
    const char* last;
    const char* now;
    bool newDay;
  };
  // The second case spans 20 minutes and yet is a new day, 4 to 5; the first spans almost 16 hours
  // and is not, since both times fall on a 5th. Which time is earlier plays no part, so the 6th
  // followed by the 5th is new as well.
  for (auto [last, now, newDay] : {
           Case{"2024-03-05 08:00:00", "2024-03-05 23:59:59", false},
           Case{"2024-03-04 23:50:00", "2024-03-05 00:10:00", true},
           Case{"2024-02-05 10:00:00", "2024-03-05 10:00:00", false},  // same day of another month
           Case{"2023-03-05 10:00:00", "2024-03-05 10:00:00", false},  // and of another year
           Case{"2024-03-06 10:00:00", "2024-03-05 10:00:00", true},   // the clock was set back
       }) {
    EXPECT_EQ(IsNewDay(Ticks(last), Ticks(now)), newDay) << last << " then " << now;
  }
}

// A record whose last start was `last`, with one valid and one expired quest of each kind.
std::string RecordLastStartedAt(const char* last, int64_t now) {
  DadidirudLocalData d = DadidirudLocalData::New(Ticks(last));
  d.isNewDay = false;
  d.Quest.QuestOpen = true;
  d.Quest.QuestCount = 5;
  d.Quest.QuestBonusCount = 3;
  QuestConfig config;
  config.NeedCount = 20;
  const int64_t hour = engine::kTicksPerHour;
  d.Quest.quests = {
      {QuestStyle::Daily, "", 0, now + 5 * hour, 0, false, config},
      {QuestStyle::Daily, "", 0, now - hour, 0, false, config},
      {QuestStyle::Bouns, "", 0, now + hour, 0, false, config},
      {QuestStyle::Bouns, "", 20, now - hour, 0, false, config},  // complete: never expires
      {QuestStyle::Event, "", 0, now + hour, 0, false, config},
  };
  return WriteLocalData(d);
}

TEST(DayChange, ANewDayMakesTheBonusAvailableAndRecountsQuests) {
  DataWorld w("2024-03-05 00:10:00");
  const int64_t now = w.world->Clock().NowTicks();
  w.prefs.Set(GameDefine::DADIDIRUD_DATA, RecordLastStartedAt("2024-03-04 23:50:00", now));
  w.data->LoadRecord();
  w.data->CheckLogin();
  const DadidirudLocalData& d = w.Record();
  EXPECT_TRUE(d.isNewDay);
  EXPECT_FALSE(d.Quest.QuestOpen);
  // One of the two Daily quests has expired, which leaves 1. Both Bouns quests count, one still
  // running and one complete with 20 of 20, which makes 2. The Event quest is in neither count.
  EXPECT_EQ(d.Quest.QuestCount, 1);
  EXPECT_EQ(d.Quest.QuestBonusCount, 2);
  EXPECT_EQ(d.Quest.quests.size(), 5u) << "quests stay until the screen removes them";
  EXPECT_EQ(d.LastLogin, now);
  EXPECT_TRUE(Logged(engine::TakeLoggedLines(), "Clear New Day"));
  // Read with 0 as the time of reading, so a LastLogin missing from the stored text would come out
  // as 0 and not pass for now.
  const auto stored = ReadLocalData(w.StoredOnDisk(), 0);
  EXPECT_EQ(stored.data->LastLogin, now);
  EXPECT_TRUE(stored.data->isNewDay);
}

TEST(DayChange, SameDayKeepsTheDaysState) {
  DataWorld w("2024-03-05 18:00:00");
  const int64_t now = w.world->Clock().NowTicks();
  w.prefs.Set(GameDefine::DADIDIRUD_DATA, RecordLastStartedAt("2024-03-05 09:00:00", now));
  w.data->LoadRecord();
  w.data->CheckLogin();
  EXPECT_FALSE(w.Record().isNewDay);
  EXPECT_TRUE(w.Record().Quest.QuestOpen);
  // Stays 5 although a recount of the quests would give 1: the recount belongs to a new day.
  // LastLogin moves on regardless.
  EXPECT_EQ(w.Record().Quest.QuestCount, 5);
  EXPECT_EQ(w.Record().LastLogin, now);
  EXPECT_FALSE(Logged(engine::TakeLoggedLines(), "Clear New Day"));
}

TEST(StartupLinks, SignInsFollowTheRecordAndTheAlignmentAlwaysRuns) {
  struct Case {
    bool facebook, google;
  };
  for (auto [facebook, google] : {Case{false, false}, Case{true, false}, Case{false, true}, Case{true, true}}) {
    DataWorld w;
    DadidirudLocalData d = DadidirudLocalData::New(0);
    d.UserData.facebook.isLogin = facebook;
    d.UserData.isLoginGoogle = google;
    w.prefs.Set(GameDefine::DADIDIRUD_DATA, WriteLocalData(d));
    std::vector<std::string> calls;
    // The recorders go in before LoadRecord and OpenApp, so a call made by either is noted.
    // Comparing the whole list checks the order too: the listener is in place before the sign-in
    // starts.
    w.data->links.putAchievementConfigs = [&] { calls.push_back("achievements"); };
    w.data->links.addFacebookLoginListener = [&] { calls.push_back("listener"); };
    w.data->links.loginFacebook = [&] { calls.push_back("facebook"); };
    w.data->links.loginLeaderboard = [&] { calls.push_back("leaderboard"); };
    w.data->LoadRecord();
    w.data->OpenApp();
    std::vector<std::string> expected{"achievements", "listener"};
    if (facebook) expected.push_back("facebook");
    if (google) expected.push_back("leaderboard");
    EXPECT_EQ(calls, expected) << facebook << google;
  }
}

// The whole start-up over the shipped content: the loading bar fills, the record is loaded, and
// the first scene is chosen.
class StartupFlow : public ::testing::Test {
 protected:
  StartupFlow() : w("2024-03-05 10:00:00", std::string(SUMMIT_SOURCE_DIR) + "/assets") {}
  std::string RunStartup() {
    app::Bootstrap(*w.world);
    w.world->LoadSceneNow(SceneName::LOADING);
    // At most 600 frames, ten seconds of game time. If loading does not end, the name returned is
    // still LOADING and the caller's check fails instead of the test hanging.
    for (int frame = 0; frame < 60 * 10 && w.world->SceneName() == SceneName::LOADING; ++frame) {
      w.world->Step(1.0f / 60);
    }
    return w.world->SceneName();
  }
  DataWorld w;
};

TEST_F(StartupFlow, NewPlayerGoesStraightToTheFirstLessonWithASavedRecord) {
  EXPECT_EQ(RunStartup(), SceneName::DADIDIRUD);
  EXPECT_EQ(JoinGameHelper::Instance()->GetSchedule(), ScheduleData(1, 0, 0));
  EXPECT_TRUE(w.data->IsLoaded());
  EXPECT_EQ(WithoutAchievements(WithoutLastLogin(w.StoredOnDisk())), kNewRecordText);
}

TEST_F(StartupFlow, PlayerPastTheFirstLessonStartsAtLevelOne) {
  DadidirudLocalData d = DadidirudLocalData::New(0);
  // No level results are stored, so this flag alone moves the start from level 0 to level 1.
  d.UserData.isFirstPlay = false;
  w.prefs.Set(GameDefine::DADIDIRUD_DATA, WriteLocalData(d));
  EXPECT_EQ(RunStartup(), SceneName::DADIDIRUD);
  EXPECT_EQ(JoinGameHelper::Instance()->GetSchedule(), ScheduleData(1, 0, 1));
}

TEST(StartupWithoutContent, NoEconomicsForTheFirstLevelKeepsTheStartUpScene) {
  DataWorld w;  // no assets at all
  app::Bootstrap(*w.world);
  w.world->LoadSceneNow(SceneName::LOADING);
  // Runs the full 300 frames with no early way out, so leaving the scene late would be noticed as
  // well.
  for (int frame = 0; frame < 60 * 5; ++frame) w.world->Step(1.0f / 60);
  EXPECT_EQ(w.world->SceneName(), SceneName::LOADING);
  EXPECT_TRUE(Logged(engine::TakeLoggedLines(), "KHONG LOAD DC LEVEL INFO DATA: level 1-0-0 has no economics record, so it is not joined"));
  EXPECT_EQ(WithoutAchievements(WithoutLastLogin(w.StoredOnDisk())), kNewRecordText) << "the record is saved all the same";
}

TEST_F(StartupFlow, PlayerWithResultsEntersTheIslandMap) {
  DadidirudLocalData d = DadidirudLocalData::New(0);
  LevelMapData level;
  level.StarComplete = true;
  level.ScheduleData = ScheduleData(1, 0, 7);
  // One stored result is enough to reach the map, even though isFirstPlay still has its new-record
  // value of true. The schedule is that of the result, level 7, and does not move on to 8.
  d.MapData.PutLevelMapData(level);
  d.UserData.coin = 4321;
  w.prefs.Set(GameDefine::DADIDIRUD_DATA, WriteLocalData(d));
  EXPECT_EQ(RunStartup(), SceneName::HOME);
  EXPECT_EQ(w.User().coin, 4321);
  EXPECT_EQ(JoinGameHelper::Instance()->GetSchedule(), ScheduleData(1, 0, 7));
}

}  // namespace
}  // namespace summit::testing
