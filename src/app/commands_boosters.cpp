/*
 * Adds the `press` forms for buttons whose names hold a space, such as "buy 3". `press NAME` takes
 * a single word and could not name them, so these handlers join the word and the number and pass
 * the result to Driver::Press.
 */
#include <string>

#include "app/driver.h"
#include "core/booster_type.h"
#include "data/pack_data.h"
#include "shell/utils.h"

namespace app {

namespace {
// `press WORD T`: the button named "WORD <kind number>"; the kind by number or member name.
Driver::Handler PressKind(Driver& driver, const std::string& word) {
  return [&driver, word](const Driver::Args& a) -> std::string {
    // Reading a[2] before the count is checked relies on `press` calling a target only with three
    // words or more.
    const auto type = summit::EnumUtility::GetEnumType(a[2], summit::BoosterType::None);
    if (a.size() != 3 || type == summit::BoosterType::None) return "usage: press " + word + " T (a booster kind)";
    return driver.Press(word + " " + std::to_string(static_cast<int>(type)));
  };
}

std::string PressCardBack(Driver& driver, const Driver::Args& a) {
  int id = 0;
  if (a.size() != 3 || !ParseInt(a[2], id)) return "usage: press card-back N";
  // Rebuilt from the parsed number, so "07" still finds "card-back 7".
  return driver.Press("card-back " + std::to_string(id));
}
}  // namespace

void AddBoosterCommands(Driver& driver) {
  driver.AddPressTarget("booster", PressKind(driver, "booster"));
  driver.AddPressTarget("pick", PressKind(driver, "pick"));
  driver.AddPressTarget("buy", PressKind(driver, "buy"));
  driver.AddPressTarget("card-back", [&driver](const Driver::Args& a) { return PressCardBack(driver, a); });
}

}  // namespace app
