/*
 * Reads the shipped config files instead of fixtures and checks that their entries can really
 * become quests: both pools tier by tier, then both event weeks of the calendar. Each test builds
 * the world through Shipped() before it asks the static Get functions, so that pools, calendar and
 * catalogue come from those files.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "flow/flow_world.h"
#include "config/appear_node_config.h"
#include "data/pack_data.h"
#include "quests/quest_calendar.h"
#include "quests/quest_pool.h"
#include "quests/quest_rules.h"
#include "support/table.h"

namespace {

using namespace summit;

const std::string kShipped = "../../assets/Games/Configs/";  // from the fixtures folder

// The running game's catalogue and the shipped pools.
testing_flow::FlowWorld Shipped() {
  return testing_flow::FlowWorld({.islands = 1,
                                  .files = {{"Games/Configs/AppearNodeConfig.json", kShipped + "AppearNodeConfig.json"},
                                            {"Games/Configs/DailyConfig.json", kShipped + "DailyConfig.json"},
                                            {"Games/Configs/BonusConfig.json", kShipped + "BonusConfig.json"},
                                            {"Games/Configs/Quests/QuestConfigGroup.json", kShipped + "Quests/QuestConfigGroup.json"}}});
}

TEST(ShippedQuests, EveryPoolTierOffersEnabledGoalsRewardsThatCanBeDrawnAndADayAtMost) {
  auto w = Shipped();
  for (QuestStyle style : {QuestStyle::Daily, QuestStyle::Bouns}) {
    const DailyGroup& pool = DailyConfigUtility::Get(style).Group();
    // The reward list sets the number of tiers. Every goal and the lifetimes must have the same
    // number, so that no tier has to borrow from another.
    const size_t tiers = pool.dailyRewardLevels.size();
    EXPECT_GE(tiers, 2u);
    EXPECT_FALSE(testing_board::Logged("QUEST POOL")) << "every entry reads";
    for (const DailyConfig& config : pool.dailyConfigs) {
      // A name that does not parse reads as Play, so the type alone would hide a misspelling.
      // Turning it back into a name shows it, and also refuses a number: "4" reads as WinGame,
      // which is not the text "4".
      EXPECT_EQ(QuestTypeName(static_cast<int>(config.GetQuestType())), config.Type) << "named by its member name";
      EXPECT_TRUE(config.IsEnable()) << config.Type;
      ASSERT_EQ(config.dailyLevels.size(), tiers) << config.Type;
      for (const DailyLevel& level : config.dailyLevels) {
        EXPECT_FALSE(level.dailyInfos.empty()) << config.Type;
        for (const DailyInfo& info : level.dailyInfos) EXPECT_GT(info.NeedCount, 0) << config.Type;
      }
    }
    ASSERT_EQ(pool.dailyTimeLevels.size(), tiers);
    for (const DailyTimeLevel& times : pool.dailyTimeLevels) {
      ASSERT_FALSE(times.dailyTimes.empty());
      for (const DailyTime& time : times.dailyTimes) {
        EXPECT_GT(time.hours, 0);
        // A quest with more than a day left counts as invalid, so a longer lifetime would make one
        // that is unusable from the start.
        EXPECT_LE(time.hours, 24);
      }
    }
    for (const DailyRewardLevel& rewards : pool.dailyRewardLevels) {
      std::set<const DailyReward*> drawn;
      // Tries each possible draw once. Weights alone prove little: with 1 and 1 both draws pick
      // the first reward, and the set would hold one entry instead of two.
      for (int r = 0; r < rewards.TotalWeight(); ++r) drawn.insert(rewards.Pick(r));
      EXPECT_EQ(drawn.size(), rewards.dailyRewards.size()) << "every reward has a chance";
      for (const DailyReward& reward : rewards.dailyRewards) {
        EXPECT_GT(reward.count, 0);
        const auto kind = EnumUtility::GetEnumType(reward.boosterType, BoosterType::None);
        EXPECT_NE(kind, BoosterType::None) << reward.boosterType << " is a booster kind's name";
      }
    }
  }
}

TEST(ShippedQuests, EveryEventDayHasOneGoalAndAPayableReward) {
  auto w = Shipped();
  const QuestConfigGroup& calendar = QuestConfigGroup::Get();
  EXPECT_FALSE(testing_board::Logged("QUEST CALENDAR"));
  for (const auto* week : {&calendar.QuestSingleWeek, &calendar.QuestDoubleWeek}) {
    EXPECT_FALSE(week->empty());
    std::set<int> days;
    for (const EventConfig& event : *week) {
      // insert reports false in second when the weekday is already in the set.
      EXPECT_TRUE(days.insert(event.DayOfWeek).second) << "one event a day";
      EXPECT_TRUE(IsKnownQuestType(event.QuestType));
      // Stops the test here because Items[0] is read below. An event with no items or with several
      // hands out no quest.
      ASSERT_EQ(event.Items.size(), 1u) << "an event needs exactly one goal";
      EXPECT_GT(event.Items[0].NeedCount, 0);
      EXPECT_GT(event.Items[0].RewardCount, 0);
      EXPECT_NE(event.Items[0].BoosterType, BoosterType::RandomBooster);
      EXPECT_FALSE(AppearNodeConfig::Get().GetBoosterQuestTitle(event.Items[0].BoosterType).empty());
    }
  }
}

}  // namespace
