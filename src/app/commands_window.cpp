/*
 * Adds `screenshot`, which draws the world as it stands, without stepping a frame, and saves it to
 * a file.
 */
#include <spdlog/spdlog.h>

#include "app/driver.h"
#include "art/art.h"
#include "engine/software_renderer.h"
#include "engine/world.h"
#include "shell/log_dialog.h"

namespace app {

bool TakeScreenshot(engine::World& world, const std::string& path) {
  // Refreshed before the drawing, since no frame runs here that could update the log view.
  if (auto* log = summit::DebugLogView::TryInstance()) log->Refresh();
  return engine::SaveScreenshot(world, path, art::Provider());
}

void AddWindowCommands(Driver& driver) {
  driver.AddCommand("screenshot", [&driver](const Driver::Args& a) -> std::string {
    if (a.size() != 2) return "usage: screenshot FILE.png";
    if (!TakeScreenshot(driver.World(), a[1])) return "cannot write the screenshot " + a[1];
    return {};
  });
}

}  // namespace app
