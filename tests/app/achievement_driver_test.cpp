/*
 * Runs the whole game through scripted commands on the shipped assets and checks the achievements
 * in its JSON dumps. A test writes a save record into a temporary folder, starts the game with a
 * fixed seed and clock, and compares the dumps taken along the way. To win level 20, a heuristic
 * player first finds a winnable seed, and its moves are then turned into taps on the real table.
 * The same seed and record must be used for both steps, or the moves would not fit the deal.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "data/data_fixture.h"
#include "data/local_data_json.h"
#include "engine/log.h"
#include "engine/prefs_store.h"
#include "lib/game_deal.h"
#include "support/summit_run.h"

namespace {

using nlohmann::json;
using namespace summit;

constexpr const char* kNow = "2024-03-05 10:00:00";  // no one-day achievement of the shipped content
// SUMMIT_SOURCE_DIR must come from the build as a string literal, since it is joined to the path
// here.
const std::string kAssets = std::string(SUMMIT_SOURCE_DIR) + "/assets";

// A player of island 1 who has won `levels` with three stars each, then `adjust` applied.
std::string Record(int levels, const std::function<void(DadidirudLocalData&)>& adjust = {}) {
  DadidirudLocalData d = DadidirudLocalData::New(summit::testing::Ticks(kNow));
  d.UserData.isFirstPlay = false;
  d.UserData.tip.isInboxTip = true;  // the one-time tip on closing a level detail is behind them
  d.UserData.isRate = true;
  for (int level = 1; level <= levels; ++level) {
    LevelMapData won;
    // Three stars a level make the island totals easy to follow: 20 levels give 60, the full count
    // for an island.
    won.StarComplete = won.StarTime = won.StarSteaks = true;
    won.ScheduleData = ScheduleData(1, 0, level);
    d.MapData.PutLevelMapData(won);
  }
  // Runs last, so it can overwrite anything set above, such as taking one star from level 20 to
  // get 59.
  if (adjust) adjust(d);
  return WriteLocalData(d);
}

// An empty record leaves the folder's save as it is. That is how a second run on the same folder
// continues from what the first one stored.
testing_app::SummitRun RunGame(const summit::testing::TempFolder& data, const std::string& script, unsigned long long seed = 1,
                           const std::string& record = "") {
  if (!record.empty()) {
    engine::PrefsStore prefs;
    prefs.Open(data.Path() / "prefs.db");
    prefs.Set(GameDefine::DADIDIRUD_DATA, record);
    // The store is closed before the game starts and opens the same file.
    prefs.Close();
  }
  // The values are quoted because the time contains a space and the paths may as well.
  return testing_app::RunSummit("--seed " + std::to_string(seed) + " --now '" + kNow + "' --data '" + data.Path().string() +
                                    "' --assets '" + kAssets + "'",
                                script);
}

// Returns a reference into the dump, which must therefore outlive it. An unknown identifier gives
// a JSON null, and reading a field of that with [] throws instead of comparing as false.
const json& Achievement(const json& dump, const std::string& identifier) {
  static const json none;
  for (const auto& entry : dump["achievements"]) {
    if (entry["identifier"] == identifier) return entry;
  }
  return none;
}

// A deal of the level that the heuristic player wins without cards of random effect, with a run
// of five or more cards (a streak grade) when asked.
struct Win {
  unsigned long long seed = 0;
  // A negative move draws from the stock; any other is a position in the deal's desk, not the
  // entry number that the tap command takes.
  std::vector<int> moves;
};
// Tries seeds 1 to 40 in order and returns the first that fits, so the choice is repeatable. It
// gives nothing if the level has no deal or no seed fits.
std::optional<Win> FindWin(int level, bool grade) {
  for (unsigned long long seed = 1; seed <= 40; ++seed) {
    content::DealtTable table({kAssets, 1, level, seed, false});
    if (!table.GetDeal()) return std::nullopt;
    const content::Deal& deal = *table.GetDeal();
    // Colour and Rocket cards act at random, so the game's table could part from the planned
    // moves.
    const bool random = std::any_of(deal.desk.begin(), deal.desk.end(), [](const content::Deal::Card& c) {
      return c.kind == content::Kind::Colour || c.kind == content::Kind::Rocket;
    });
    const auto play = content::PlayHeuristic(deal);
    const bool graded = std::any_of(play.runs.begin(), play.runs.end(), [](int run) { return run >= 5; });
    // Without grade, any suitable win will do. With it, a win whose longest run is 4 is passed
    // over and the next seed is tried.
    if (play.won && !random && (graded || !grade)) return Win{seed, play.moves};
  }
  return std::nullopt;
}

// Plays level 20 to its end through the driver, from a fresh copy of `record`, and dumps before and after.
testing_app::SummitRun PlayLastLevel(const std::string& record, bool grade) {
  const std::optional<Win> win = FindWin(20, grade);
  // The empty result has no dumps, so the callers' check for two of them fails rather than passing
  // unnoticed.
  if (!win) return {};
  summit::testing::TempFolder data;
  // This first run only deals the table, to learn which entry number lies at each desk position.
  const auto dealt = RunGame(data, "play 1 20\ndump\n", win->seed, record);
  if (dealt.status != 0 || dealt.dumps.empty()) return dealt;
  std::vector<int> entries;
  for (const auto& card : dealt.dumps[0]["desk"]) entries.push_back(card["entry"]);
  std::string script = "play 1 20\ndump\n";
  for (int move : win->moves) {
    // With entries 10, 11, 17, move 2 becomes "tap card 17" and move -1 becomes "tap draw". A
    // position outside the desk makes at() throw.
    script += move < 0 ? "tap draw\n" : "tap card " + std::to_string(entries.at(static_cast<size_t>(move))) + "\n";
    // Each tap gets time to play out before the next, since a later move may need a card that this
    // one uncovers.
    script += "settle 3\n";
  }
  // A new folder keeps anything the dealing run stored out of the real play.
  summit::testing::TempFolder fresh;
  return RunGame(fresh, script + "settle\ndump\n", win->seed, record);
}

TEST(AchievementDriver, WinningAnIslandsLastLevelForTheFirstTimeCompletesTheIsland) {
  engine::InstallLogging(false);
  // With 19 levels stored, level 20 has never been won, which makes this a first win.
  const auto run = PlayLastLevel(Record(19), false);
  // Only the last 800 characters are printed on failure: a log of 1000 is cut from position 200, a
  // shorter one is shown whole.
  ASSERT_EQ(run.status, 0) << run.errors.substr(run.errors.size() > 800 ? run.errors.size() - 800 : 0);
  ASSERT_EQ(run.dumps.size(), 2u);
  EXPECT_EQ(Achievement(run.dumps[0], "Compeleted Chapter 0")["complete"], false);
  const json& after = run.dumps[1];
  ASSERT_EQ(after["result"]["win"], true) << "the heuristic player's taps win on the game's table";
  EXPECT_EQ(after["result"]["firstWin"], true);
  // The whole object is compared, so a missing or additional field fails as well.
  EXPECT_EQ(Achievement(after, "Compeleted Chapter 0"),
            json({{"identifier", "Compeleted Chapter 0"}, {"type", 12}, {"current", 1}, {"need", 1}, {"complete", true},
                  {"active", true}, {"avatar", "1_1"}}));
  EXPECT_EQ(Achievement(after, "Compeleted Chapter 1")["complete"], false);
  // The 19 wins in the record do not count here; only the win played in this run does.
  EXPECT_EQ(Achievement(after, "Win 10")["current"], 1);
}

TEST(AchievementDriver, TheStarThatMakesAnIslandsSixtyCompletesItsStarAchievement) {
  engine::InstallLogging(false);
  // Level 20 won before without its first streak star: 59 stars.
  const std::string record = Record(20, [](DadidirudLocalData& d) { d.MapData.GetLevelPlayerData(ScheduleData(1, 0, 20))->StarTime = false; });
  // Level 20 is already won, so the island gains nothing but the missing star. The deal must
  // contain a run of five to earn it, 59 + 1 = 60.
  const auto run = PlayLastLevel(record, true);
  ASSERT_EQ(run.status, 0) << run.errors.substr(run.errors.size() > 800 ? run.errors.size() - 800 : 0);
  ASSERT_EQ(run.dumps.size(), 2u);
  const json& before = Achievement(run.dumps[0], "Collected All Stars In Chapter 0");
  EXPECT_EQ(before["current"], 59) << "the start-up took over the stored stars";
  EXPECT_EQ(before["complete"], false);
  const json& after = run.dumps[1];
  ASSERT_EQ(after["result"]["win"], true);
  ASSERT_EQ(after["result"]["stars"][1], true) << "a run of five cards wins the first streak star";
  EXPECT_EQ(Achievement(after, "Collected All Stars In Chapter 0")["current"], 60);
  EXPECT_EQ(Achievement(after, "Collected All Stars In Chapter 0")["complete"], true);
}

TEST(AchievementDriver, ATileAndSelectChooseTheAvatarWhichTheNextRunStillShows) {
  engine::InstallLogging(false);
  summit::testing::TempFolder data;
  // A finished island: its achievement completes at start-up.
  const std::string open = "settle\npress close\nsettle\npress achievements\nsettle\n";
  // Tiles count from 0 and the shipped fourteen fill 0 to 13, so tile 14 is the first island's
  // completion. The first dump is taken before the choice and the second after it.
  const auto run = RunGame(data, open + "dump\npress tile 14\nsettle\npress select\nsettle\ndump\n", 1, Record(20));
  ASSERT_EQ(run.status, 0) << run.errors.substr(0, 600);
  ASSERT_EQ(run.dumps.size(), 2u);
  const json& listed = run.dumps[0]["achievements"];
  ASSERT_EQ(listed.size(), 34u) << "the shipped fourteen and the islands' twenty";
  EXPECT_EQ(listed[0]["identifier"], "Win 10");
  EXPECT_EQ(listed[14]["identifier"], "Compeleted Chapter 0");
  EXPECT_EQ(listed[33]["identifier"], "Collected All Stars In Chapter 9");
  EXPECT_EQ(run.dumps[0]["avatar"], "1");
  EXPECT_EQ(run.dumps[1]["avatar"], "1_1");
  EXPECT_NE(run.errors.find("SET AVATAR: 1_1"), std::string::npos);

  // No record is passed, so the save written by the first run is what gets loaded.
  const auto again = RunGame(data, "settle\ndump\n");
  ASSERT_EQ(again.status, 0) << again.errors.substr(0, 600);
  EXPECT_EQ(again.dumps.at(0)["avatar"], "1_1") << "kept in the save record";
}

TEST(AchievementDriver, TileRefusesWhatIsNotThereAndSelectWhatIsNotComplete) {
  // A script starting with "OPEN " has that word replaced by the steps that bring up the
  // achievement screen; others run as they stand.
  struct Case {
    const char* script;
    const char* reason;
  };
  const std::string open = "settle\npress close\nsettle\npress achievements\nsettle\n";
  // The first script never opens the screen, so even the valid number 0 is refused. With 34 tiles
  // the last is 33, which makes 34 the nearest number out of range.
  for (auto c : {Case{"settle\npress tile 0\n", "the achievement screen is not shown"},
                 Case{"OPEN press tile 34\n", "no tile 34 on the achievement screen (34 shown)"},
                 Case{"OPEN press tile -1\n", "no tile -1 on the achievement screen (34 shown)"},
                 Case{"OPEN press tile x\n", "usage: press tile N"},
                 // The last tile, scrolled into view and shown, is not complete.
                 Case{"OPEN press tile 33\nsettle\npress select\n", "no button 'select' can be pressed"}}) {
    summit::testing::TempFolder data;
    std::string script = c.script;
    // Searching from position 0 only matches at the start, and substr(5) drops the word with its
    // space.
    if (script.rfind("OPEN ", 0) == 0) script = open + script.substr(5);
    const auto run = RunGame(data, script, 1, Record(18));
    // Both are checked, since the status alone would not tell which command was refused or why.
    EXPECT_EQ(run.status, 2) << c.script;
    EXPECT_NE(run.errors.find(c.reason), std::string::npos) << c.script << "\n" << run.errors.substr(0, 400);
  }
}

}  // namespace
