#include <spdlog/spdlog.h>

#include "app/driver.h"
#include "art/art.h"
#include "engine/software_renderer.h"
#include "engine/world.h"

namespace app {

void AddWindowCommands(Driver& driver) {
  driver.AddCommand("screenshot", [&driver](const Driver::Args& a) -> std::string {
    if (a.size() != 2) return "usage: screenshot FILE.png";
    if (!engine::SaveScreenshot(driver.World(), a[1], art::Provider())) return "cannot write the screenshot " + a[1];
    return {};
  });
}

}  // namespace app
