/*
 * These tests play the summit program headless through scripts of taps and button presses and
 * check the JSON it dumps. A player record is built in memory and written to a preference file in
 * a temporary folder, and the program is then started on that folder. A script's dump commands
 * yield run.dumps in order, so an index in the checks matches the position of a dump in the
 * script. The checks follow boosters from being picked or bought, through use in a level, to the
 * bag, the exchange and the card backs, and end with presses that are refused.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "data/data_fixture.h"
#include "support/summit_run.h"

namespace {

using nlohmann::json;

// A player who has won levels 1 to `best`, with 3 diamonds and one unit of each kind of `held`.
class PlayerData {
 public:
  // Starts from the text of a new record and changes just the fields the tests depend on, then
  // stores the result before any run. Levels are added in ascending order, which the grouping into
  // worlds relies on.
  explicit PlayerData(int best = 7, std::vector<int> held = {600, 601, 2}) {
    json record = json::parse(summit::testing::kNewRecordText);
    record["UserData"]["isFirstPlay"] = false;
    record["UserData"]["tip"]["isInboxTip"] = true;  // the one-time tip on closing a level detail is behind them
    json worlds = json::array();
    for (int l = 1; l <= best; ++l) {
      // Twenty levels make a world: level 20 gives 19 / 20 + 1 = 1, level 21 gives 20 / 20 + 1 =
      // 2, and level 63 gives 62 / 20 + 1 = 4.
      const int world = (l - 1) / 20 + 1;
      // A world is opened when its first level comes up, so back() on the next line is the world
      // of the current level.
      if (static_cast<int>(worlds.size()) < world) worlds.push_back({{"levels", json::array()}, {"world", world}});
      worlds.back()["levels"].push_back({{"StarComplete", true}, {"StarTime", false}, {"StarSteaks", false}, {"WonCoins", 100},
                                         {"ScheduleData", {{"world", world}, {"chapter", 0}, {"level", l}}}});
    }
    record["MapData"]["worlds"] = worlds;
    for (int type : held) {
      record["PackData"]["commoditys"].push_back(
          {{"boosterType", type}, {"sourceNumbers", json::array({{{"source", 10}, {"total", 1}, {"current", 1}}})}});
    }
    // The store is closed before the constructor returns, because the program opens the same file
    // by itself in Run.
    engine::PrefsStore store;
    store.Open(folder_.Path() / "prefs.db");
    store.Set(summit::GameDefine::DADIDIRUD_DATA, record.dump());
    store.Close();
  }
  testing_app::SummitRun Run(const std::string& script) const {
    return testing_app::RunSummit("--seed 4 --now '2026-12-23 10:00:00' --assets '" SUMMIT_SOURCE_DIR "/assets' --data '" +
                                      folder_.Path().string() + "'",
                                  script);
  }

 private:
  // Runs started from one PlayerData share this folder, so it has to live as long as the object
  // does.
  summit::testing::TempFolder folder_;
};

TEST(BoostersDriver, PicksTheBarTheStoreAndTheExchangeThroughTheirButtons) {
  const PlayerData player;
  const auto run = player.Run(
      "settle\ntap level 8\nsettle\npress pick 600\npress pick BellaBlessing\nsettle\npress buy\nsettle\ndump\n"
      "press play\nsettle\ndump\n"
      "press booster 601\nsettle\npress store-wild\nsettle\ndump\n"
      "press diamonds\nsettle\npress buy 603\nsettle\ndump\n");
  // Shows the last 800 characters of the errors; the size test keeps the unsigned subtraction from
  // wrapping on shorter text.
  ASSERT_EQ(run.status, 0) << run.errors.substr(run.errors.size() > 800 ? run.errors.size() - 800 : 0);
  ASSERT_EQ(run.dumps.size(), 4u);

  const json& picked = run.dumps[0]["boosters"];
  EXPECT_EQ(picked["picked"], json({600, 602}));
  // Picking spends nothing yet: 600 is picked and still counted. 602 was not held at the start and
  // comes from the purchase, which takes the diamonds from 3 to 2.
  EXPECT_EQ(picked["inventory"], json({{"600", 1}, {"601", 1}, {"2", 1}, {"602", 1}})) << "one bought for a diamond";
  EXPECT_EQ(run.dumps[0]["diamonds"], 2);

  const json& start = run.dumps[1]["boosters"];
  EXPECT_EQ(run.dumps[1]["scene"], "Game");
  EXPECT_EQ(start["active"], json({600, 602})) << "in the level's order";
  EXPECT_EQ(start["picked"], json::array());
  // Starting play spends the two picked boosters, so their counts are 0 and they show as selected,
  // while 601 keeps its one unit.
  EXPECT_EQ(start["bar"], json::parse(R"([{"type":601,"count":1,"selected":false},{"type":600,"count":0,"selected":true},
                                         {"type":602,"count":0,"selected":true}])"));
  EXPECT_EQ(start["store"], json::parse(R"({"wild":{"shown":true,"count":1},"rocket":{"shown":true,"count":0}})"));

  const json& used = run.dumps[2];
  // A booster used during play is appended after those picked beforehand.
  EXPECT_EQ(used["boosters"]["active"], json({600, 602, 601}));
  EXPECT_EQ(used["boosters"]["store"]["wild"]["count"], 0);
  EXPECT_EQ(used["collected"][0]["type"], 1) << "the wild card on the collected pile";

  const json& exchange = run.dumps[3];
  EXPECT_EQ(exchange["dialogs"], json({"GUI/Dialogs/Exchange/ExchangeDialog", "GUI/Dialogs/Exchange/ExchangeReceive"}));
  EXPECT_EQ(exchange["boosters"]["inventory"]["603"], 1);
  // The second purchase of the run: 3 diamonds, 2 after buying 602, 1 after buying 603.
  EXPECT_EQ(exchange["diamonds"], 1);
}

// The bomb's introduction offers its booster: picked there, every bomb of the level is gone when play begins.
TEST(BoostersDriver, TheBombsBoosterIsPickedOnTheLevelThatIntroducesBombs) {
  // With 63 levels won, level 64 is the next one; it lies in world 63 / 20 + 1 = 4, which the
  // schedule below confirms.
  const PlayerData player(63, {605});
  const auto run = player.Run("settle\ntap level 64\nsettle\npress pick 605\npress play\nsettle\ndump\n");
  ASSERT_EQ(run.status, 0) << run.errors.substr(run.errors.size() > 800 ? run.errors.size() - 800 : 0);
  ASSERT_EQ(run.dumps.size(), 1u);
  const json& game = run.dumps[0];
  EXPECT_EQ(game["schedule"], json({4, 0, 64}));
  EXPECT_EQ(game["boosters"]["active"], json({605}));
  // The one unit of 605 is spent by play, and a kind without units has no entry, so the object is
  // empty.
  EXPECT_EQ(game["boosters"]["inventory"], json::object());
  for (const json& card : game["desk"]) {
    for (const json& extra : card["extras"]) EXPECT_NE(extra["type"], 3) << "a bomb left on entry " << card["entry"];
  }
}

TEST(BoostersDriver, TheBagAndTheCardBacksOpenFromTheirIcons) {
  const PlayerData player;
  // The first close dismisses the level detail that the start-up offers, which would otherwise be
  // in front of the icons.
  const auto run = player.Run("settle\npress close\nsettle\npress bag\nsettle\ndump\npress close\nsettle\n"
                              "press card-backs\nsettle\npress card-back 2\nsettle\ndump\n");
  ASSERT_EQ(run.status, 0) << run.errors.substr(run.errors.size() > 800 ? run.errors.size() - 800 : 0);
  ASSERT_EQ(run.dumps.size(), 2u);
  EXPECT_EQ(run.dumps[0]["dialogs"], json({"GUI/Dialogs/Bag/BagDialog"}));
  EXPECT_EQ(run.dumps[1]["dialogs"], json({"GUI/Dialogs/Poker/Poker"}));
  EXPECT_EQ(run.dumps[1]["message"]["title"], "LOCKED") << "no island is completed yet";
  // The press on back 2 is answered with a message and the back in use stays 1.
  EXPECT_EQ(run.dumps[1]["boosters"]["back"], 1);
}

TEST(BoostersDriver, PressFormsRefuseWhatTheyDoNotKnow) {
  const PlayerData player;
  // An unknown name, a missing argument, a word where a number belongs, and a booster that exists
  // but is pressed outside a level.
  for (const char* line : {"press booster Nothing", "press pick", "press card-back two", "press booster 601"}) {
    const auto run = player.Run(std::string("settle\n") + line + "\n");
    EXPECT_EQ(run.status, 2) << line;
  }
}

}  // namespace
