/*
 * These tests walk the headless game through its scenes: a lost level, its result, the island map,
 * the world chooser, the level detail and back into play. One long script is run in one go and
 * leaves a dump at each stop, and the checks then go through the dumps in that order. A second
 * test sends taps to buttons that the current scene does not have and expects the reason with its
 * line number.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "support/summit_run.h"

namespace {

using nlohmann::json;

using FlowRun = testing_app::SummitRun;

// The game headless over the shipped assets.
FlowRun Summit(const std::string& script) {
  return testing_app::RunSummit(std::string("--seed 4 --now '2026-12-23 10:00:00' --assets '") + SUMMIT_SOURCE_DIR + "/assets'", script);
}

// Level 1 played until the draw pile is empty, then given up. The first empty pile of a new
// player brings the tip on buying five cards, the second the one on the video.
std::string LoseLevelOne() {
  // The script is put together before the game runs, so it cannot react to the pile's size; a
  // fixed thirty draws per round stands in for drawing until empty. The tips bring new cards, so
  // the pile is drawn out three times.
  std::string script = "play 1 1\n";
  auto drawAll = [&script] {
    for (int i = 0; i < 30; ++i) script += "tap draw\nsettle\n";
  };
  drawAll();
  script += "tap guide\nsettle\n";
  drawAll();
  script += "tap guide\nsettle\nwait 6\nsettle\n";  // the video tip starts a bonus break: three cards
  drawAll();
  return script + "press end-game\nsettle\n";
}

TEST(FlowDriver, FromALostLevelThroughTheMapsIntoTheNextPlay) {
  // The five dumps show, in order, the result, the map, the world chooser, the level detail and
  // the new play.
  const FlowRun run = Summit(LoseLevelOne() +
                         "dump\npress close\nsettle\ndump\npress home\nsettle\ndump\ntap world 1\nsettle\n"
                         "tap level 1\nsettle\ndump\npress play\nsettle\ndump\n");
  ASSERT_EQ(run.status, 0) << run.errors.substr(run.errors.size() > 600 ? run.errors.size() - 600 : 0);
  ASSERT_EQ(run.dumps.size(), 5u);

  const json& result = run.dumps[0];
  EXPECT_EQ(result["dialogs"], json({"Games/Dialogs/LevelComplete"}));
  EXPECT_EQ(result["result"]["level"], 1);
  EXPECT_EQ(result["result"]["win"], false);
  EXPECT_EQ(result["result"]["next"], false);
  // For this lost play the total consists of the combo bonus alone.
  EXPECT_EQ(result["result"]["total"], result["result"]["comboBonus"]);

  const json& map = run.dumps[1];
  EXPECT_EQ(map["scene"], "Home");
  // The list is indexed from 0, so levels[0] is level 1 and levels[9], the one with the chest, is
  // level 10.
  ASSERT_EQ(map["levels"].size(), 20u);
  EXPECT_EQ(map["levels"][0]["level"], 1);
  EXPECT_EQ(map["levels"][0]["locked"], false);
  EXPECT_EQ(map["levels"][1]["locked"], true);
  EXPECT_EQ(map["levels"][9]["chest"], true);
  EXPECT_EQ(map["marker"]["level"], 1);
  EXPECT_EQ(map["levelDetail"], nullptr);

  const json& chooser = run.dumps[2];
  EXPECT_EQ(chooser["scene"], "Island");
  ASSERT_GE(chooser["worlds"].size(), 1u);
  // Twenty levels with three stars apiece make the 60, and a lost play earns none.
  EXPECT_EQ(chooser["worlds"][0], json({{"world", 1}, {"unlocked", true}, {"complete", false}, {"stars", "0/60"}}));
  EXPECT_EQ(chooser["levels"].size(), 0u);

  const json& detail = run.dumps[3];
  EXPECT_EQ(detail["scene"], "Home");
  EXPECT_EQ(detail["levelDetail"]["level"], 1);
  const long long price = detail["levelDetail"]["costCoins"];
  EXPECT_GT(price, 0);
  EXPECT_EQ(detail["levelDetail"]["ticket"], nullptr);

  const json& game = run.dumps[4];
  EXPECT_EQ(game["scene"], "Game");
  EXPECT_EQ(game["playing"], true);
  // The price is taken when play is pressed, so the coins drop by exactly what the detail dialog
  // showed.
  EXPECT_EQ(game["coins"].get<long long>(), detail["coins"].get<long long>() - price);
}

TEST(FlowDriver, MapTapsFailWhereThereIsNoSuchButton) {
  struct Case {
    const char* script;
    const char* reason;
  };
  for (auto [script, reason] : {Case{"play 1 1\ntap level 1\n", "line 2: no level button 1 on the island map"},
                                Case{"play 1 1\ntap world 1\n", "line 2: no island 1 on the world chooser"},
                                Case{"play 1 1\ntap level one\n", "line 2: usage: tap level N"},
                                Case{"play 1 1\npress next\n", "line 2: no button 'next' can be pressed"}}) {
    const FlowRun run = Summit(script);
    EXPECT_EQ(run.status, 2) << script;
    EXPECT_NE(run.errors.find(reason), std::string::npos) << script;
  }
}

}  // namespace
