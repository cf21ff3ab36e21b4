/*
 * Plays scripted games through the summit program and reads quest progress from the JSON dumps it
 * prints. RunWith stores the same prepared record before each run, so even a second run in the
 * same folder starts from the same progress. FindWin plays deals inside the test process to find a
 * seed with a winning list of moves, and the first test then sends those moves as tap commands.
 * This holds together only while the search and the run use the same seed, level and assets.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "core/quest_type.h"
#include "data/data_fixture.h"
#include "data/local_data_json.h"
#include "engine/log.h"
#include "engine/prefs_store.h"
#include "lib/game_deal.h"
#include "support/summit_run.h"

namespace {

using nlohmann::json;
using namespace summit;

// Both the record and the --now flag take their time from this string, so the quests count as set
// up at the moment the run starts.
constexpr const char* kNow = "2024-03-05 10:00:00";  // a Tuesday: no event quest that day
const std::string kAssets = std::string(SUMMIT_SOURCE_DIR) + "/assets";

// A player who has won levels 1 to 14 today and holds a quest of each kind that play reports,
// with today's quests already set up, so that nothing is added when the screen opens.
std::string RecordWithQuests() {
  const int64_t now = summit::testing::Ticks(kNow);
  DadidirudLocalData d = DadidirudLocalData::New(now);
  d.UserData.isFirstPlay = false;
  d.UserData.tip.isInboxTip = true;  // the one-time tip on closing a level detail is behind them
  // Levels 1 to 14 get a result, which leaves level 15, the one the first test plays, as the next
  // without one.
  for (int level = 1; level <= 14; ++level) {
    LevelMapData won;
    won.StarComplete = true;
    won.ScheduleData = ScheduleData(1, 0, level);
    d.MapData.PutLevelMapData(won);
  }
  d.Quest.QuestOpen = true;
  d.Quest.QuestBonusCount = 1;
  // The second number becomes the first argument of the quest's ScheduleData. It matters for
  // CollectColorCard, which appears once with 0 and once with 1, and the test reads these as black
  // and red. Order and length matter too: Play must stay first because the test compares quests[0]
  // with it, and both tests expect nine quests.
  for (auto [type, world] : std::vector<std::pair<QuestType, int>>{
           {QuestType::Play, 0}, {QuestType::WinGame, 0}, {QuestType::WinRow, 0}, {QuestType::WinCoins, 0},
           {QuestType::CollectColorCard, 0}, {QuestType::CollectColorCard, 1}, {QuestType::GetStreak, 0},
           {QuestType::GetNewStar, 0}, {QuestType::CollectSuitCard, 0}}) {
    QuestConfig config;
    config.QuestType = static_cast<int>(type);
    config.ScheduleData = ScheduleData(world, 0, 0);
    // A need of a million is out of reach in one game, so no quest completes and each count can be
    // read as plain progress.
    config.NeedCount = 1000000;
    config.BoosterType = BoosterType::Coins;
    config.RewardCount = 100;
    // Twelve hours are 12 * 3600 = 43200 seconds, the bound the deadline checks use.
    config.Hours = 12;
    d.Quest.quests.push_back(QuestInfo::Make(QuestStyle::Daily, config, now));
  }
  return WriteLocalData(d);
}

// A deal of level 15 that the heuristic player wins without cards of random effect, and its taps.
struct Win {
  unsigned long long seed = 0;
  std::vector<int> moves;
};
// Tries seeds 1 to 30 in order and returns the first one that fits, so the result is the same on
// each call with the same assets. An empty result means either that a level could not be dealt,
// which ends the search at once, or that none of the thirty seeds fitted.
std::optional<Win> FindWin(int level) {
  for (unsigned long long seed = 1; seed <= 30; ++seed) {
    content::DealtTable table({kAssets, 1, level, seed, false});
    if (!table.GetDeal()) return std::nullopt;
    const content::Deal& deal = *table.GetDeal();
    // The moves are later replayed as a fixed list, so a card whose effect is random could leave
    // the game's table different from the one they were chosen on.
    const bool random = std::any_of(deal.desk.begin(), deal.desk.end(), [](const content::Deal::Card& c) {
      return c.kind == content::Kind::Colour || c.kind == content::Kind::Rocket;
    });
    const auto play = content::PlayHeuristic(deal);
    if (play.won && !random) return Win{seed, play.moves};
  }
  return std::nullopt;
}

// A run over a fresh copy of that record.
testing_app::SummitRun RunWith(const summit::testing::TempFolder& data, unsigned long long seed, const std::string& script) {
  {
    // The store has its own block and is closed before the program starts, because the program is
    // pointed at the same folder.
    engine::PrefsStore prefs;
    prefs.Open(data.Path() / "prefs.db");
    prefs.Set(GameDefine::DADIDIRUD_DATA, RecordWithQuests());
    prefs.Close();
  }
  return testing_app::RunSummit("--seed " + std::to_string(seed) + " --now '" + kNow + "' --data '" + data.Path().string() +
                                    "' --assets '" + kAssets + "'",
                                script);
}

// Returns the quest of this type that has `nth` others of its type before it, or null if there are
// too few. The countdown sits behind the type check, so other types do not use it up: with nth 1,
// the first match sees 1 and lowers it to 0, and the second match is returned. The pointer leads
// into `dump`, which must outlive it.
const json* QuestOf(const json& dump, QuestType type, size_t nth = 0) {
  for (const auto& quest : dump["quests"]) {
    if (quest["type"] == static_cast<int>(type) && nth-- == 0) return &quest;
  }
  return nullptr;
}

// Two runs share one seed. The first only deals the level, to learn which entry each card has; the
// second opens the quest screen, plays the whole level and dumps before and after.
TEST(QuestDriver, ALevelPlayedThroughTheDriverAdvancesTheCollectWinAndStreakQuests) {
  engine::InstallLogging(false);
  const std::optional<Win> win = FindWin(15);
  ASSERT_TRUE(win) << "no winnable deal of level 15 found";
  summit::testing::TempFolder data;
  // The desk in dealing order gives the level-file entry of each dealt card.
  const auto dealt = RunWith(data, win->seed, "play 1 15\ndump\n");
  ASSERT_EQ(dealt.status, 0) << dealt.errors;
  std::vector<int> entries;
  // A move is a position in dealing order, while `tap card` takes the card's entry in the level
  // file, so this list translates one into the other.
  for (const auto& card : dealt.dumps.at(0)["desk"]) entries.push_back(card["entry"]);

  std::string script = "settle\npress close\nsettle\npress quests\nsettle\ndump\npress continue\nsettle\nplay 1 15\n";
  for (int move : win->moves) {
    // A negative move stands for a draw and has no card to look up. With entries {7, 4}, move 1
    // becomes `tap card 4`.
    script += move < 0 ? "tap draw\n" : "tap card " + std::to_string(entries.at(static_cast<size_t>(move))) + "\n";
    script += "settle 3\n";
  }
  script += "settle\ndump\n";
  const auto run = RunWith(data, win->seed, script);
  // Shows the last 800 characters of the log. The size is compared first because an unsigned
  // subtraction on a shorter text would wrap round, and substr would throw.
  ASSERT_EQ(run.status, 0) << run.errors.substr(run.errors.size() > 800 ? run.errors.size() - 800 : 0);
  ASSERT_EQ(run.dumps.size(), 2u);

  const json& screen = run.dumps[0];
  EXPECT_EQ(screen["questScreen"], true);
  EXPECT_EQ(screen["quests"].size(), 9u) << "today's quests were set up already";
  json first = screen["quests"][0];
  const double deadline = first["deadline"];
  // The lower bound leaves a minute for the time that passes in the menus before the dump.
  EXPECT_GT(deadline, 43200.0 - 60) << "twelve hours from the start, in seconds";
  EXPECT_LE(deadline, 43200.0);
  // The deadline depends on elapsed time, so it is checked by range and taken out before the exact
  // comparison of the rest.
  first.erase("deadline");
  EXPECT_EQ(first, json({{"style", 0}, {"type", 3}, {"need", 1000000}, {"current", 0}, {"complete", false},
                         {"invalid", false}, {"reward", {{"type", 1}, {"count", 100}}}}));

  const json& after = run.dumps[1];
  ASSERT_EQ(after["result"]["win"], true) << "the heuristic player's taps win on the game's table";
  EXPECT_EQ(after["questScreen"], false);
  EXPECT_EQ((*QuestOf(after, QuestType::Play))["current"], 1);
  EXPECT_EQ((*QuestOf(after, QuestType::WinGame))["current"], 1);
  EXPECT_EQ((*QuestOf(after, QuestType::WinRow))["current"], 1);
  // The seed comes from a search, so coins and stars are compared with the game's own result
  // instead of fixed numbers.
  EXPECT_EQ((*QuestOf(after, QuestType::WinCoins))["current"], after["result"]["total"]);
  EXPECT_EQ((*QuestOf(after, QuestType::GetNewStar))["current"], after["result"]["starCount"]);
  const int black = (*QuestOf(after, QuestType::CollectColorCard, 0))["current"];
  const int red = (*QuestOf(after, QuestType::CollectColorCard, 1))["current"];
  EXPECT_GT(black, 0);
  EXPECT_GT(red, 0);
  EXPECT_LE((*QuestOf(after, QuestType::CollectSuitCard))["current"].get<int>(), black) << "spades are black";
  EXPECT_GE((*QuestOf(after, QuestType::GetStreak))["current"].get<int>(), 2);
  EXPECT_LT((*QuestOf(after, QuestType::Play))["deadline"].get<double>(), 43200.0) << "deadlines count down";
}

// Covers three refusals, each ending with status 2 and its reason in the log, and one press that
// goes through. Quests are counted from 0, so with nine shown, number 9 is the first that does not
// exist.
TEST(QuestDriver, CollectPressesTheNthQuestOfTheScreenAndRefusesWhatIsNotThere) {
  struct Case {
    const char* script;
    const char* reason;  // null: the script runs through
  };
  const std::string open = "settle\npress close\nsettle\npress quests\nsettle\n";
  for (auto c : {Case{"press collect 0\n", "the quest screen is not shown"},
                 Case{"OPEN press collect 9\n", "no quest 9 on the quest screen (9 shown)"},
                 Case{"OPEN press collect x\n", "usage: press collect N"},
                 Case{"OPEN press collect 0\nsettle\n", nullptr}}) {
    summit::testing::TempFolder data;
    std::string script = c.script;
    // `OPEN ` is five characters long; it is cut off and replaced by the commands that lead to the
    // quest screen. A script without it runs where the program starts.
    if (script.rfind("OPEN ", 0) == 0) script = open + script.substr(5);
    const auto run = RunWith(data, 1, script + "dump\n");
    if (!c.reason) {
      EXPECT_EQ(run.status, 0) << run.errors;
      ASSERT_EQ(run.dumps.size(), 1u);
      EXPECT_EQ(run.dumps[0]["quests"].size(), 9u) << "an incomplete quest's button only asks to play";
      continue;
    }
    EXPECT_EQ(run.status, 2) << c.script;
    EXPECT_NE(run.errors.find(c.reason), std::string::npos) << c.script << "\n" << run.errors.substr(0, 400);
  }
}

}  // namespace
