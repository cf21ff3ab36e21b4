#include "app/driver.h"

namespace app {

void AddWindowCommands(Driver& driver);

// Each subsystem that adds driver commands declares its Add...Commands here and defines it in its
// own commands_<subsystem>.cpp.
void AddSubsystemCommands(Driver& driver) { AddWindowCommands(driver); }

}  // namespace app
