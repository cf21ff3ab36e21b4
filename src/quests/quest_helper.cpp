#include "quests/quest_helper.h"

namespace summit {

void QuestHelper::DoQuest(QuestType type, const ScheduleData& value) { OnQuestReported.Invoke(type, value); }

}  // namespace summit
