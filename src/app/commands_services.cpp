#include <string>

#include "app/driver.h"

namespace app {

void AddServiceCommands(Driver& driver) {
  // `press claim N` presses the button of inbox entry N (from 0) under the rule of every press:
  // the entry must be on the front dialog and its button pressable.
  driver.AddPressTarget("claim", [&driver](const Driver::Args& a) -> std::string {
    int entry = 0;
    if (a.size() != 3 || !ParseInt(a[2], entry) || entry < 0) return "usage: press claim N";
    if (!driver.Execute("press claim-" + std::to_string(entry)).empty()) return "entry " + a[2] + " of the inbox cannot be claimed";
    return {};
  });
}

}  // namespace app
