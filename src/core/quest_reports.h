#pragma once

#include "core/quest_type.h"
#include "core/schedule_data.h"
#include "engine/services.h"

namespace summit {

// Where play reports what the player did to the quests the player holds. The quest hub
// implements it; without one a report goes nowhere.
class QuestReports {
 public:
  virtual ~QuestReports() = default;
  virtual void DoQuest(QuestType /*type*/, const ScheduleData& /*value*/) {}
  // A report of one number travels as the key (n, n, n).
  void DoQuest(QuestType type, int value) { DoQuest(type, ScheduleData(value)); }
};

inline QuestReports& TheQuests() { return engine::Service<QuestReports>(); }

}  // namespace summit
