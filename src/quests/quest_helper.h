#pragma once

#include "core/event.h"
#include "core/quest_reports.h"
#include "core/schedule_data.h"
#include "shell/mono_singleton.h"

namespace summit {

// The hub through which game events reach the quests the player holds.
class QuestHelper : public MonoSingleton<QuestHelper>, public QuestReports {
 public:
  static constexpr bool kRunLong = true;
  QuestHelper() : MonoSingleton("QuestHelper") {}

  // Raised for every report before the quests see it (lessons and tests follow play through it).
  Event<QuestType, ScheduleData> OnQuestReported;

  using QuestReports::DoQuest;
  // Runs the report over the held quests of that type; with none held nothing changes.
  void DoQuest(QuestType type, const ScheduleData& value) override;
  // Whether the quest screen has something to show between levels; it always has.
  bool HasQuest() const { return true; }

 private:
  void Awake() override;
};

}  // namespace summit
