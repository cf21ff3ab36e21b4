#pragma once

#include "shell/base_dialog.h"

namespace summit {

// Asks the player to rate the game: rating marks the user record as rated and opens the store
// page; later only closes.
class RateDialog : public BaseDialog {
 public:
  static constexpr const char* kPath = "GUI/Dialogs/Rate/RateDialog";
  RateDialog();
  void ClickRate();
  void ClickLate();

  engine::Button* btRate = nullptr;
  engine::Button* btLate = nullptr;
};

}  // namespace summit
