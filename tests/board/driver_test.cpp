/*
 * These cases run the whole game from a text script and judge it by its exit status, its error
 * text and the JSON state written at each dump command. Commands run in order, and settle lets the
 * motion end before the next tap or dump. The seed fixes the deal, so a second run with the same
 * seed and script prefix reaches the same state. That lets one run look for a useful position and
 * another act on it.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "support/summit_run.h"
#include "support/table.h"

namespace {

using nlohmann::json;

using ScriptRun = testing_app::SummitRun;

// Runs the game headless with `script`, over a small fixed set of levels unless `assets` is given.
ScriptRun RunScript(const std::string& script, int seed = 3, const std::string& assets = std::string(SUMMIT_FIXTURES) + "/driver") {
  // The quotes keep an assets path with spaces together as one argument.
  return testing_app::RunSummit("--seed " + std::to_string(seed) + " --assets '" + assets + "'", script);
}

TEST(BoardDriver, PlayDrawAndDump) {
  const ScriptRun run = RunScript("play 1 3\ndump\ntap draw\nsettle\ndump\n");
  ASSERT_EQ(run.status, 0) << run.errors;
  ASSERT_EQ(run.dumps.size(), 2u);
  const json& start = run.dumps[0];
  EXPECT_EQ(start["scene"], "Game");
  EXPECT_EQ(start["schedule"], json({1, 0, 3}));
  EXPECT_EQ(start["playing"], true);
  EXPECT_EQ(start["over"], false);
  ASSERT_EQ(start["desk"].size(), 28u);
  for (const char* key : {"entry", "type", "code", "rank", "suit", "z", "faceUp", "uncovered", "extras"}) {
    EXPECT_TRUE(start["desk"][0].contains(key)) << key;
  }
  int uncovered = 0;
  for (const auto& card : start["desk"]) uncovered += card["uncovered"].get<bool>() ? 1 : 0;
  EXPECT_EQ(uncovered, 3) << "the three peaks";
  // 28 on the desk, 23 to draw and 1 collected make up the full 52.
  EXPECT_EQ(start["draw"].size(), 23u);
  EXPECT_EQ(start["collected"].size(), 1u);
  EXPECT_EQ(start["undo"], 0);
  EXPECT_EQ(start["prices"], json({{"undo", 150}, {"step", 300}}));
  EXPECT_EQ(start["streak"]["link"], 0);

  // One draw moves one card from the pile to the collected cards, 23 to 22 and 1 to 2, and records
  // one step to undo.
  const json& drawn = run.dumps[1];
  EXPECT_EQ(drawn["draw"].size(), 22u);
  EXPECT_EQ(drawn["collected"].size(), 2u);
  EXPECT_EQ(drawn["collected"][0]["code"], start["draw"][0]["code"]) << "top first in both piles";
  EXPECT_EQ(drawn["undo"], 1);
}

// Returns the entry of the first uncovered desk card that fits the top collected card, or -1 when
// none does. The top's rank is worked out from its code, so code 14 gives (14 - 1) % 13 = 0, an
// ace.
int MatchingPeak(const json& state) {
  const int top = state["collected"][0]["code"].get<int>();
  const int topRank = (top - 1) % 13;
  for (const auto& card : state["desk"]) {
    const int rank = card["rank"].get<int>();
    // The second half is the king and ace pair. A sum of 12 alone would also admit 5 and 7, but
    // their product is 35; only 0 and 12 give both a sum of 12 and a product of 0.
    const bool neighbour = std::abs(rank - topRank) == 1 || (rank + topRank == 12 && rank * topRank == 0);
    if (card["uncovered"].get<bool>() && neighbour) return card["entry"].get<int>();
  }
  return -1;
}

TEST(BoardDriver, ASeedReplaysTheSameDealSoACardCanBeTappedByItsEntry) {
  // One run draws through the pile; the first state in which a peak fits is replayed and tapped.
  std::string draws = "play 1 3\ndump\n";
  // The pile holds 23 cards, so this gives 24 states: one before any draw and one after each.
  for (int i = 0; i < 23; ++i) draws += "tap draw\nsettle\ndump\n";
  const ScriptRun look = RunScript(draws);
  ASSERT_EQ(look.status, 0) << look.errors;
  std::string script = "play 1 3\n";
  int entry = -1;
  // State i comes after i draws, and each state without a fit adds one draw to the script. If
  // state 2 is the first that fits, the script holds two draws and ends exactly in that state.
  for (const json& state : look.dumps) {
    if ((entry = MatchingPeak(state)) >= 0) break;
    script += "tap draw\nsettle\n";
  }
  ASSERT_GE(entry, 0);
  const ScriptRun tapped = RunScript(script + "tap card " + std::to_string(entry) + "\nsettle\ndump\n");
  ASSERT_EQ(tapped.status, 0) << tapped.errors;
  const json& after = tapped.dumps.back();
  EXPECT_EQ(after["desk"].size(), 27u);
  EXPECT_EQ(after["collected"][0]["entry"], entry);
  EXPECT_EQ(after["streak"]["link"], 1);
  // The run starts with 13000 coins; draws cost nothing and the single match pays 10.
  EXPECT_EQ(after["coins"], 13000 + 10);
}

TEST(BoardDriver, FailuresEndTheRunWithStatusTwo) {
  struct Case {
    const char* script;
    const char* reason;
  };
  for (auto [script, reason] : {
           Case{"play 1 9\n", "line 1: level 1 9 has no economics record"},
           Case{"play 1 3\ntap card 99\n", "line 2: card 99 is not on the desk"},
           Case{"play 1 3\npress undo\n", "line 2: no button 'undo' can be pressed"},
           Case{"play 1 3\npress buy-step\n", "line 2: no button 'buy-step' can be pressed"},
           Case{"play one 3\n", "line 1: usage: play W L"},
       }) {
    const ScriptRun run = RunScript(script);
    EXPECT_EQ(run.status, 2) << script;
    // Only the last 400 characters are printed. The size is unsigned, so without the test a
    // shorter text would wrap to a huge offset and substr would throw.
    EXPECT_NE(run.errors.find(reason), std::string::npos) << script << " gave:\n" << run.errors.substr(run.errors.size() > 400 ? run.errors.size() - 400 : 0);
  }
}

TEST(BoardDriver, DumpShowsEachObstacleAndTheTotemCanBeTapped) {
  testing_board::TempAssets assets;
  // The fixtures are stored under the paths of world 1, level 12, so that play 1 12 picks them up.
  assets.PutFixture("Games/Levels/1/12.json", "obstacles/rope_then_bomb.json");
  assets.PutFixture("Games/Maps/1/12.json", "config/worked.json");
  const ScriptRun run = RunScript("play 1 12\ndump\nwait 2\ndump\ntap totem\nsettle\ndump\n", 3, assets.Root().string());
  ASSERT_EQ(run.status, 0) << run.errors;
  ASSERT_EQ(run.dumps.size(), 3u);
  const json& extras = run.dumps[0]["desk"][0]["extras"];
  ASSERT_EQ(extras.size(), 2u);
  // The whole object is compared, so a time field on the rope would fail here.
  EXPECT_EQ(extras[0], json({{"type", 7}, {"index", 0}})) << "a rope has no clock";
  EXPECT_EQ(extras[1]["type"], 3);
  EXPECT_EQ(extras[1]["index"], 30);
  const double before = extras[1]["time"].get<double>();
  EXPECT_GT(before, 29);
  // The bomb's clock runs in seconds of play: waiting 2 must take 2 off it.
  EXPECT_NEAR(run.dumps[1]["desk"][0]["extras"][1]["time"].get<double>(), before - 2, 0.01);
  EXPECT_EQ(run.dumps[1]["totem"], json({{"completed", false}}));
  EXPECT_EQ(run.dumps[2]["totem"], json({{"completed", true}})) << "the first card drawn went to the totem";
}

}  // namespace
