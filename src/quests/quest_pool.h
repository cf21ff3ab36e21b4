#pragma once

// The pools that random daily and bonus quests are drawn from: authored JSON texts of quest
// types, each with goals per difficulty tier, and per tier the rewards (by weight) and lifetimes.

#include <optional>
#include <string>
#include <vector>

#include "core/booster_type.h"
#include "core/quest_type.h"
#include "core/schedule_data.h"
#include "data/quest_data.h"

namespace summit {

struct DailyInfo {
  int NeedCount = 0;
  ScheduleData scheduleData;
};

struct DailyLevel {
  std::vector<DailyInfo> dailyInfos;
};

struct DailyConfig {
  std::string Type;  // a quest type's member name (or number)
  std::vector<DailyLevel> dailyLevels;  // one per tier

  QuestType GetQuestType() const;  // Play for a name that is no type
  bool IsEnable() const;
};

struct DailyReward {
  std::string boosterType;  // a booster kind's member name; "RandomBooster" for one drawn when handed out
  int count = 0;
  int weight = 0;
};

struct DailyRewardLevel {
  std::vector<DailyReward> dailyRewards;
  // The reward a draw `r` in [0, total weight) picks: each weight in turn is taken from r, and the
  // first after which r is 0 or less wins (r = 0 picks the first); with a total of 0 or less, or
  // a walk that never stops, the first.
  const DailyReward* Pick(int r) const;
  int TotalWeight() const;
};

struct DailyTime {
  int hours = 0;
};

struct DailyTimeLevel {
  std::vector<DailyTime> dailyTimes;
};

struct DailyGroup {
  std::vector<DailyConfig> dailyConfigs;
  std::vector<DailyRewardLevel> dailyRewardLevels;  // the tiers
  std::vector<DailyTimeLevel> dailyTimeLevels;

  // Reads a pool text; a broken entry is logged and left out, a text that is no JSON object
  // gives an empty pool.
  static DailyGroup Parse(const std::string& text, const std::string& source);
};

// One pool, read once per run: "Games/Configs/DailyConfig" for daily quests, and
// "Games/Configs/BonusConfig" for the others.
class DailyConfigUtility {
 public:
  static constexpr const char* kDailyPath = "Games/Configs/DailyConfig";
  static constexpr const char* kBonusPath = "Games/Configs/BonusConfig";

  explicit DailyConfigUtility(DailyGroup group) : group_(std::move(group)) {}
  // The running game's pool of the style.
  static const DailyConfigUtility& Get(QuestStyle style);
  static DailyConfigUtility Load(QuestStyle style);

  // A random quest of the pool, drawn from the play stream: tier, enabled type, goal, reward,
  // lifetime. None, with the reason logged, when a list it needs is empty.
  std::optional<QuestConfig> RandomQuestConfig() const;
  // Twenty spades for one burn-rope booster, whatever the pool holds.
  static QuestConfig QuestEasyConfig();
  const DailyGroup& Group() const { return group_; }

 private:
  DailyGroup group_;
};

// A new identifier: 36 characters, lower-case hexadecimal digits in groups of 8-4-4-4-12.
std::string NewGuid();

}  // namespace summit
