/*
 * Writes the quest list and whether the quest screen is up. The two come from separate singletons,
 * so one can be missing without affecting the other. The time is read once per dump, so the quests
 * are all judged against the same moment.
 */
#include <nlohmann/json.hpp>

#include "data/dadidirud_data.h"
#include "data/user_data.h"
#include "engine/wall_clock.h"
#include "engine/world.h"
#include "quests/quest_dialog.h"
#include "shell/game_manager.h"

namespace app {

using nlohmann::ordered_json;

namespace {
ordered_json Quest(summit::QuestInfo& quest, int64_t now) {
  // A quest without a Config is still listed, with default config values.
  const summit::QuestConfig empty;
  const summit::QuestConfig& config = quest.Config ? *quest.Config : empty;
  // The deadline is in seconds and may be fractional: half of kTicksPerSecond left gives 0.5. It
  // turns negative once Ticks has passed.
  return {{"style", static_cast<int>(quest.QuestStyle)},
          {"type", config.QuestType},
          {"need", config.NeedCount},
          {"current", quest.GetCurrentCount()},
          {"complete", quest.IsComplete()},
          {"invalid", quest.IsInvalid(now)},
          {"reward", {{"type", static_cast<int>(config.BoosterType)}, {"count", config.RewardCount}}},
          {"deadline", static_cast<double>(quest.Ticks - now) / engine::kTicksPerSecond}};
}

bool QuestScreenShown(const summit::GameManager& gm) {
  for (auto* dialog : gm.Dialogs()) {
    // A quest dialog that is in the list but inactive does not count.
    if (dynamic_cast<summit::QuestDialog*>(dialog) && dialog->ActiveSelf()) return true;
  }
  return false;
}
}  // namespace

void DumpQuests(engine::World& /*world*/, ordered_json& out) {
  out["quests"] = ordered_json::array();
  auto* data = summit::DadidirudData::TryInstance();
  if (data) {
    const int64_t now = summit::NowTicks();
    for (summit::QuestInfo& quest : data->GetQuestData().quests) out["quests"].push_back(Quest(quest, now));
  }
  auto* gm = summit::GameManager::TryInstance();
  out["questScreen"] = gm && QuestScreenShown(*gm);
}

}  // namespace app
