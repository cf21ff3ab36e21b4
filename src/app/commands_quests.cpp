/*
 * Adds `press collect N`, which clicks the button of a quest on the quest screen. N counts from 0
 * in the list the screen shows at that moment, so the same number can mean another quest once the
 * list changes.
 */
#include <string>

#include "app/driver.h"
#include "quests/quest_dialog.h"
#include "shell/game_manager.h"

namespace app {

namespace {
// The quest screen when it is the front dialog, as `press` finds what a player could press.
summit::QuestDialog* FrontQuestScreen() {
  auto* gm = summit::GameManager::TryInstance();
  // A message box takes presses before any dialog, as in Driver::Press, so the quests behind it
  // are out of reach.
  if (!gm || gm->ShownMessageBox()) return nullptr;
  auto* dialog = dynamic_cast<summit::QuestDialog*>(gm->FrontDialog());
  return dialog && dialog->ActiveSelf() ? dialog : nullptr;
}

std::string PressCollect(const Driver::Args& a) {
  int index = 0;
  if (a.size() != 3 || !ParseInt(a[2], index)) return "usage: press collect N";
  summit::QuestDialog* screen = FrontQuestScreen();
  if (!screen) return "the quest screen is not shown";
  const auto shown = screen->ShownQuests();
  // With three quests shown, 0 to 2 are accepted and 3 is refused.
  if (index < 0 || static_cast<size_t>(index) >= shown.size()) {
    return "no quest " + a[2] + " on the quest screen (" + std::to_string(shown.size()) + " shown)";
  }
  engine::Button* button = shown[static_cast<size_t>(index)]->Button;
  if (!button->IsPressable()) return "the button of quest " + a[2] + " cannot be pressed";
  button->Click();
  return {};
}
}  // namespace

void AddQuestCommands(Driver& driver) { driver.AddPressTarget("collect", PressCollect); }

}  // namespace app
