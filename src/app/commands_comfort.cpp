/*
 * Adds `key`, which sends a named key to the keyboard play, and `set`, which changes a player
 * setting.
 */
#include <string>

#include "app/driver.h"
#include "flow/keyboard_play.h"
#include "shell/player_settings.h"

namespace app {

void AddComfortCommands(Driver& driver) {
  driver.AddCommand("key", [](const Driver::Args& a) -> std::string {
    const auto key = a.size() == 2 ? summit::ParseKey(a[1]) : std::nullopt;
    if (!key) return "usage: key left|right|up|down|return|space|tab|escape|h|u";
    summit::KeyboardPlay::Instance()->Press(*key);
    return {};
  });
  driver.AddCommand("set", [](const Driver::Args& a) -> std::string {
    if (a.size() != 3) return "usage: set NAME VALUE";
    // The text from Set becomes the command's result, so anything but an empty text ends the
    // script.
    return summit::PlayerSettings::Instance()->Set(a[1], a[2]);
  });
}

}  // namespace app
