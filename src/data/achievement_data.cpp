#include "data/achievement_data.h"

#include "core/achievement_type.h"
#include "core/quest_reports.h"
#include "data/dadidirud_data.h"

namespace summit {

// The achievement catalogue and its targets attach here; until they do, no held achievement can
// advance, and a report only saves the record, as every report does. The wild and rocket cards a
// player takes from the store count for quests too, reported from the one place that counts them.
void AchievementData::DoAchievement(AchievementType type, int delta) {
  if (type == AchievementType::UseWild) TheQuests().DoQuest(QuestType::UseWild, delta);
  if (type == AchievementType::UseRocket) TheQuests().DoQuest(QuestType::UseRocket, delta);
  if (auto* data = DadidirudData::TryInstance()) data->SaveDadidirud();
}

}  // namespace summit
