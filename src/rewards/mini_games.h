#pragma once

#include <span>

#include "shell/base_dialog.h"

namespace engine {
class World;
}

namespace summit {

// The map's way to the wheel and the slot machine until the bonus dialog offers them.
class MiniGameChooser : public BaseDialog {
 public:
  static constexpr const char* kPath = "Games/MiniGame/Chooser";
  MiniGameChooser();
  void ClickWheel();
  void ClickSlots();
};

// Enabled buttons take taps and show in their own colour; disabled ones are greyed.
void SetButtonsInteractable(std::span<engine::Button* const> buttons, bool interactive);

// The dialogs of the mini-games and the reward dialog, and the slot machine's configuration.
void RegisterRewards(engine::World& world);

}  // namespace summit
