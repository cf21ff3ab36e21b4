#pragma once

// The weekly event calendar: one event quest on some days of the week, from one list in even
// weeks and another in odd weeks, counted from Monday 2018-05-28. Authored as the JSON text
// "Games/Configs/Quests/QuestConfigGroup".

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/booster_type.h"
#include "core/schedule_data.h"
#include "data/quest_data.h"

namespace summit {

struct EventItemConfig {
  int NeedCount = 0;
  int RewardCount = 0;
  summit::BoosterType BoosterType = summit::BoosterType::Coins;
};

struct EventConfig {
  int DayOfWeek = 0;  // 0 Sunday … 6 Saturday
  int QuestType = 0;
  summit::ScheduleData ScheduleData;
  std::vector<EventItemConfig> Items;

  // The quest of this event in the Sunday-to-Saturday week of `today`, from its first item (none
  // without items); it starts on its day at 00:00 and lasts 24 hours.
  std::optional<QuestConfig> GetConfig(int64_t today) const;
  // One such quest per item, all with the same identifier.
  std::vector<QuestConfig> GetConfigs(int64_t today) const;
};

class QuestConfigGroup {
 public:
  static constexpr const char* kPath = "Games/Configs/Quests/QuestConfigGroup";
  static constexpr int kEventHours = 24;

  std::vector<EventConfig> QuestSingleWeek;  // even weeks
  std::vector<EventConfig> QuestDoubleWeek;  // odd weeks

  // The running game's calendar, read on first use; empty (logged) when missing or broken.
  static const QuestConfigGroup& Get();
  static QuestConfigGroup Parse(const std::string& text);

  // Whole weeks from Monday 2018-05-28 to the date of `time`, the days truncated.
  static int64_t WeekNumber(int64_t time);
  static int DayOfWeek(int64_t time);  // 0 Sunday … 6 Saturday
  const std::vector<EventConfig>& WeekOf(int64_t time) const;

  // Today's event, or none.
  const EventConfig* GetDailyEvent(int64_t now) const;
  // One quest per event of the week of `time`, in list order.
  std::vector<QuestConfig> GetQuests(int64_t time) const;
  // This week's quests, then next week's.
  std::vector<QuestConfig> GetNextQuests(int64_t now) const;
  // The quests handed out or announced this week: those of GetNextQuests that start no later than
  // the coming Sunday.
  std::vector<QuestConfig> GetWeekQuests(int64_t now) const;
};

}  // namespace summit
