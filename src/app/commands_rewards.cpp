#include <string>

#include "app/driver.h"

namespace app {

void AddRewardCommands(Driver& driver) {
  // `press card N` presses card N of the lucky game under the rule of every press: the card must
  // be on the front dialog and pressable.
  driver.AddPressTarget("card", [&driver](const Driver::Args& a) -> std::string {
    int card = 0;
    if (a.size() != 3 || !ParseInt(a[2], card) || card < 0) return "usage: press card N";
    if (!driver.Execute("press card-" + std::to_string(card)).empty()) return "card " + a[2] + " of the lucky game cannot be pressed";
    return {};
  });
}

}  // namespace app
