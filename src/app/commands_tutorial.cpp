#include <string>

#include "app/driver.h"
#include "engine/world.h"
#include "tutorial/guide_helper.h"

namespace app {

namespace {
// A tap, through the input path, on the control under the full-screen highlight.
std::string TapGuide(Driver& driver, const Driver::Args& a) {
  if (a.size() != 2) return "usage: tap guide";
  summit::GuideHelper* tip = summit::GuideHelper::Shown();
  summit::FullscreenGuide* guide = tip ? tip->fullscreenGuide : nullptr;
  if (!guide || !guide->ActiveSelf()) return "no control is highlighted";
  const engine::Vec3 at = guide->Hole()->WorldPosition();
  driver.World().Tap({at.x, at.y});
  return {};
}
}  // namespace

void AddTutorialCommands(Driver& driver) {
  driver.AddTapTarget("guide", [&driver](const Driver::Args& a) { return TapGuide(driver, a); });
}

}  // namespace app
