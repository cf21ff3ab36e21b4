#include "quests/quest_helper.h"

namespace summit {

void QuestHelper::DoQuest(QuestType, const ScheduleData&) {}

}  // namespace summit
