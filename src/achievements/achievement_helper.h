#pragma once

#include <map>
#include <memory>
#include <optional>

#include "achievements/achievement_config.h"
#include "core/event.h"
#include "data/achievement_data.h"
#include "shell/mono_singleton.h"

namespace summit {

// The achievements' entry point: the catalogue kept for the run, the target of every type (which
// it provides to the stored progress), the alignment at start-up and what a won level reports.
class AchievementHelper : public MonoSingleton<AchievementHelper>, public AchievementTargets {
 public:
  static constexpr bool kRunLong = true;
  AchievementHelper() : MonoSingleton("AchievementHelper") {}

  // The type's target, made on first use; null for a type without one.
  const IAchievementTarget* GetTarget(AchievementType type) override;
  void OnProgress() override { OnUnseenChanged.Invoke(); }
  // Raised when the count of complete achievements not yet looked at may have changed.
  Event<> OnUnseenChanged;
  const AchievementConfigGroup& Catalogue();

  // Start-up: the stored progress aligned with the catalogue, then the islands played before
  // their achievements could count brought up to date. The start-up saves afterwards.
  void OpenApp();

 private:
  void Awake() override;
  std::optional<AchievementConfigGroup> catalogue_;
  std::map<AchievementType, std::unique_ptr<IAchievementTarget>> targets_;
};

// Reports an island's stars and, once its last level has a result, the island itself, without
// saving: each completes its achievement as soon as that holds.
void PutIslandAchievements(AchievementData& achievements, int island);
// What a won level reports: the win, its island's stars and, at the first win of the island's
// last level, the island. Saved once.
void ReportLevelWin(const ScheduleData& level);

}  // namespace summit
