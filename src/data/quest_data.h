#pragma once

// The stored quest records and the rules that need nothing but the records and the clock: start
// dates, deadlines, progress and expiry. What a quest type counts and how it reads on screen is
// the quests layer's.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/booster_type.h"
#include "core/schedule_data.h"

namespace summit {

enum class QuestStyle : int { Daily = 0, Bouns = 1, Event = 2 };

// An event quest's date, "yyyy/M/d" without leading zeros (2018/6/4), as local ticks at 00:00;
// none for a text that is not such a date.
std::optional<int64_t> ParseQuestDate(const std::string& text);
std::string FormatQuestDate(int64_t ticks);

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
  mutable bool startTimeReported = false;  // not stored: a StartTime that cannot be read is logged once

  // StartTime as local ticks; none when it is empty or cannot be read (the latter logged once).
  std::optional<int64_t> GetStartTime() const;
  // Without a start time a rule has always started and never runs out; with one it starts at that
  // date and runs out Hours later. A start time that cannot be read has started and run out.
  bool IsStart(int64_t now) const;
  bool IsInvalid(int64_t now) const;
  bool IsReady(int64_t now) const { return IsStart(now) && !IsInvalid(now); }
  QuestConfig Clone() const { return *this; }
};

struct QuestInfo {
  summit::QuestStyle QuestStyle = summit::QuestStyle::Daily;
  std::string identifier;
  int CurrentCount = 0;
  int64_t Ticks = 0;  // the deadline
  double ReceiveTime = 0;
  bool Viewd = false;
  std::optional<QuestConfig> Config;

  // A quest handed out at `now`: daily and bonus quests run for the rule's Hours from now, event
  // quests for Hours from the rule's start date.
  static QuestInfo Make(summit::QuestStyle style, const QuestConfig& config, int64_t now);
  int GetCurrentCount();  // cuts an overshoot back to NeedCount
  bool IsComplete() { return Config && GetCurrentCount() >= Config->NeedCount; }
  // Expired: no rule or a start time that cannot be read; else not complete and its deadline
  // passed or more than a day away.
  bool IsInvalid(int64_t now);
  float GetStep();              // progress from 0 to 1
  std::string GetStepString();  // "7/20"
};

// The same quest: the same style, rule and deadline (progress aside).
bool SameQuest(const QuestInfo& a, const QuestInfo& b);

struct QuestData {
  std::vector<QuestInfo> quests;
  std::vector<std::string> receives;  // identifiers of configurations handed out
  int QuestCount = 0;
  int QuestBonusCount = 0;
  bool QuestOpen = false;

  static QuestData* Get();  // the loaded save record's
  // A new day: today's quests are made again; the counts keep only the quests still valid.
  void RestbyNewDay(int64_t now);
  // Counts the quest as handed out today, holds it and notes its identifier; the caller saves.
  QuestInfo& AppendQuest(QuestStyle style, const QuestConfig& config, int64_t now);
  // Drops the held quest `data` and the identifier of a daily or bonus quest, without saving;
  // false when no such quest is held.
  bool DropQuest(const QuestInfo& data);
  // DropQuest, then saves the record.
  void RemoveQuest(const QuestInfo& data);
  bool Contains(const std::string& key) const;
  bool Contains(QuestStyle style) const;
  // Keeps of `receives` only the identifiers among `keys`, in their order.
  void UpdateQuestReceives(const std::vector<std::string>& keys);
};

}  // namespace summit
