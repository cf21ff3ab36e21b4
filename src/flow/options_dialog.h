#pragma once

#include "shell/base_dialog.h"

namespace summit {

// The player's own settings, from the map: animation speed, reduce motion, the left-handed
// layout, the four-colour deck, the volumes and the statistics.
class OptionsDialog : public BaseDialog {
 public:
  static constexpr const char* kPath = "GUI/Dialogs/Options/OptionsDialog";
  OptionsDialog();

 private:
  float rowsHeight_ = 0;
};

}  // namespace summit
