#include "quests/quest_helper.h"

namespace summit {

void QuestHelper::Awake() {
  MonoSingleton::Awake();
  if (!IsDuplicate()) engine::ProvideService<QuestReports>(this, *this);
}

void QuestHelper::DoQuest(QuestType type, const ScheduleData& value) { OnQuestReported.Invoke(type, value); }

}  // namespace summit
