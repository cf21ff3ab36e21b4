/*
 * Translates the use of a booster into achievement progress, with one entry point for level
 * boosters and one for store cards; both do nothing when there is no achievement data.
 */
#include "boosters/booster_reports.h"

#include "core/achievement_type.h"
#include "data/achievement_data.h"

namespace summit {

void ReportBoosterUse(BoosterType type) {
  AchievementData* achievements = AchievementData::Instance();
  if (!achievements) return;
  // No return here: a SnakeEliminate adds 1 to UseSnake and 1 to UseBooster.
  if (type == BoosterType::SnakeEliminate) achievements->DoAchievement(AchievementType::UseSnake, 1);
  achievements->DoAchievement(AchievementType::UseBooster, 1);
}

void ReportStoreBoosterUse(BoosterType type) {
  AchievementData* achievements = AchievementData::Instance();
  if (!achievements) return;
  if (type == BoosterType::Wild) achievements->DoAchievement(AchievementType::UseWild, 1);
  if (type == BoosterType::Rocket) achievements->DoAchievement(AchievementType::UseRocket, 1);
}

}  // namespace summit
