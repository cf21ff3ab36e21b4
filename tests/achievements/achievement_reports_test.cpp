/*
 * Drives wins, losses, booster uses and quest collection through the game's code and reads back
 * what the held achievements counted. Each test first builds a world or table, then puts in the
 * achievements, then acts, because the counts live in the shared AchievementData instance. The
 * checks read that instance by identifier, and the quest test also looks at the stored text.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "achievements/achievement_helper.h"
#include "boosters/booster_manager.h"
#include "boosters/booster_reports.h"
#include "flow/flow_world.h"
#include "quests/quest_helper.h"
#include "support/table.h"

namespace {

using namespace summit;
using A = AchievementType;
using testing_board::NoChances;
using testing_board::Table;
using testing_flow::FlowWorld;

// The goal of 100 lies far above the one or two reports a test makes, so the checks can read plain
// counts.
AchievementConfig Goal(A type, const std::string& identifier) {
  AchievementConfig config;
  config.identifier = identifier;
  config.achievementType = type;
  config.NeedCount = 100;
  return config;
}

// One lasting achievement of each reported type, with the islands' own, as at start-up.
void HoldOneOfEach() {
  std::vector<AchievementConfig> configs;
  for (auto [type, name] : std::vector<std::pair<A, const char*>>{{A::Win, "win"}, {A::Quest, "quest"}, {A::UseBooster, "booster"},
                                                                  {A::UseSnake, "snake"}, {A::UseWild, "wild"}, {A::UseRocket, "rocket"}}) {
    configs.push_back(Goal(type, name));
  }
  // A default-constructed group already supplies the island achievements, so the tests can look up
  // names such as "Compeleted Chapter 0" without adding them by hand.
  const auto islands = AchievementConfigGroup{}.GetConfigs();
  configs.insert(configs.end(), islands.begin(), islands.end());
  AchievementData::Instance()->PutConfig(configs);
}

// Find's result is used unchecked, so the identifier must be one that HoldOneOfEach put in.
int Count(const std::string& identifier) { return AchievementData::Instance()->Find(identifier)->CurrentCount; }
bool Complete(const std::string& identifier) { return AchievementData::Instance()->Find(identifier)->IsComplete(); }

TEST(AchievementReports, TheFirstWinOfAnIslandsLastLevelCompletesTheIslandAndItsStarsCount) {
  FlowWorld w({.islands = 2});
  HoldOneOfEach();
  for (int level = 1; level <= 19; ++level) w.Won(1, level, true, true);
  // Level 19 is already won, so this win raises the general count while the island stays
  // incomplete and its stars stay at 19 x 3 = 57.
  ASSERT_TRUE(w.PlayLevel(1, 19));
  w.Win();
  EXPECT_EQ(Count("win"), 1) << "the result dialog of a won level reports the win";
  EXPECT_FALSE(Complete("Compeleted Chapter 0"));
  EXPECT_EQ(Count("Collected All Stars In Chapter 0"), 57);
  ASSERT_TRUE(w.PlayLevel(1, 20));
  // The first win of level 20 adds three stars, 57 + 3 = 60, and finishes the island. Island 1 is
  // chapter 0 in the identifiers.
  w.Win(3);
  EXPECT_EQ(Count("win"), 2);
  EXPECT_TRUE(Complete("Compeleted Chapter 0"));
  EXPECT_TRUE(Complete("Collected All Stars In Chapter 0")) << "the island's stars reached sixty";
  EXPECT_FALSE(Complete("Compeleted Chapter 1"));
  w.Lose();
  EXPECT_EQ(Count("win"), 2) << "a lost level reports nothing";
}

TEST(AchievementReports, BoostersPutToUseAtLevelStartCountAndTridentsCountTwice) {
  Table table({.level = "board/pair.json", .chances = NoChances()});
  ASSERT_TRUE(table.Play());
  HoldOneOfEach();
  testing_board::HoldBooster(BoosterType::SnakeEliminate, 1);  // picked for the level
  testing_board::HoldBooster(BoosterType::FullFlip, 1);
  BoosterManager::Instance()->OnStart({BoosterType::SnakeEliminate, BoosterType::FullFlip}, [] {});
  // Both boosters count here, but only SnakeEliminate also counts as a snake, which gives 2 and 1.
  EXPECT_EQ(Count("booster"), 2);
  EXPECT_EQ(Count("snake"), 1);
}

// Their quests are reported by the store buttons themselves (tests/boosters).
TEST(AchievementReports, StoreBoostersCountTheirOwnKind) {
  Table table({.level = "board/pair.json", .chances = NoChances()});
  ASSERT_TRUE(table.Play());
  HoldOneOfEach();
  ReportStoreBoosterUse(BoosterType::Wild);
  ReportStoreBoosterUse(BoosterType::Rocket);
  ReportStoreBoosterUse(BoosterType::Rocket);
  // FullFlip must not raise the level booster count when it is reported as a store card.
  ReportStoreBoosterUse(BoosterType::FullFlip);
  EXPECT_EQ(Count("wild"), 1);
  EXPECT_EQ(Count("rocket"), 2);
  EXPECT_EQ(Count("booster"), 0) << "store cards are not level boosters";
}

TEST(AchievementReports, CollectingACompleteQuestCountsOneQuest) {
  FlowWorld w({.islands = 1});
  HoldOneOfEach();
  QuestConfig rule;
  rule.identifier = "done";
  rule.QuestType = static_cast<int>(QuestType::WinGame);
  rule.NeedCount = 1;
  rule.BoosterType = BoosterType::Coins;
  rule.RewardCount = 100;
  rule.Hours = 24;
  QuestInfo& held = w.Data().GetQuestData().AppendQuest(QuestStyle::Daily, rule, NowTicks());
  // AppendQuest returned a reference into the stored data, so this completes the held quest
  // itself, 1 of 1.
  held.CurrentCount = 1;
  // The copy keeps the argument independent of whatever CollectQuest does to the stored quests.
  const QuestInfo quest = held;
  ASSERT_TRUE(QuestHelper::Instance()->CollectQuest(quest));
  EXPECT_EQ(Count("quest"), 1);
  // The exact fragment also fixes the key order and the lack of spaces in the stored text.
  EXPECT_NE(w.StoredText().find(R"({"identifier":"quest","CurrentCount":1,"IsTips":false})"), std::string::npos)
      << "stored with the collection";
}

}  // namespace
