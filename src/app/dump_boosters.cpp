/*
 * Writes one boosters object with the bar, the active and picked boosters, the inventory, the
 * store and the back. Bar and Store accept a null scene and then return their empty form, while
 * the picks, inventory and back are read from the local record only once the data is loaded. The
 * object therefore has the same top-level keys whatever is missing.
 */
#include <nlohmann/json.hpp>

#include "boosters/booster_buttons.h"
#include "boosters/booster_manager.h"
#include "data/dadidirud_data.h"
#include "engine/world.h"
#include "flow/game_scene.h"

namespace app {

using nlohmann::ordered_json;

namespace {
int Kind(summit::BoosterType type) { return static_cast<int>(type); }

ordered_json Bar(const summit::GameScene* scene) {
  ordered_json out = ordered_json::array();
  if (!scene) return out;
  for (const summit::IBoosterUI* item : scene->BoosterItems) {
    out.push_back({{"type", Kind(item->boosterType)}, {"count", item->Count()}, {"selected", item->isSelect}});
  }
  return out;
}

ordered_json Store(const summit::GameScene* scene) {
  // Both entries start as not shown with count 0, so they are present without a scene or a
  // matching store item.
  ordered_json out = {{"wild", {{"shown", false}, {"count", 0}}}, {"rocket", {{"shown", false}, {"count", 0}}}};
  if (!scene) return out;
  for (const summit::IBoosterStoreUI* item : scene->StoreItems) {
    // Whatever is not a Rocket goes under wild, and a later item with the same key replaces the
    // earlier one.
    const char* key = item->boosterType == summit::BoosterType::Rocket ? "rocket" : "wild";
    out[key] = {{"shown", item->ActiveInHierarchy()}, {"count", item->Count()}};
  }
  return out;
}

ordered_json Active() {
  ordered_json out = ordered_json::array();
  if (const auto* manager = summit::BoosterManager::TryInstance()) {
    for (const summit::BaseBooster* booster : manager->boosters) out.push_back(Kind(booster->boosterType));
  }
  return out;
}
}  // namespace

void DumpBoosters(engine::World&, ordered_json& out) {
  const summit::GameScene* scene = summit::GameScene::TryInstance();
  auto* data = summit::DadidirudData::TryInstance();
  ordered_json picked = ordered_json::array();
  ordered_json inventory = ordered_json::object();
  int back = 1;
  if (data && data->IsLoaded()) {
    const summit::DadidirudLocalData& record = data->GetDadidirudLocalData();
    for (summit::BoosterType type : record.PackData.boosters) picked.push_back(Kind(type));
    for (const summit::BoosterCommodity& held : record.PackData.commoditys) {
      // JSON object keys are strings, so type number 3 with a total of 2 becomes "3": 2. Totals of
      // 0 or less are left out.
      if (held.GetTotal() > 0) inventory[std::to_string(Kind(held.boosterType))] = held.GetTotal();
    }
    back = record.Poker.poker;
  }
  out["boosters"] = {{"bar", Bar(scene)}, {"active", Active()}, {"picked", picked},
                     {"inventory", inventory}, {"store", Store(scene)}, {"back", back}};
}

}  // namespace app
