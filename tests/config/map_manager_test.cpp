/*
 * Checks how MapManager reads the level records of one world from that world's folder of JSON
 * files. LoadData forgets the old records at once and has the new ones ready two frames later, so
 * the fixture's Load steps the world twice before a test asks for anything. A test puts its files
 * into assets_ first, then makes world_ over them, and only then turns to the manager.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "support/table.h"
#include "config/map_manager.h"
#include "engine/log.h"
#include "flow/join_game_helper.h"

namespace {

using namespace summit;
using testing_board::Logged;
using testing_board::NewWorld;
using testing_board::ReadFixture;
using testing_board::TempAssets;

// A complete, valid record in which only the ticket price varies, so the price found later tells
// which file it was read from.
std::string Record(int ticket) {
  return R"({"LevelTicketCoins": )" + std::to_string(ticket) +
         R"(, "StreaksRewardCoin": [0, 10], "StreaksFormulaParameters": [4, 10, 5, 30]})";
}

class MapManagerTest : public ::testing::Test {
 protected:
  void Load(int world) {
    MapManager::Instance()->LoadData(world);
    Step(2);
  }
  void Step(int frames) {
    for (int i = 0; i < frames; ++i) world_->Step(1.0f / 60);
  }
  // Gives -1 when the manager knows no record of the level; no record written here has that price.
  int Ticket(const ScheduleData& key) {
    const LevelInfoData* info = MapManager::Instance()->GetLevelInfoData(key);
    return info ? info->LevelTicketCoins : -1;
  }
  TempAssets assets_;
  std::unique_ptr<engine::World> world_;
};

TEST_F(MapManagerTest, TheCallbackRunsTwoFramesAfterTheCall) {
  assets_.Put("Games/Maps/1/5.json", Record(300));
  world_ = NewWorld(assets_);
  Load(1);
  int calls = 0;
  MapManager::Instance()->LoadData(1, [&] { ++calls; });
  // The first Load had already found this record, so its absence now shows that the second call
  // dropped it.
  EXPECT_EQ(Ticket({1, 0, 5}), -1) << "the records are forgotten at once";
  // One frame is too early and the second is enough, which pins the delay from both sides.
  Step(1);
  EXPECT_EQ(calls, 0);
  Step(1);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(Ticket({1, 0, 5}), 300);
}

TEST_F(MapManagerTest, OnlyTheWorldLoadedLastIsKnownAndKeysCountByLevelNumber) {
  assets_.Put("Games/Maps/1/5.json", Record(300));
  assets_.Put("Games/Maps/2/25.json", Record(900));
  world_ = NewWorld(assets_);
  Load(1);
  EXPECT_EQ(Ticket({1, 0, 5}), 300);
  EXPECT_EQ(Ticket({3, 0, 5}), 300) << "the world of the key is not looked at";
  Load(2);
  // Loading world 2 replaces the records of world 1 instead of adding to them.
  EXPECT_EQ(Ticket({1, 0, 5}), -1);
  EXPECT_EQ(Ticket({2, 0, 25}), 900);
}

TEST_F(MapManagerTest, TheFirstFileOfALevelNumberWins) {
  assets_.Put("Games/Maps/1/07.json", Record(70));
  // Both names read as level number 7. The file 07 comes first by name, and its price of 70 is
  // kept.
  assets_.Put("Games/Maps/1/7.json", Record(700));
  world_ = NewWorld(assets_);
  Load(1);
  EXPECT_EQ(Ticket({1, 0, 7}), 70);
}

TEST_F(MapManagerTest, BrokenRecordsAreLoggedAndSkipped) {
  struct Case {
    const char* file;
    std::string text;
    const char* logged;
  };
  const Case cases[] = {
      {"2", ReadFixture("config/bad_json.json"), "LEVEL INFO FAIL: Games/Maps/1/2: not JSON"},
      {"3", ReadFixture("config/wrong_type.json"), "LevelTicketCoins must be a whole number"},
      {"4", ReadFixture("config/empty_table.json"), "StreaksRewardCoin must hold at least one amount"},
      {"5", ReadFixture("config/short_formula.json"), "StreaksFormulaParameters must hold four numbers"},
      {"seven", Record(7), "seven is not named by a level number"},
  };
  for (const Case& c : cases) assets_.Put(std::string("Games/Maps/1/") + c.file + ".json", c.text);
  assets_.Put("Games/Maps/1/6.json", Record(600));
  world_ = NewWorld(assets_);
  Load(1);
  // Taken once into a list because several searches go over the same lines.
  const auto lines = engine::TakeLoggedLines();
  auto logged = [&](const std::string& text) {
    return std::any_of(lines.begin(), lines.end(), [&](const std::string& l) { return l.find(text) != std::string::npos; });
  };
  for (const Case& c : cases) EXPECT_TRUE(logged(c.logged)) << c.logged;
  // Six files were put in and five are faulty, so the total counts only the records kept.
  EXPECT_TRUE(logged("TOTAL LEVEL: 1"));
  EXPECT_EQ(Ticket({1, 0, 6}), 600);
  // One faulty member loses the whole record: level 4 is unknown, not present with an empty table.
  EXPECT_EQ(Ticket({1, 0, 4}), -1);
}

TEST_F(MapManagerTest, AMissingFolderLeavesNoRecords) {
  world_ = NewWorld(assets_);
  Load(4);
  EXPECT_TRUE(Logged("LOAD LEVEL FAIL: Games/Maps/4"));
  EXPECT_TRUE(MapManager::Instance()->levelInfos.empty());
}

}  // namespace
