/*
 * Adds the taps on a level button of the island map and on an island of the world chooser. Both
 * find the item by its number in the current base scene and tap where its `bg` node stands.
 */
#include <string>

#include "app/driver.h"
#include "engine/world.h"
#include "flow/island.h"
#include "flow/map_scenes.h"
#include "flow/world_item.h"
#include "shell/game_manager.h"

namespace app {

namespace {
// Null when there is no manager yet or the base scene is of another type, so a tap meant for one
// map fails with an error text on the other.
template <class Scene>
Scene* CurrentScene() {
  auto* gm = summit::GameManager::TryInstance();
  return gm ? dynamic_cast<Scene*>(gm->GetBaseScene()) : nullptr;
}

void TapNode(Driver& driver, const engine::Node& node) {
  const engine::Vec3 at = node.WorldPosition();
  driver.World().Tap({at.x, at.y});
}

std::string TapLevel(Driver& driver, const Driver::Args& a) {
  int level = 0;
  if (a.size() != 3 || !ParseInt(a[2], level)) return "usage: tap level N";
  auto* home = CurrentScene<summit::HomeScene>();
  // The island is tested too, as the home scene can be current while its island is null.
  summit::LevelItem* item = home && home->island ? home->island->FindLevel(level) : nullptr;
  if (!item) return "no level button " + a[2] + " on the island map";
  TapNode(driver, *item->bg);
  return {};
}

std::string TapWorld(Driver& driver, const Driver::Args& a) {
  int world = 0;
  if (a.size() != 3 || !ParseInt(a[2], world)) return "usage: tap world W";
  auto* chooser = CurrentScene<summit::IsLandScene>();
  summit::WorldItem* item = chooser ? chooser->FindWorld(world) : nullptr;
  if (!item) return "no island " + a[2] + " on the world chooser";
  TapNode(driver, *item->bg);
  return {};
}
}  // namespace

void AddFlowCommands(Driver& driver) {
  driver.AddTapTarget("level", [&driver](const Driver::Args& a) { return TapLevel(driver, a); });
  driver.AddTapTarget("world", [&driver](const Driver::Args& a) { return TapWorld(driver, a); });
}

}  // namespace app
