#include "app/driver.h"

namespace app {

// Each subsystem that adds driver commands declares its Add...Commands here and defines it in its
// own commands_<subsystem>.cpp.
void AddBoardCommands(Driver& driver);
void AddComfortCommands(Driver& driver);
void AddFlowCommands(Driver& driver);
void AddQuestCommands(Driver& driver);
void AddRewardCommands(Driver& driver);
void AddTutorialCommands(Driver& driver);
void AddWindowCommands(Driver& driver);

void AddSubsystemCommands(Driver& driver) {
  AddBoardCommands(driver);
  AddComfortCommands(driver);
  AddFlowCommands(driver);
  AddQuestCommands(driver);
  AddRewardCommands(driver);
  AddTutorialCommands(driver);
  AddWindowCommands(driver);
}

}  // namespace app
