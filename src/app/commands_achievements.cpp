#include <string>

#include "achievements/achievement_dialog.h"
#include "app/driver.h"
#include "shell/game_manager.h"

namespace app {

namespace {
// The achievement screen when it is the front dialog, as `press` finds what a player could press.
summit::AchievementDialog* FrontAchievementScreen() {
  auto* gm = summit::GameManager::TryInstance();
  if (!gm || gm->ShownMessageBox()) return nullptr;
  auto* dialog = dynamic_cast<summit::AchievementDialog*>(gm->FrontDialog());
  return dialog && dialog->ActiveSelf() ? dialog : nullptr;
}

// Scrolls tile N into view, as a player would, and taps it.
std::string PressTile(const Driver::Args& a) {
  int index = 0;
  if (a.size() != 3 || !ParseInt(a[2], index)) return "usage: press tile N";
  summit::AchievementDialog* screen = FrontAchievementScreen();
  if (!screen) return "the achievement screen is not shown";
  const auto& tiles = screen->achievenments;
  if (index < 0 || static_cast<size_t>(index) >= tiles.size()) {
    return "no tile " + a[2] + " on the achievement screen (" + std::to_string(tiles.size()) + " shown)";
  }
  screen->ScrollTo(static_cast<size_t>(index));
  summit::AchievenmentItem* tile = tiles[static_cast<size_t>(index)];
  if (!tile->IsPressable()) return "tile " + a[2] + " cannot be pressed";
  tile->Click();
  return {};
}
}  // namespace

void AddAchievementCommands(Driver& driver) { driver.AddPressTarget("tile", PressTile); }

}  // namespace app
