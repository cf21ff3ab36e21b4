/*
 * Checks what the local analytics and leaderboard clients write to their journals in the prefs
 * store. Levels are played and won through `FlowWorld`, and the rows are then read back in the
 * order they were written. The leaderboard tests cover the sign-in, which is stored in the
 * profile, and the icon, which signs in and submits a score the first time and afterwards only
 * opens the list.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/map_data.h"
#include "engine/prefs_store.h"
#include "flow/flow_world.h"
#include "services/analytics_manager.h"
#include "services/leaderboard_manager.h"
#include "services/local_clients.h"
#include "services/service_dialogs.h"
#include "support/table.h"

namespace {

using namespace summit;
using testing_flow::FlowWorld;

// `Newest` gives the latest row first, so the names are turned round to read in the order of play.
std::vector<std::string> Names(engine::PrefsStore& store, const char* journal, size_t count = 100) {
  std::vector<std::string> names;
  for (const auto& row : store.Newest(journal, count)) names.push_back(row.name);
  return {names.rbegin(), names.rend()};
}

// A row without a value becomes -1, which no test expects, so it fails the comparison instead of
// vanishing.
std::vector<int64_t> Scores(engine::PrefsStore& store) {
  std::vector<int64_t> scores;
  for (const auto& row : store.Newest(LocalGameServicesClient::kJournal, 100)) scores.push_back(row.value.value_or(-1));
  return {scores.rbegin(), scores.rend()};
}

TEST(Analytics, LevelsSendTheirEventsAndFirstWinsTheirScore) {
  FlowWorld w;
  engine::PrefsStore& store = *w.World().Prefs();
  ASSERT_TRUE(w.PlayLevel(1, 5));
  w.Win();
  ASSERT_TRUE(w.PlayLevel(1, 5));
  w.Win();
  // A lost level logs its play and its failure but adds no score.
  ASSERT_TRUE(w.PlayLevel(1, 12));
  w.Lose();
  EXPECT_EQ(Names(store, LocalAnalyticsClient::kJournal),
            (std::vector<std::string>{"LEVEL_PLAY_005", "LEVEL_WIN_005", "LEVEL_PLAY_005", "LEVEL_WIN_005", "LEVEL_PLAY_012",
                                      "LEVEL_FAIL_012"}));
  EXPECT_EQ(Scores(store), std::vector<int64_t>{5}) << "only the first win of a level is submitted";
  const int64_t at = store.Newest(LocalAnalyticsClient::kJournal, 1).at(0).at;
  EXPECT_LE(at, NowTicks()) << "stamped with the game's local time";
  // One minute is slack for a slow run; a stamp in another time zone would fall outside it.
  EXPECT_GT(at, NowTicks() - 60 * engine::kTicksPerSecond);
}

TEST(Analytics, TheEventsJournalKeepsItsNewestTenThousand) {
  const testing_board::TempAssets assets;
  auto world = testing_board::NewWorld(assets);
  engine::PrefsStore memory;  // no file: the same rule in memory, without ten thousand commits
  world->SetPrefs(&memory);
  LocalAnalyticsClient client;
  for (int i = 0; i < 10005; ++i) client.LogEvent("E" + std::to_string(i));
  // Asks for more rows than the limit, so the 10000 comes from the trimming and not from the
  // query. Of E0 to E10004 the five oldest, E0 to E4, are gone.
  const auto rows = memory.Newest(LocalAnalyticsClient::kJournal, 20000);
  ASSERT_EQ(rows.size(), 10000u);
  EXPECT_EQ(rows.front().name, "E10004");
  EXPECT_EQ(rows.back().name, "E5");
}

TEST(Leaderboard, ASignInIsRememberedAndNotRepeated) {
  FlowWorld w;
  auto& board = *LeaderboardManager::Instance();
  int answers = 0;
  // Adds 1 for a success and 0 for a failure, so 1 means a single successful answer. The second
  // login adds 10, so a wrong call there could not be mistaken for it.
  board.LogIn([&](bool success) { answers += success; });
  EXPECT_EQ(answers, 1);
  EXPECT_TRUE(w.Data().GetUser().isLoginGoogle);
  EXPECT_NE(w.StoredText().find("\"isLoginGoogle\":true"), std::string::npos);
  board.LogIn([&](bool) { answers += 10; });
  EXPECT_EQ(answers, 1) << "signed in already: the callback is not called";
}

TEST(Leaderboard, ItsIconSignsInSubmitsTheBestLevelAndShowsTheScores) {
  FlowWorld w;
  w.Won(1, 1);
  w.Won(1, 2);
  w.Won(1, 3);
  w.OpenIsland(1);
  ASSERT_TRUE(w.Press("close"));
  w.Settle();
  ASSERT_TRUE(w.Press("leaderboard"));
  w.Settle();
  auto* dialog = w.Shown<LeaderboardDialog>();
  ASSERT_NE(dialog, nullptr);
  EXPECT_EQ(dialog->txtBest->label->text, "Your best: level 3");
  EXPECT_EQ(dialog->panelRecent->ChildCount(), 1u);
  // Three levels are won but one score is sent: signing in submits just the highest level.
  EXPECT_EQ(Scores(*w.World().Prefs()), std::vector<int64_t>{3});
  ASSERT_TRUE(w.Press("close"));
  w.Settle();
  ASSERT_TRUE(w.Press("leaderboard"));
  EXPECT_EQ(Scores(*w.World().Prefs()), std::vector<int64_t>{3}) << "signed in: it only shows";
}

}  // namespace
