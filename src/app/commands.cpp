#include "app/driver.h"

namespace app {

void AddBoardCommands(Driver& driver);
void AddWindowCommands(Driver& driver);

// Each subsystem that adds driver commands declares its Add...Commands here and defines it in its
// own commands_<subsystem>.cpp.
void AddSubsystemCommands(Driver& driver) {
  AddBoardCommands(driver);
  AddWindowCommands(driver);
}

}  // namespace app
