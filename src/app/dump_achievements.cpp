/*
 * Adds the achievements, in the order ScreenOrder gives them, and the user's avatar to the dump.
 * Both keys are written before the data singleton is looked up, so a dump without it still holds
 * an empty array and a null.
 */
#include <nlohmann/json.hpp>

#include "achievements/achievement_dialog.h"
#include "data/dadidirud_data.h"

namespace app {

using nlohmann::ordered_json;

namespace {
ordered_json Achievement(const summit::AchievementInfo& info) {
  // Stands in when info.config is null, so type, need and avatar then come from a default config.
  const summit::AchievementConfig none;
  const summit::AchievementConfig& config = info.config ? *info.config : none;
  return {{"identifier", info.identifier},
          {"type", static_cast<int>(config.achievementType)},
          {"current", info.CurrentCount},
          {"need", config.NeedCount},
          {"complete", info.IsComplete()},
          {"active", info.IsActive()},
          {"avatar", config.AvaterFileName}};
}
}  // namespace

void DumpAchievements(engine::World& /*world*/, ordered_json& out) {
  out["achievements"] = ordered_json::array();
  out["avatar"] = nullptr;
  auto* data = summit::DadidirudData::TryInstance();
  if (!data) return;
  for (const summit::AchievementInfo* info : summit::ScreenOrder(data->GetDadidirudLocalData().AchievementData)) {
    out["achievements"].push_back(Achievement(*info));
  }
  out["avatar"] = data->GetUser().avatar;
}

}  // namespace app
