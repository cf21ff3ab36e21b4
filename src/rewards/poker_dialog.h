#pragma once

#include <functional>
#include <vector>

#include "config/appear_node_config.h"
#include "shell/base_dialog.h"

namespace summit {

// One card back of the chooser: in use, to choose, or locked until an island is completed.
class PokerItem : public engine::Button {
 public:
  PokerItem();

  engine::Node* imgIcon = nullptr;
  engine::Node* txtName = nullptr;
  engine::Node* panelCheck = nullptr;    // ticked
  engine::Node* panelSellect = nullptr;  // "Choose"
  engine::Node* panelLock = nullptr;     // the locked cover
  engine::Node* panelUse = nullptr;      // "In use"
  PokerModel model;
  bool isOn = false;
  bool isLock = false;
  std::function<void()> callback;  // unticks every item

  void OnParseData(const PokerModel& back, std::function<void()> untickAll);
  void CheckLock();
  void ChangeToggle(bool on);
  void ClickPoker();
};

// The card-back chooser: every back of the catalogue, the chosen one ticked.
class PokerDialog : public BaseDialog {
 public:
  static constexpr const char* kPath = "GUI/Dialogs/Poker/Poker";
  PokerDialog();

  engine::Node* panelPoker = nullptr;
  std::vector<PokerItem*> pokers;

  void OnShow(std::any data) override;
  void ParsePoker();
  void OnHide() override;
};

}  // namespace summit
