#include "flow/free_play_ui.h"

#include <fmt/format.h>

#include "data/user_data.h"
#include "engine/ui.h"
#include "engine/wall_clock.h"
#include "shell/utils.h"

namespace summit {

FreePlayUI::FreePlayUI() : engine::Node("FreePlayUI") {
  panel = engine::AddImage(*this, "panel", {520, 84}, engine::Color::Rgb(0x2f6f3e), "ui/panel");
  panel->sprite->cornerRadius = 42;
  auto* icon = engine::AddImage(*panel, "imgTicket", {64, 48}, engine::Color::Rgb(0xffd45c), "ui/icon_play");
  icon->SetLocalPosition({-205, 0, 0});
  txtTicket = engine::AddText(*panel, "txtTicket", "x0", 40, {110, 60}, engine::Color::White(), engine::TextAlign::Left);
  txtTicket->label->bold = true;
  txtTicket->SetLocalPosition({-105, 0, 0});
  txtTimeRemain = engine::AddText(*panel, "txtTimeRemain", "", 36, {260, 60}, engine::Color::Rgb(0xd8f5d0),
                                  engine::TextAlign::Right);
  txtTimeRemain->SetLocalPosition({110, 0, 0});
  panel->SetActive(false);
}

void FreePlayUI::UpdateFreePlay(const BoosterCommodity& booster, CommoditySource commodity) {
  panel->SetActive(commodity != CommoditySource::None);
  engine::SetText(txtTicket, fmt::format("x{}", booster.GetTotal()));
  const int64_t now = NowTicks();
  const int64_t midnight = (now / engine::kTicksPerDay + 1) * engine::kTicksPerDay;
  untilMidnight = static_cast<double>(midnight - now) / engine::kTicksPerSecond;
  timeRemain = static_cast<float>(untilMidnight);
  isRun = true;
  engine::SetText(txtTimeRemain, Utils::FormatTime(untilMidnight));
  // A call a second rather than a frame routine: the window sleeps between the seconds. A hidden
  // panel counts nothing (the dialog counts again from the clock when it shows it), so that a
  // closed dialog does not wake a waiting map every second.
  CancelInvoke("CountDown");
  if (commodity == CommoditySource::None) return;
  InvokeRepeating("CountDown", 1, 1, [this] {
    if (!panel->ActiveInHierarchy()) return CancelInvoke("CountDown");
    untilMidnight -= 1;
    engine::SetText(txtTimeRemain, Utils::FormatTime(untilMidnight));
  });
}

}  // namespace summit
