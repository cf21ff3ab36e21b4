/*
 * Checks how level results are keyed, merged and counted, and what the game derives from them. A
 * ScheduleData key names world, chapter and level; MapData files each result under its world, and
 * a WorldData merges repeated results for one level. Star totals, feature unlocks, level locks and
 * the scene a start joins are then read from these results. Most tests work on plain values; those
 * for locks and saving need a DataWorld with a loaded record.
 */
#include <gtest/gtest.h>

#include "data_fixture.h"

namespace summit::testing {
namespace {

// The completion star is set in every result built here, so each counts at least one star; the
// chapter is 0 throughout.
LevelMapData Won(int world, int level, bool time = false, bool steaks = false, int coins = 0) {
  LevelMapData data;
  data.StarComplete = true;
  data.StarTime = time;
  data.StarSteaks = steaks;
  data.WonCoins = coins;
  data.ScheduleData = ScheduleData(world, 0, level);
  return data;
}

// Results for levels 1..highest, in the world each level belongs to.
MapData WonUpTo(int highest) {
  MapData map;
  // Twenty levels to a world: level 20 gives 19 / 20 + 1 = 1, level 21 gives 20 / 20 + 1 = 2.
  for (int level = 1; level <= highest; ++level) map.PutLevelMapData(Won((level - 1) / 20 + 1, level));
  return map;
}

TEST(ScheduleKey, TextFormAndParse) {
  EXPECT_EQ(ScheduleData(1, 0, 7).ToJson(), "1-0-7");
  struct Case {
    const char* text;
    std::optional<ScheduleData> key;
  };
  // Too few parts give the empty key, while a part that is no plain number, such as a blank or
  // nothing between two dashes, gives no key at all. Parts after the third are ignored.
  for (const auto& [text, key] : {
           Case{"2-0-35", ScheduleData(2, 0, 35)},
           Case{"2-0-35-9", ScheduleData(2, 0, 35)},
           Case{"2-0", ScheduleData::Empty()},
           Case{"", ScheduleData::Empty()},
           Case{"2-x-35", std::nullopt},
           Case{"2- 0-35", std::nullopt},
           Case{"2--35", std::nullopt},
       }) {
    EXPECT_EQ(ScheduleData::Parse(text), key) << text;
  }
}

// The world decides before chapter and level, so 2-0-1 is greater than 1-3-40. Equal keys are not
// greater.
TEST(ScheduleKey, ThanIsStrictlyGreaterWorldFirst) {
  struct Case {
    ScheduleData a, b;
    bool than;
  };
  for (const auto& [a, b, than] : {
           Case{{1, 0, 5}, {1, 0, 4}, true},
           Case{{1, 0, 5}, {1, 0, 5}, false},
           Case{{2, 0, 1}, {1, 3, 40}, true},
           Case{{1, 0, 4}, {1, 0, 5}, false},
       }) {
    EXPECT_EQ(a.Than(b), than) << a.ToJson() << " than " << b.ToJson();
  }
  // The world alone makes a key empty: -1 does, while world 0 with -1 for both chapter and level
  // does not.
  EXPECT_TRUE(ScheduleData(-1).IsEmpty());
  EXPECT_FALSE(ScheduleData(0, -1, -1).IsEmpty());
}

// The second result adds the streak star and so is a new record, but its 900 coins do not replace
// the first 350. Repeating it brings nothing new, and the last result, with fewer stars, removes
// none.
TEST(LevelResults, StarsAreMergedNeverTakenAndCoinsKeptFromTheFirstResult) {
  WorldData world(1);
  EXPECT_EQ(world.PutData(3, Won(1, 3, true, false, 350)), RecordDataType::FirstRecord);
  EXPECT_EQ(world.PutData(3, Won(1, 3, true, true, 900)), RecordDataType::NewRecord);
  EXPECT_EQ(world.PutData(3, Won(1, 3, true, true, 900)), RecordDataType::Normal);
  EXPECT_EQ(world.PutData(3, Won(1, 3, false, false, 10)), RecordDataType::Normal);
  const LevelMapData* stored = world.GetLevel(3);
  ASSERT_NE(stored, nullptr);
  EXPECT_TRUE(stored->StarTime && stored->StarSteaks && stored->StarComplete);
  EXPECT_EQ(stored->WonCoins, 350);
  EXPECT_EQ(world.levels.size(), 1u);
  EXPECT_EQ(world.GetTotalStar(), 3);
}

// Unlike PutData, which keeps the first amount, this call raises it; an equal amount is no record.
TEST(LevelResults, PutWonCoinsKeepsTheHigherAmount) {
  LevelMapData data;
  EXPECT_EQ(data.PutWonCoins(100), RecordDataType::NewRecord);
  EXPECT_EQ(data.PutWonCoins(100), RecordDataType::Normal);
  EXPECT_EQ(data.PutWonCoins(50), RecordDataType::Normal);
  EXPECT_EQ(data.WonCoins, 100);
}

// World 2 comes first because its result was stored first, and level 21 stands after 25 for the
// same reason. The current level is the highest, 25, and not the last one stored. The stars are 2
// for level 25, 1 for level 4 and 3 for level 21.
TEST(LevelResults, WorldsKeepTheOrderOfFirstStoringAndCountStars) {
  MapData map;
  map.PutLevelMapData(Won(2, 25, true));
  map.PutLevelMapData(Won(1, 4));
  map.PutLevelMapData(Won(2, 21, true, true));
  ASSERT_EQ(map.worlds.size(), 2u);
  EXPECT_EQ(map.worlds[0].world, 2);
  EXPECT_EQ(map.worlds[0].levels[1].ScheduleData.level, 21);
  EXPECT_EQ(map.GetTotalStar(), 2 + 1 + 3);
  EXPECT_EQ(map.GetCurrentWorld(), 2);
  EXPECT_EQ(map.GetCurrentLevel(), 25);
  EXPECT_EQ(map.GetMaxLevelByWorld(1), 4);
  EXPECT_EQ(map.GetMaxLevelByWorld(3), -1);
  EXPECT_TRUE(map.HasLevelData(ScheduleData(1, 7, 4))) << "the chapter is not looked at";
  EXPECT_FALSE(map.HasLevelData(ScheduleData(2, 0, 4)));
}

// A result for level 0 is a result, but the current level is raised to 1. Only a map without
// results gives -1, or null for the highest result.
TEST(LevelResults, CurrentLevelIsAtLeastOneAndMinusOneWithoutResults) {
  MapData empty;
  EXPECT_EQ(empty.GetCurrentLevel(), -1);
  EXPECT_EQ(empty.GetCurrentWorld(), -1);
  EXPECT_EQ(empty.GetMaxLevel(), nullptr);
  MapData onlyFirstPlay;
  onlyFirstPlay.PutLevelMapData(Won(1, 0));
  EXPECT_EQ(onlyFirstPlay.GetCurrentLevel(), 1);
}

// Marking the same level twice returns false and adds no second entry.
TEST(LevelResults, LuckyGameMarks) {
  MapData map;
  EXPECT_TRUE(map.AddLuckyGame(10));
  EXPECT_FALSE(map.AddLuckyGame(10));
  EXPECT_TRUE(map.IsLuckyGame(10));
  EXPECT_FALSE(map.IsLuckyGame(20));
  EXPECT_EQ(map.LuckGames, std::vector<int>{10});
}

// The common boosters show from level 1, the rocket from 7 and quests from 14; the cases stand on
// both sides of each threshold.
TEST(FeatureUnlocks, ThresholdsByHighestWonLevel) {
  struct Case {
    int highest;
    bool quest, rocket, common;
  };
  for (auto [highest, quest, rocket, common] : {Case{0, false, false, false}, Case{1, false, false, true},
                                                Case{6, false, false, true}, Case{7, false, true, true},
                                                Case{13, false, true, true}, Case{14, true, true, true}}) {
    MapData map = highest == 0 ? MapData{} : WonUpTo(highest);
    EXPECT_EQ(map.IsShowQuest(), quest) << highest;
    EXPECT_EQ(map.IsShowBoosterRocket(), rocket) << highest;
    EXPECT_EQ(map.IsShowCommomBooster(), common) << highest;
  }
}

// Level 1 is open in any world, even without results, but level 0 is not.
TEST(LevelLock, LevelOneOpenStoredOpenAndOnlyTheNextAfterTheBest) {
  DataWorld w;
  w.data->LoadRecord();
  struct Case {
    ScheduleData key;
    bool locked;
  };
  for (auto [key, locked] : {Case{{1, 0, 1}, false}, Case{{3, 0, 1}, false}, Case{{1, 0, 2}, true},
                             Case{{1, 0, 0}, true}}) {
    EXPECT_EQ(w.data->CheckLockLevel(key), locked) << "no results: " << key.ToJson();
  }
  w.Record().MapData = WonUpTo(7);
  // Level 8 is open as the one after the best, 7, and the world of the key is not compared for it,
  // so 4-0-8 is open too. Level 5 is open through its stored result, and 2-0-1 as a level 1.
  for (auto [key, locked] : {Case{{1, 0, 8}, false}, Case{{1, 0, 9}, true}, Case{{1, 0, 5}, false},
                             Case{{4, 0, 8}, false}, Case{{2, 0, 1}, false}, Case{{1, 0, 21}, true}}) {
    EXPECT_EQ(w.data->CheckLockLevel(key), locked) << "results to 7: " << key.ToJson();
  }
}

// The test never saves by itself: the text on the disk and the logged line both come from
// PutPlayLevelData.
TEST(LevelResults, PutPlayLevelDataStoresAndSaves) {
  DataWorld w;
  w.data->LoadRecord();
  w.data->PutPlayLevelData(Won(1, 3, false, true, 350));
  EXPECT_NE(w.StoredOnDisk().find(
                R"("worlds":[{"levels":[{"StarComplete":true,"StarTime":false,"StarSteaks":true,"WonCoins":350,"ScheduleData":{"world":1,"chapter":0,"level":3}}],"world":1}])"),
            std::string::npos);
  ASSERT_NE(w.data->GetPlayerData(ScheduleData(1, 0, 3)), nullptr);
  EXPECT_TRUE(Logged(engine::TakeLoggedLines(), "PUT LEVEL DATA: FirstRecord"));
}

// The key pairs the highest won level with the world of the level after it: after 20 comes 21, in
// world 2, hence 2-0-20, while 19 stays in world 1. Without results the scene is the game itself,
// at level 0 on the first play and at level 1 otherwise, and no world is joined.
TEST(ReEntry, WorldOfTheLevelAfterTheHighestOrTheFirstLevel) {
  struct Case {
    int highest;
    bool firstPlay;
    ScheduleData key;
    const char* scene;
  };
  for (auto [highest, firstPlay, key, scene] : {
           Case{0, true, {1, 0, 0}, "Game"},
           Case{0, false, {1, 0, 1}, "Game"},
           Case{1, false, {1, 0, 1}, "Home"},
           Case{19, false, {1, 0, 19}, "Home"},
           Case{20, false, {2, 0, 20}, "Home"},
           Case{21, false, {2, 0, 21}, "Home"},
           Case{40, false, {3, 0, 40}, "Home"},
       }) {
    MapData map = highest == 0 ? MapData{} : WonUpTo(highest);
    UserData user;
    user.isFirstPlay = firstPlay;
    const JoinChoice choice = ChooseJoin(map, user);
    EXPECT_EQ(choice.key, key) << highest;
    EXPECT_STREQ(choice.scene, scene) << highest;
    EXPECT_EQ(choice.joinWorld, highest > 0) << highest;
  }
}

}  // namespace
}  // namespace summit::testing
