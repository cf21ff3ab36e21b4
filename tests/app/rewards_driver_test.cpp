/*
 * Checks the lucky game, the wheel and the slot machine by scripting the summit program and
 * comparing its JSON dumps. WonLevels prepares a save with a chosen number of wins, which decides
 * what the player meets at the start, and its Flags point the program at that save with a fixed
 * seed and time. Amounts that depend on the seed are compared between dumps, so most checks follow
 * the coins from one moment to the next.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <random>
#include <string>

#include "data/local_data.h"
#include "data/local_data_json.h"
#include "engine/prefs_store.h"
#include "shell/shell_types.h"
#include "support/summit_run.h"

namespace {

using nlohmann::json;

// A data folder whose save record has levels 1 to `won` of island 1 won, removed with the object.
class WonLevels {
 public:
  explicit WonLevels(int won) {
    std::random_device rd;
    // Two random numbers in the name keep test processes that run side by side out of each other's
    // folders.
    folder_ = std::filesystem::temp_directory_path() / ("summit-rewards-" + std::to_string(rd()) + std::to_string(rd()));
    std::filesystem::create_directories(folder_);
    summit::DadidirudLocalData record = summit::DadidirudLocalData::New(0);
    record.UserData.isFirstPlay = false;
    record.UserData.tip.isInboxTip = true;  // the one-time tip on closing a level detail is behind them
    for (int level = 1; level <= won; ++level) {
      summit::LevelMapData result;
      result.StarComplete = true;
      result.ScheduleData = summit::ScheduleData(1, 0, level);
      record.MapData.PutLevelMapData(result);
    }
    engine::PrefsStore store;
    store.Open(folder_ / "prefs.db");
    store.Set(summit::GameDefine::DADIDIRUD_DATA, summit::WriteLocalData(record));
    // The record must be stored and closed before a run, as the program opens the same folder
    // through Flags.
    store.Close();
  }
  ~WonLevels() {
    // The error_code form reports a failed removal without throwing, which a destructor must not
    // let out.
    std::error_code ec;
    std::filesystem::remove_all(folder_, ec);
  }
  std::string Flags() const {
    return std::string("--seed 4 --now '2026-12-23 10:00:00' --assets '") + SUMMIT_SOURCE_DIR + "/assets' --data '" + folder_.string() + "'";
  }

 private:
  std::filesystem::path folder_;
};

// Presses cards 0 to 9 without looking at what they show. The test expects status 0, so none of
// the ten presses may be refused, even if an earlier one turned up the bomb.
std::string TurnEveryCard() {
  std::string script;
  for (int i = 0; i < 10; ++i) script += "press card " + std::to_string(i) + "\n";
  return script;
}

TEST(RewardsDriver, TheLuckyGameOfLevelTenThenItsDetail) {
  // With nine levels won, level 10 is next and its lucky game opens at the start. The three dumps
  // show the game as offered, the finished game with its reward, and the level detail that
  // follows.
  const WonLevels data(9);
  const auto run = testing_app::RunSummit(data.Flags(), "settle\ndump\npress ok\nsettle\n" + TurnEveryCard() + "settle\ndump\npress ok\nsettle\ndump\n");
  ASSERT_EQ(run.status, 0) << run.errors.substr(run.errors.size() > 600 ? run.errors.size() - 600 : 0);
  ASSERT_EQ(run.dumps.size(), 3u);

  const json& offered = run.dumps[0];
  EXPECT_EQ(offered["dialogs"], json({"Games/MiniGame/LuckyGame/LuckyGame", "Games/MiniGame/LuckyGame/LuckyTutorial"}));
  EXPECT_EQ(offered["lucky"]["level"], 10);
  ASSERT_EQ(offered["lucky"]["cards"].size(), 10u);
  EXPECT_EQ(offered["lucky"]["cards"][0], json({{"open", false}, {"collect", false}, {"prize", nullptr}}));
  EXPECT_EQ(offered["lucky"]["over"], false);
  EXPECT_EQ(offered["reward"], nullptr);

  const json& ended = run.dumps[1];
  EXPECT_EQ(ended["lucky"]["over"], true);
  long long won = 0;
  bool bomb = false;
  // At the end all cards lie open, but only those marked `collect` were turned by the player.
  // Their coins, prize type 1, are added up, and the bomb, type -1, must be among them.
  for (const json& card : ended["lucky"]["cards"]) {
    EXPECT_EQ(card["open"], true);
    if (!card["collect"]) continue;
    bomb = bomb || card["prize"]["type"] == -1;
    if (card["prize"]["type"] == 1) won += card["prize"]["count"].get<long long>();
  }
  EXPECT_TRUE(bomb);
  ASSERT_TRUE(ended["reward"].is_array());
  ASSERT_GT(won, 0) << "four turns without a bomb bring coins on this seed";
  json coinLine = nullptr;
  // The line found last is kept. Coins split over two lines would therefore leave a count below
  // `won` and fail the comparison, and no coin line at all would leave null.
  for (const json& line : ended["reward"]) {
    if (line["type"] == 1) coinLine = line;
  }
  EXPECT_EQ(coinLine, json({{"type", 1}, {"count", won}})) << "the coins of every turn in one line";

  const json& detail = run.dumps[2];
  EXPECT_EQ(detail["lucky"], nullptr);
  EXPECT_EQ(detail["levelDetail"]["level"], 10);
  // The dump before `press ok` does not include the prize yet; the coins arrive between the two
  // dumps.
  EXPECT_EQ(detail["coins"], ended["coins"].get<long long>() + won);
  // Levels are counted from 0 here, so index 9 is level 10.
  EXPECT_EQ(detail["levels"][9]["chest"], false);
}

// The five dumps are the wheel at rest, spinning and stopped, then the slots spinning and stopped.
// The short waits catch a spin halfway, where a settle would run on to its end.
TEST(RewardsDriver, TheWheelAndTheSlotMachineFromTheBonusIcon) {
  const WonLevels data(1);
  const auto run = testing_app::RunSummit(data.Flags(),
                                          "settle\npress close\nsettle\npress bonus\nsettle\npress wheel\nsettle\ndump\n"
                                          "press spin\nwait 1\ndump\nsettle\ndump\npress ok\nsettle\npress close\nsettle\n"
                                          // closing the wheel leads back to the bonus dialog
                                          "press slots\nsettle\npress spin\nwait 0.5\ndump\nsettle\ndump\n");
  ASSERT_EQ(run.status, 0) << run.errors.substr(run.errors.size() > 600 ? run.errors.size() - 600 : 0);
  ASSERT_EQ(run.dumps.size(), 5u);
  EXPECT_EQ(run.dumps[0]["wheel"], json({{"spinning", false}, {"segment", nullptr}, {"tickets", 0}}));
  EXPECT_EQ(run.dumps[0]["coins"], 13000);
  EXPECT_EQ(run.dumps[1]["wheel"]["spinning"], true);
  // With no tickets the spin costs 13000 - 10500 = 2500 coins, already taken while the wheel is
  // turning.
  EXPECT_EQ(run.dumps[1]["coins"], 10500);
  const json& stopped = run.dumps[2];
  EXPECT_EQ(stopped["wheel"]["spinning"], false);
  ASSERT_TRUE(stopped["reward"].is_array());
  EXPECT_EQ(stopped["reward"].size(), 1u);
  EXPECT_EQ(run.dumps[3]["slots"]["spinning"], true);
  const json& slots = run.dumps[4]["slots"];
  EXPECT_EQ(slots["spinning"], false);
  EXPECT_EQ(slots["symbols"].size(), 3u);
  // The cost of the spin was taken before dump 3, so the difference is the prize alone, and a
  // prize of 0 passes as well.
  EXPECT_EQ(run.dumps[4]["coins"], run.dumps[3]["coins"].get<long long>() + slots["prize"].get<long long>());
}

TEST(RewardsDriver, ACardThatIsNotThereCannotBePressed) {
  const WonLevels data(9);
  const auto run = testing_app::RunSummit(data.Flags(), "settle\npress ok\nsettle\npress card 10\n");
  EXPECT_EQ(run.status, 2);
  EXPECT_NE(run.errors.find("line 4: card 10 of the lucky game cannot be pressed"), std::string::npos) << run.errors;
}

}  // namespace
