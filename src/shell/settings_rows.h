#pragma once

#include <functional>
#include <string>

#include "engine/node.h"

namespace summit {

// Where the statistics dialog is registered (it is built above this layer).
inline constexpr const char* kStatsDialogPath = "GUI/Dialogs/Stats/StatsDialog";

// A settings dialog's way to make a row: a node `height` high, its origin the row's middle.
using AddSettingsRow = std::function<engine::Node*(const std::string& name, float height)>;

// The player's own settings as rows of captioned buttons, `width` wide: the animation speed
// (normal, fast, fastest, the chosen one marked), reduce motion, the left-handed layout and the
// four-colour deck (each turned on and off by its button), with `volumes` the sound and music
// volumes in steps of a tenth, and the statistics. The buttons follow every change however it is
// made (the driver's `set`, another dialog).
void AddPlayerSettingsRows(const AddSettingsRow& addRow, float width, bool volumes);

}  // namespace summit
