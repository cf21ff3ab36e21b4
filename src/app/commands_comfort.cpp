#include <string>

#include "app/driver.h"
#include "shell/player_settings.h"

namespace app {

void AddComfortCommands(Driver& driver) {
  driver.AddCommand("set", [](const Driver::Args& a) -> std::string {
    if (a.size() != 3) return "usage: set NAME VALUE";
    return summit::PlayerSettings::Instance()->Set(a[1], a[2]);
  });
}

}  // namespace app
