#pragma once

#include "board/desk_events.h"
#include "data/schedule_data.h"
#include "quests/quest_type.h"
#include "shell/mono_singleton.h"

namespace summit {

// The hub through which game events reach the quests the player holds.
class QuestHelper : public MonoSingleton<QuestHelper> {
 public:
  static constexpr bool kRunLong = true;
  QuestHelper() : MonoSingleton("QuestHelper") {}

  // Raised for every report before the quests see it (lessons and tests follow play through it).
  Event<QuestType, ScheduleData> OnQuestReported;

  // A report of one number travels as the key (n, n, n).
  void DoQuest(QuestType type, int value) { DoQuest(type, ScheduleData(value)); }
  // Runs the report over the held quests of that type; with none held nothing changes.
  void DoQuest(QuestType type, const ScheduleData& value);
};

}  // namespace summit
