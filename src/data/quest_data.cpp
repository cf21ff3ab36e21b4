#include "data/quest_data.h"

#include "data/dadidirud_data.h"
#include "engine/wall_clock.h"

namespace summit {

int QuestInfo::GetCurrentCount() {
  if (Config && CurrentCount > Config->NeedCount) CurrentCount = Config->NeedCount;
  return CurrentCount;
}

bool QuestInfo::IsInvalid(int64_t now) {
  if (!Config) return true;
  if (IsComplete()) return false;
  const int64_t remaining = Ticks - now;
  return remaining > engine::kTicksPerDay || remaining <= 0;
}

QuestData* QuestData::Get() {
  auto* data = DadidirudData::Instance();
  return data ? &data->GetQuestData() : nullptr;
}

void QuestData::RestbyNewDay(int64_t now) {
  QuestOpen = false;
  QuestCount = 0;
  QuestBonusCount = 0;
  for (auto& quest : quests) {
    if (quest.IsInvalid(now)) continue;
    if (quest.QuestStyle == QuestStyle::Daily) ++QuestCount;
    if (quest.QuestStyle == QuestStyle::Bouns) ++QuestBonusCount;
  }
}

}  // namespace summit
