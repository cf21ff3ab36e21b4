#include "data/achievement_data.h"

#include "core/achievement_type.h"
#include "data/dadidirud_data.h"

namespace summit {

// The achievement catalogue and its targets attach here; until they do, no held achievement can
// advance, and a report only saves the record, as every report does.
void AchievementData::DoAchievement(AchievementType /*type*/, int /*delta*/) {
  if (auto* data = DadidirudData::TryInstance()) data->SaveDadidirud();
}

}  // namespace summit
