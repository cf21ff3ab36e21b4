#pragma once

#include <any>
#include <vector>

#include "core/booster_type.h"
#include "core/schedule_data.h"

namespace summit {

// The few answers the card table needs from the player's save record, in one place. Each is named
// after the record's own operation and answers what that operation answers.
namespace BoardData {

// Whether `type` is among the boosters picked for the next level start.
bool ContainsBooster(BoosterType type);
// Whether the booster bar is shown: the player's best level lies above level 0.
bool IsShowCommomBooster();
// Whether the map holds a result for this level.
bool HasLevelData(const ScheduleData& key);
// Whether the first lesson has been neither finished nor skipped yet.
bool IsFirstPlay();
// The first lesson is behind the player: the flag is cleared and `reward` coins paid, in one save.
// Only while the flag is still set, so the lesson's reward is paid once; false when it was clear.
bool FinishFirstPlay(long long reward = 0);
// The card back the player has chosen.
int UserPoker();
// The result of a level as the result dialog receives it.
std::any NewLevelMapData(bool starComplete, bool starTime, bool starSteaks, const ScheduleData& schedule);

}  // namespace BoardData

}  // namespace summit
