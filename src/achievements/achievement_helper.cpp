/*
 * Connects the achievement targets to the stored progress. At start-up it hands the catalogue's
 * configurations to AchievementData and reports the islands already on the map; after a won level
 * it reports the win and its island. The targets and the catalogue are built on first use and then
 * kept in the helper. Both reporting paths share PutIslandAchievements, which leaves saving to its
 * caller.
 */
#include "achievements/achievement_helper.h"

#include <spdlog/spdlog.h>

#include "achievements/achievement_targets.h"
#include "data/dadidirud_data.h"
#include "data/map_data.h"

namespace summit {

namespace {
constexpr int kLevelsPerIsland = 20;
}  // namespace

void AchievementHelper::Awake() {
  MonoSingleton::Awake();
  if (!IsDuplicate()) engine::ProvideService<AchievementTargets>(this, *this);
}

// A null result is stored as well, so a type without a target is looked up once and then answered
// from the map.
const IAchievementTarget* AchievementHelper::GetTarget(AchievementType type) {
  if (auto it = targets_.find(type); it != targets_.end()) return it->second.get();
  static const bool registered = (RegisterAchievementTargets(), true);
  (void)registered;
  return (targets_[type] = AchievementTargetClasses::GetStringType(type)).get();
}

const AchievementConfigGroup& AchievementHelper::Catalogue() {
  if (!catalogue_) {
    const auto text = GetWorld()->GetResources().LoadText(AchievementConfigGroup::kPath);
    if (!text) spdlog::error("ACHIEVEMENT CONFIGS: {} not found; only the islands' achievements", AchievementConfigGroup::kPath);
    // A missing file is kept as an empty group, so the error is logged once and the load is not
    // tried again.
    catalogue_ = text ? AchievementConfigGroup::Parse(*text) : AchievementConfigGroup{};
  }
  return *catalogue_;
}

void AchievementHelper::OpenApp() {
  AchievementData* achievements = AchievementData::Instance();
  const MapData* map = MapData::Instance();
  if (!achievements || !map) return;
  achievements->PutConfig(Catalogue().GetConfigs());
  for (const WorldData& island : map->worlds) PutIslandAchievements(*achievements, island.world);
  OnUnseenChanged.Invoke();
}

void PutIslandAchievements(AchievementData& achievements, int island) {
  achievements.PutAchievement(AchievementType::CollectedAllStarsInChapter, island);
  const MapData* map = MapData::Instance();
  // Level numbers run on across the islands: the last level of island 3 is 3 * 20 = 60.
  if (map && map->HasLevelData(ScheduleData(island, 0, island * kLevelsPerIsland))) {
    achievements.PutAchievement(AchievementType::CompeletedChapter, island);
  }
}

void ReportLevelWin(const ScheduleData& level) {
  AchievementData* achievements = AchievementData::Instance();
  if (!achievements) return;
  achievements->PutAchievement(AchievementType::Win, 1);
  PutIslandAchievements(*achievements, level.world);
  // One save here covers both the win and the island reports.
  if (auto* data = DadidirudData::TryInstance()) data->SaveDadidirud();
}

}  // namespace summit
