/*
 * Writes what the level and map flow shows: the result and level-detail dialogs, the level
 * buttons, the chooser's worlds and the marker. DumpFlow sets empty values first and then fills in
 * what the game manager has open, so a reader finds the same top-level keys even without a
 * manager. Dialogs are found by type in the manager's list, and scenes by casting its base scene.
 * The marker does not depend on the manager and is read before that check.
 */
#include <nlohmann/json.hpp>

#include "data/map_data.h"
#include "engine/world.h"
#include "flow/island.h"
#include "flow/level_complete_dialog.h"
#include "flow/level_detail_dialog.h"
#include "flow/marker.h"
#include "flow/map_scenes.h"
#include "flow/world_item.h"
#include "shell/character_utility.h"
#include "shell/game_manager.h"
#include "shell/utils.h"

namespace app {

using nlohmann::ordered_json;

namespace {
// Searches from the back of the list, so of two shown dialogs of type T the later one is returned.
// Inactive ones are skipped, and null means none is shown.
template <class T>
T* ShownDialog(const summit::GameManager& gm) {
  for (auto it = gm.Dialogs().rbegin(); it != gm.Dialogs().rend(); ++it) {
    if (auto* dialog = dynamic_cast<T*>(*it); dialog && dialog->ActiveSelf()) return dialog;
  }
  return nullptr;
}

// Readers can tell the three values apart only by position, so their order must stay fixed.
ordered_json Stars(const summit::LevelMapData& record) {
  return ordered_json::array({record.StarComplete, record.StarTime, record.StarSteaks});
}

ordered_json Result(const summit::LevelCompleteDialog& dialog) {
  const summit::LevelMapData& record = dialog.levelPlayerData;
  // A loss forces starCount to 0, while stars still lists the record's own values.
  return {{"level", record.ScheduleData.level},
          {"win", dialog.IsWin()},
          {"stars", Stars(record)},
          {"starCount", dialog.IsWin() ? record.Star() : 0},
          {"comboBonus", dialog.ComboBonus()},
          {"levelBonus", dialog.LevelBonus()},
          {"total", dialog.Total()},
          {"firstWin", dialog.WasFirstWin()},
          {"next", dialog.btNext->ActiveSelf()}};
}

// Dereferences levelDetail, so the caller must check it first, as DumpFlow does.
ordered_json Detail(const summit::LevelDetailDialog& dialog) {
  const auto& detail = *dialog.levelDetail;
  const summit::BoosterType ticket = dialog.CostTicket();
  const summit::MapData* map = summit::MapData::Instance();
  // A missing map and a level without a record both lead to a starCount of 0.
  const summit::LevelMapData* record = map ? map->GetLevelPlayerData(detail.scheduleData) : nullptr;
  // The cost is the label's text, while costCoins comes from the level's data. Both arms of the
  // ticket choice are wrapped in ordered_json to give the conditional one type.
  return {{"level", detail.scheduleData.level},
          {"cost", dialog.txtCostLabel->label->text},
          {"costCoins", detail.levelInfoData.LevelTicketCoins},
          {"ticket", ticket == summit::BoosterType::None ? ordered_json(nullptr)
                                                         : ordered_json(summit::EnumUtility::GetName(ticket))},
          {"starCount", record ? record->Star() : 0}};
}

ordered_json LevelButtons(engine::World& world, const summit::IsLand& island) {
  ordered_json out = ordered_json::array();
  for (const summit::LevelItem* item : island.levels) {
    // The record is optional: its mere presence is reported as won, and without it stars is 0.
    const auto& record = item->levelPlayerData;
    out.push_back({{"level", item->level},
                   {"locked", item->isLock},
                   {"won", record.has_value()},
                   {"stars", record ? record->Star() : 0},
                   {"chest", item->panelChest->ActiveSelf()},
                   {"pulsing", world.Tweens().IsTweening(item->bg)}});
  }
  return out;
}

ordered_json WorldItems(const summit::IsLandScene& chooser) {
  ordered_json out = ordered_json::array();
  for (const summit::WorldItem* item : chooser.items) {
    // Here stars is the label's text, unlike the count in a level button's entry.
    out.push_back({{"world", item->world},
                   {"unlocked", item->isUnlock},
                   {"complete", item->isComplete},
                   {"stars", item->txtTotalStar->label->text}});
  }
  return out;
}

// Returns null without a CharacterUtility. Otherwise the target's dynamic type decides whether
// level or world is filled; a null target or one of another type leaves both null.
ordered_json Marker() {
  if (!summit::CharacterUtility::TryInstance()) return nullptr;
  ordered_json out = {{"level", nullptr}, {"world", nullptr}, {"jumping", summit::Marker::IsJumping()}};
  engine::Node* target = summit::Marker::Target();
  if (auto* item = dynamic_cast<summit::LevelItem*>(target)) out["level"] = item->level;
  if (auto* item = dynamic_cast<summit::WorldItem*>(target)) out["world"] = item->world;
  return out;
}
}  // namespace

void DumpFlow(engine::World& world, ordered_json& out) {
  out["result"] = nullptr;
  out["levelDetail"] = nullptr;
  out["levels"] = ordered_json::array();
  out["worlds"] = ordered_json::array();
  out["marker"] = Marker();
  auto* gm = summit::GameManager::TryInstance();
  if (!gm) return;
  // Being shown is not enough: the dialog must also have a result, or the key stays null.
  if (auto* result = ShownDialog<summit::LevelCompleteDialog>(*gm); result && result->HasResult()) out["result"] = Result(*result);
  if (auto* detail = ShownDialog<summit::LevelDetailDialog>(*gm); detail && detail->levelDetail) out["levelDetail"] = Detail(*detail);
  // The home scene can be up with a null island, and then levels stays an empty array.
  if (auto* home = dynamic_cast<summit::HomeScene*>(gm->GetBaseScene()); home && home->island) {
    out["levels"] = LevelButtons(world, *home->island);
  }
  if (auto* chooser = dynamic_cast<summit::IsLandScene*>(gm->GetBaseScene())) out["worlds"] = WorldItems(*chooser);
}

}  // namespace app
