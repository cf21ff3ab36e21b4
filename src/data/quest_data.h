#pragma once

// The stored quest records. Quest generation, targets and the quest screens grow them in place;
// what is here is what the save record and its day-change check need.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/booster_type.h"
#include "core/schedule_data.h"

namespace summit {

enum class QuestStyle : int { Daily = 0, Bouns = 1, Event = 2 };

// The rule of one quest, stored whole inside the quest that uses it.
struct QuestConfig {
  std::string identifier;
  int QuestType = 0;
  summit::ScheduleData ScheduleData;
  int NeedCount = 0;
  summit::BoosterType BoosterType = summit::BoosterType::FreePlay;
  int RewardCount = 0;
  std::string StartTime;  // "yyyy/M/d" for event quests
  int Hours = 0;
};

struct QuestInfo {
  summit::QuestStyle QuestStyle = summit::QuestStyle::Daily;
  std::string identifier;
  int CurrentCount = 0;
  int64_t Ticks = 0;  // the deadline
  double ReceiveTime = 0;
  bool Viewd = false;
  std::optional<QuestConfig> Config;

  int GetCurrentCount();  // cuts an overshoot back to NeedCount
  bool IsComplete() { return Config && GetCurrentCount() >= Config->NeedCount; }
  // Expired: no rule, or not complete and its deadline passed or more than a day away.
  bool IsInvalid(int64_t now);
};

struct QuestData {
  std::vector<QuestInfo> quests;
  std::vector<std::string> receives;  // identifiers of configurations handed out
  int QuestCount = 0;
  int QuestBonusCount = 0;
  bool QuestOpen = false;

  static QuestData* Get();  // the loaded save record's
  // A new day: today's quests are made again; the counts keep only the quests still valid.
  void RestbyNewDay(int64_t now);
};

}  // namespace summit
