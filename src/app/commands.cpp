#include "app/driver.h"

namespace app {

// Each subsystem that adds driver commands declares its Add...Commands here and defines it in its
// own commands_<subsystem>.cpp.
void AddAchievementCommands(Driver& driver);
void AddBoardCommands(Driver& driver);
void AddComfortCommands(Driver& driver);
void AddBoosterCommands(Driver& driver);
void AddFlowCommands(Driver& driver);
void AddQuestCommands(Driver& driver);
void AddRewardCommands(Driver& driver);
void AddTutorialCommands(Driver& driver);
void AddServiceCommands(Driver& driver);
void AddWindowCommands(Driver& driver);

void AddSubsystemCommands(Driver& driver) {
  AddAchievementCommands(driver);
  AddBoardCommands(driver);
  AddComfortCommands(driver);
  AddBoosterCommands(driver);
  AddFlowCommands(driver);
  AddQuestCommands(driver);
  AddRewardCommands(driver);
  AddTutorialCommands(driver);
  AddServiceCommands(driver);
  AddWindowCommands(driver);
}

}  // namespace app
