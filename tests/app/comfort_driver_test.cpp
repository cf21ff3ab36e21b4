/*
 * These tests drive the program by keys, settings and whole plays and check the dumps and the
 * preference file it leaves. Level 5 is made playable by a stored record, and seeds for a won and
 * a lost deal are searched for with the heuristic player, whose moves are then repeated in the
 * real program. Moves count desk cards as dealt, so they are translated into the level file's
 * entry numbers from a dump taken before the first move. Plays that share a temporary folder build
 * on each other's saved record, which the statistics test uses to add up four plays.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <vector>

#include "data/data_fixture.h"
#include "data/local_data_json.h"
#include "engine/log.h"
#include "engine/prefs_store.h"
#include "lib/game_deal.h"
#include "services/local_clients.h"
#include "support/summit_run.h"
#include "support/summit_session.h"

namespace {

using nlohmann::json;
using summit::testing::TempFolder;

// The record and the program share this fixed time, so the plays fall on one known day whenever
// the tests run.
constexpr const char* kNow = "2024-03-05 10:00:00";
const std::string kAssets = std::string(SUMMIT_SOURCE_DIR) + "/assets";
constexpr int kLevel = 5;  // neither a lesson, nor an introduction, nor a tenth level

// A player past the lessons and the one-time tips who has won the levels before `kLevel`.
void StoreRecord(const TempFolder& data) {
  const int64_t now = summit::testing::Ticks(kNow);
  summit::DadidirudLocalData d = summit::DadidirudLocalData::New(now);
  d.UserData.isFirstPlay = false;
  d.UserData.tip.isBuyStepCard = d.UserData.tip.isBuyVideoCard = d.UserData.tip.isInboxTip = true;
  // Levels 1 to 4 of world 1, chapter 0 are stored as won, which leaves level 5 as the next to
  // play.
  for (int level = 1; level < kLevel; ++level) {
    summit::LevelMapData won;
    won.StarComplete = true;
    won.ScheduleData = summit::ScheduleData(1, 0, level);
    d.MapData.PutLevelMapData(won);
  }
  // The preference file has to be written and closed before the program is started on the same
  // folder.
  engine::PrefsStore prefs;
  prefs.Open(data.Path() / "prefs.db");
  prefs.Set(summit::GameDefine::DADIDIRUD_DATA, WriteLocalData(d));
  prefs.Close();
}

// The time and the paths stand in single quotes because the flags go through a shell; the time
// contains a space.
std::string Flags(const TempFolder& data, unsigned long long seed) {
  return "--seed " + std::to_string(seed) + " --now '" + kNow + "' --data '" + data.Path().string() + "' --assets '" + kAssets + "'";
}

// A deal of the level that the heuristic player wins without cards of random effect, and its
// moves (desk cards as dealt, -1 for a draw); and a seed whose deal it loses.
struct Deals {
  // A seed of 0 means that none was found, which works because the search begins at 1.
  unsigned long long winSeed = 0, loseSeed = 0;
  std::vector<int> moves;
};
// Deals and plays one seed after another, keeping the first win and the first loss, and stops once
// it has both or after seed 40. Callers must check for 0 before they use a seed.
Deals FindDeals(int level) {
  Deals found;
  for (unsigned long long seed = 1; seed <= 40 && (found.winSeed == 0 || found.loseSeed == 0); ++seed) {
    content::DealtTable table({kAssets, 1, level, seed, false});
    // Without a deal the search ends and returns what it has, possibly zeros.
    if (!table.GetDeal()) break;
    const content::Deal& deal = *table.GetDeal();
    // A deal with such a card cannot serve as the win, since its recorded moves might turn out
    // differently in the program. It may still serve as the loss, where no moves are replayed.
    const bool random = std::any_of(deal.desk.begin(), deal.desk.end(), [](const content::Deal::Card& c) {
      return c.kind == content::Kind::Colour || c.kind == content::Kind::Rocket;
    });
    const auto play = content::PlayHeuristic(deal);
    if (play.won && !random && found.winSeed == 0) {
      found.winSeed = seed;
      found.moves = play.moves;
    }
    if (!play.won && found.loseSeed == 0) found.loseSeed = seed;
  }
  return found;
}

// The search is costly and its answer does not change, so the static makes it run once per process
// and the tests share the result.
const Deals& LevelDeals() {
  static const Deals deals = FindDeals(kLevel);
  return deals;
}

// The desk's level-file entries in dealing order, which the moves count in.
std::vector<int> DealtEntries(const json& dump) {
  // The position in this list is what a move means: if the desk is dumped with entries 7, 3, 9,
  // move 1 is the card of entry 3. Take it before the first move, while the desk is complete.
  std::vector<int> entries;
  for (const auto& card : dump["desk"]) entries.push_back(card["entry"]);
  return entries;
}

// Presses `key` until the focus is `wanted`; false when it never comes round.
bool FocusOn(testing_app::SummitSession& game, const json& wanted, const char* key = "right") {
  // The focus is read before a key is sent, so a focus that is already right costs no press. Sixty
  // presses bound the search, so that a focus which never arrives ends in false and not in an
  // endless loop; a dump that fails also gives false.
  for (int i = 0; i < 60; ++i) {
    const auto dump = game.Dump();
    if (!dump) return false;
    if ((*dump)["focus"] == wanted) return true;
    game.Send(std::string("key ") + key);
  }
  return false;
}

TEST(KeyboardPlay, ALevelIsWonAndTheNextOneEnteredByKeysAlone) {
  engine::InstallLogging(false);
  const Deals& deals = LevelDeals();
  // Checked first, because with no winning seed the moves would be empty and the play would fail
  // further on with a less telling message.
  ASSERT_NE(deals.winSeed, 0u) << "no winnable deal of level " << kLevel;
  TempFolder data;
  StoreRecord(data);
  testing_app::SummitSession game(Flags(data, deals.winSeed));
  game.Send("play 1 " + std::to_string(kLevel));
  const auto dealt = game.Dump();
  ASSERT_TRUE(dealt);
  EXPECT_EQ((*dealt)["focus"], nullptr) << "nothing is focused before a key is pressed";
  const std::vector<int> entries = DealtEntries(*dealt);

  for (int move : deals.moves) {
    // The focus is named by the word "draw" for the pile and by a number for a desk card, so the
    // two kinds of JSON value have to be told apart here.
    const json wanted = move < 0 ? json("draw") : json(entries.at(static_cast<size_t>(move)));
    ASSERT_TRUE(FocusOn(game, wanted)) << "the focus never reached " << wanted;
    game.Send(move < 0 ? "key space" : "key return");
    // The game gets time to settle before the next focus is looked for, since a move changes what
    // can be focused.
    game.Send("settle 3");
  }
  game.Send("settle");
  const auto result = game.Dump();
  ASSERT_TRUE(result);
  ASSERT_EQ((*result)["result"]["win"], true) << "the heuristic player's moves, made by keys, win";

  // Buttons of the dialogs are reached with tab, where the cards above were reached with the right
  // arrow.
  ASSERT_TRUE(FocusOn(game, "next", "tab"));
  game.Send("key return");
  game.Send("settle");
  const auto map = game.Dump();
  ASSERT_TRUE(map);
  ASSERT_EQ((*map)["levelDetail"]["level"], kLevel + 1) << "Next leads to the next level's detail dialog";
  ASSERT_TRUE(FocusOn(game, "play", "tab"));
  game.Send("key return");
  game.Send("settle");
  const auto next = game.Dump();
  ASSERT_TRUE(next);
  EXPECT_EQ((*next)["scene"], "Game");
  EXPECT_EQ((*next)["schedule"], json({1, 0, kLevel + 1}));
  EXPECT_EQ((*next)["playing"], true);
  // The exit status is checked last, so a failure in closing down also fails the test.
  EXPECT_EQ(game.Finish(), 0);
}

TEST(KeyboardPlay, OnTheMapTheArrowsGoOverTheOpenLevelsAndReturnOpensOne) {
  TempFolder data;
  StoreRecord(data);
  // The start-up lands on the map and offers the next level's detail: closed by keys first.
  const auto run = testing_app::RunSummit(Flags(data, 3), "settle\nkey escape\nsettle\ndump\nkey right\ndump\nkey left\nkey left\ndump\n"
                                                           "key return\nsettle\ndump\n");
  ASSERT_EQ(run.status, 0) << run.errors.substr(run.errors.size() > 600 ? run.errors.size() - 600 : 0);
  ASSERT_EQ(run.dumps.size(), 4u);
  EXPECT_EQ(run.dumps[0]["scene"], "Home");
  EXPECT_EQ(run.dumps[0]["levelDetail"], nullptr);
  EXPECT_EQ(run.dumps[1]["focus"], "level-1") << "the first open level first";
  // With kLevel at 5 this expects level-4, two presses of left after level-1 had the focus. Return
  // then has to open the detail of that same level.
  EXPECT_EQ(run.dumps[2]["focus"], "level-" + std::to_string(kLevel - 1)) << "round from the first to the last open level";
  EXPECT_EQ(run.dumps[3]["levelDetail"]["level"], kLevel - 1);
}

// Quitting takes two steps: escape merely asks, and the level counts as lost once yes is
// confirmed.
TEST(KeyboardPlay, EscapeAsksToQuitTheLevelAndYesGivesItUp) {
  engine::InstallLogging(false);
  TempFolder data;
  StoreRecord(data);
  testing_app::SummitSession game(Flags(data, 3));
  game.Send("play 1 " + std::to_string(kLevel));
  game.Send("key escape");
  game.Send("settle");
  const auto asked = game.Dump();
  ASSERT_TRUE(asked);
  EXPECT_EQ((*asked)["message"]["title"], "Quit the level");
  ASSERT_TRUE(FocusOn(game, "yes", "tab"));
  game.Send("key return");
  game.Send("settle");
  const auto result = game.Dump();
  ASSERT_TRUE(result);
  EXPECT_EQ((*result)["result"]["win"], false);
  EXPECT_EQ((*result)["stats"]["lost"], 1);
}

TEST(KeyboardPlay, SpaceWithNothingFocusedDrawsAndUUndoesTheDraw) {
  TempFolder data;
  StoreRecord(data);
  const auto run = testing_app::RunSummit(Flags(data, 3), "play 1 5\ndump\nkey space\nsettle\ndump\nkey u\nsettle\ndump\n");
  ASSERT_EQ(run.status, 0) << run.errors;
  ASSERT_EQ(run.dumps.size(), 3u);
  // The pile's size comes from the first dump, so the test does not depend on how many cards this
  // seed deals.
  const size_t before = run.dumps[0]["draw"].size();
  EXPECT_EQ(run.dumps[1]["draw"].size(), before - 1);
  EXPECT_EQ(run.dumps[2]["draw"].size(), before) << "the draw is taken back";
  EXPECT_EQ(run.dumps[2]["focus"], nullptr);
  EXPECT_EQ(run.dumps[2]["stats"]["played"], 0) << "a level without a result is not counted";
}

TEST(ComfortDriver, KeyAndSetRefuseWhatTheyDoNotKnow) {
  for (const char* line : {"key f1", "key", "set speed slow", "set loud on", "set reduce-motion maybe", "set sound 2", "set speed"}) {
    const auto run = testing_app::RunSummit("", std::string(line) + "\n");
    EXPECT_EQ(run.status, 2) << line;
    EXPECT_NE(run.errors.find("line 1:"), std::string::npos) << line;
  }
}

TEST(ComfortDriver, SettingsAreKeptInThePreferenceFileAndNotInTheRecord) {
  TempFolder data;
  const std::string flags = "--data '" + data.Path().string() + "'";
  // Two separate runs over one folder: the first sets and saves, the second reads back, so the
  // values must have gone through the file.
  const auto set = testing_app::RunSummit(
      flags, "set speed fastest\nset reduce-motion on\nset left-handed on\nset four-colour on\nset music 0.25\nsettle\nsave\n");
  ASSERT_EQ(set.status, 0) << set.errors;
  const auto again = testing_app::RunSummit(flags, "dump\n");
  ASSERT_EQ(again.status, 0) << again.errors;
  // The sound was not set in the first run and shows 1.0, while the music carries the 0.25 that
  // was set.
  EXPECT_EQ(again.dumps.at(0)["settings"], json({{"speed", "fastest"}, {"reduceMotion", true}, {"leftHanded", true},
                                                 {"fourColour", true}, {"sound", 1.0}, {"music", 0.25}}));
  engine::PrefsStore prefs;
  prefs.Open(data.Path() / "prefs.db");
  const std::string record = prefs.Get(summit::GameDefine::DADIDIRUD_DATA).value_or("");
  EXPECT_FALSE(record.empty());
  // The raw text of the record is searched, so a setting stored at any depth in it would be found.
  for (const char* word : {"fastest", "animationSpeed", "reduceMotion", "leftHanded"}) {
    EXPECT_EQ(record.find(word), std::string::npos) << word << " is not in the save record";
  }
  // The speed has a key of its own in the same preference file, beside the record.
  EXPECT_EQ(prefs.Get("summit.animationSpeed").value_or(""), "fastest");
}

// Plays one level in a run of its own over the same data: won by the heuristic player's taps, or
// lost by drawing the pile out and ending it. Returns the last dump, on the result.
json PlayToResult(const TempFolder& data, bool win, std::vector<int>* realRuns = nullptr) {
  // The winning branch replays the stored moves, so it needs a winSeed found beforehand; the test
  // that calls this checks both seeds first.
  const Deals& deals = LevelDeals();
  testing_app::SummitSession game(Flags(data, win ? deals.winSeed : deals.loseSeed));
  game.Send("play 1 " + std::to_string(kLevel));
  auto dump = game.Dump();
  const std::vector<int> entries = DealtEntries(*dump);
  // Refreshes the dump after a move and, if a list was given, adds the current run of cards to it.
  // The losing loop below depends on the refresh, because its condition reads the pile from this
  // dump.
  auto note = [&] {
    dump = game.Dump();
    if (realRuns) realRuns->push_back((*dump)["streak"]["real"]);
  };
  if (win) {
    for (int move : deals.moves) {
      game.Send(move < 0 ? "tap draw" : "tap card " + std::to_string(entries.at(static_cast<size_t>(move))));
      game.Send("settle 3");
      note();
    }
  } else {
    // One card is drawn per turn until the dump shows an empty pile; without the note() at the end
    // the condition would keep seeing the first dump.
    while (!(*dump)["draw"].empty()) {
      game.Send("tap draw");
      game.Send("settle 3");
      note();
    }
    // An empty pile does not end the level here, so the button is pressed to bring up the result.
    game.Send("press end-game");
  }
  game.Send("settle");
  dump = game.Dump();
  // The program is ended before returning, since the next play starts another one on the same
  // folder. The dump has to be taken before that.
  game.Finish();
  return *dump;
}

TEST(Statistics, RealPlayThroughTheDriverIsCountedWinForWin) {
  engine::InstallLogging(false);
  ASSERT_NE(LevelDeals().winSeed, 0u);
  ASSERT_NE(LevelDeals().loseSeed, 0u);
  TempFolder data;
  StoreRecord(data);
  std::vector<int> runs;
  // Won, lost, won, won: the streak breaks once and then reaches two.
  std::vector<json> results;
  // The order matters: the plays save to one record, and runs gathers the streak after every move
  // of the four plays together.
  for (bool win : {true, false, true, true}) results.push_back(PlayToResult(data, win, &runs));
  for (size_t i = 0; i < results.size(); ++i) ASSERT_EQ(results[i]["result"]["win"], i != 1) << "play " << i;

  const json& stats = results.back()["stats"];
  EXPECT_EQ(stats["played"], 4);
  EXPECT_EQ(stats["won"], 3);
  EXPECT_EQ(stats["lost"], 1);
  // Three wins in four plays: 3 / 4 = 0.75.
  EXPECT_DOUBLE_EQ(stats["winRate"].get<double>(), 0.75);
  EXPECT_EQ(stats["winStreak"], 2);
  EXPECT_EQ(stats["bestWinStreak"], 2);
  // The figure is compared with the largest streak seen in any dump, taken over the lost play as
  // well as the won ones.
  EXPECT_EQ(stats["longestRun"], *std::max_element(runs.begin(), runs.end())) << "the longest run of cards collected without a draw";
  const auto draws = std::count(LevelDeals().moves.begin(), LevelDeals().moves.end(), -1);
  // The three won plays repeat the same moves, hence three times their draws. The lost play adds
  // draws of its own, so this is a lower bound and not an equality.
  EXPECT_GE(stats["cardsDrawn"].get<long long>(), 3 * draws) << "every draw tapped is counted";
  EXPECT_EQ(stats["undos"], 0);
  long long earned = 0;
  // The completion bonus is reported outside the result's total, so both are summed over the four
  // plays.
  for (const json& r : results) earned += r["result"]["total"].get<long long>() + r["streak"]["completion"].get<long long>();
  EXPECT_EQ(stats["coinsEarned"], earned) << "the streak coins, the completion bonus and the pay for cards left in the pile";
  ASSERT_EQ(stats["islands"].size(), 1u);
  EXPECT_EQ(stats["islands"][0]["world"], 1);
  EXPECT_EQ(stats["islands"][0]["played"], 4);
  ASSERT_EQ(stats["days"].size(), 30u);
  EXPECT_EQ(stats["days"][29], json({{"won", 3}, {"lost", 1}})) << "today is the last of the thirty days";
  EXPECT_EQ(stats["days"][28], json({{"won", 0}, {"lost", 0}}));

  // The analytics events the same plays wrote agree with the figures.
  {
    // The block ends the store's life before the program is started on the same file again below.
    engine::PrefsStore prefs;
    prefs.Open(data.Path() / "prefs.db");
    int plays = 0, wins = 0, losses = 0;
    // A name counts when the prefix is found at position 0; the comparison yields 0 or 1, which is
    // added to the counter. The limit of 1000 rows leaves ample room for four plays.
    for (const auto& row : prefs.Newest(summit::LocalAnalyticsClient::kJournal, 1000)) {
      plays += row.name.rfind("LEVEL_PLAY_", 0) == 0;
      wins += row.name.rfind("LEVEL_WIN_", 0) == 0;
      losses += row.name.rfind("LEVEL_FAIL_", 0) == 0;
    }
    EXPECT_EQ(stats["played"], plays);
    EXPECT_EQ(stats["won"], wins);
    EXPECT_EQ(stats["lost"], losses);
  }

  // The same figures come back from the file in a new run.
  const auto reread = testing_app::RunSummit(Flags(data, 1), "dump\n");
  ASSERT_EQ(reread.status, 0);
  EXPECT_EQ(reread.dumps.at(0)["stats"], stats);
}

}  // namespace
