#pragma once

#include <any>
#include <functional>
#include <string>

#include "shell/base_dialog.h"
#include "tutorial/common_guide.h"
#include "tutorial/fullscreen_guide.h"

namespace summit {

// A one-time tip on a control: the bubble beside it and the full-screen highlight on it. The tap
// on the highlighted control closes the tip and then does what the control does.
class GuideHelper : public BaseDialog {
 public:
  static constexpr const char* kPath = "GUI/Dialogs/Guide/GuideHelper";
  GuideHelper();
  CommonGuide* common = nullptr;
  FullscreenGuide* fullscreenGuide = nullptr;

  void OnShow(std::any data) override;  // keeps the data; the tip comes with CreateTips
  void OnHide() override;
  void CreateTips(engine::Node* target, const std::string& des, const std::string& full, std::function<void()> then);

  // Gives the tip unless `given` says it was: opens the dialog with it, then sets `given` and
  // saves the record. False (and `given` left alone) when it was given or the dialog cannot open.
  // The tip being shown, the latest one first; null when none is.
  static GuideHelper* Shown();

  static bool GiveOnce(bool& given, engine::Node& target, const std::string& text, std::function<void()> then);

 private:
  void PlaceBubble();
};

}  // namespace summit
