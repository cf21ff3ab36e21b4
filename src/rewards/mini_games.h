#pragma once

#include <span>

#include "shell/base_dialog.h"

namespace engine {
class World;
}

namespace summit {

// Enabled buttons take taps and show in their own colour; disabled ones are greyed.
void SetButtonsInteractable(std::span<engine::Button* const> buttons, bool interactive);

// The dialogs of the mini-games, the inbox, the bonus and the settings, the reward dialog, the
// slot machine's configuration and the inbox's entries.
void RegisterRewards(engine::World& world);

}  // namespace summit
