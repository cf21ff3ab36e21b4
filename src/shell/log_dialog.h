#pragma once

#include <any>
#include <string>

#include "engine/widgets.h"
#include "shell/base_dialog.h"
#include "shell/mono_singleton.h"

namespace summit {

// Shows the debug log of LogManager in a scrolling field that grows with the text.
class LogDialog : public BaseDialog {
 public:
  static constexpr const char* kPath = "GUI/Dialogs/Log/LogDialog";
  static constexpr size_t kShownLines = 300;  // the newest lines; older ones are summed up
  LogDialog();
  engine::Node* txtLog = nullptr;
  engine::ScrollView* scroll = nullptr;

  void OnShow(std::any data) override;
  void OnCickClear();

 private:
  void ShowText(const std::string& log);
};

// The on-screen debug log of GameManager: while `isLog` is on, a "Clear" button at the top left
// corner and, from 6% of the screen height down, `logMessage` in red. Sizes follow the screen's
// pixels. The window refreshes it after every frame it steps, and screenshots before drawing.
class DebugLogView : public MonoSingleton<DebugLogView> {
 public:
  static constexpr bool kRunLong = true;
  DebugLogView();
  void Refresh();

 private:
  engine::Canvas* canvas_ = nullptr;
  engine::Button* clear_ = nullptr;
  engine::Node* text_ = nullptr;
  std::string shown_;
  int screenW_ = 0, screenH_ = 0;
};

}  // namespace summit
