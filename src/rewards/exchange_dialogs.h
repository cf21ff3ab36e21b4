#pragma once

#include <vector>

#include "boosters/booster_buttons.h"
#include "core/schedule_data.h"
#include "shell/base_dialog.h"

namespace summit {

// One booster for diamonds, opened by a booster button whose kind the player holds none of;
// after the purchase the button goes on with the bought unit.
class ExchangeBooster : public BaseDialog {
 public:
  static constexpr const char* kPath = "GUI/Dialogs/Exchange/ExchangeBooster";
  ExchangeBooster();

  engine::Node* txtName = nullptr;
  engine::Node* txtDescription = nullptr;
  engine::Node* txtDiamond = nullptr;
  engine::Node* imgIcon = nullptr;
  long long diamond = 1;  // the price
  ExchangeBoosterData booster;

  void OnShow(std::any data) override;
  void ClickBuy();
  bool IsAvalible() const;  // the diamonds cover the price
};

// One kind of the exchange list.
class ExchangeItem : public engine::Node {
 public:
  ExchangeItem();

  engine::Node* txtOwn = nullptr;
  engine::Node* txtPrice = nullptr;
  engine::Node* imgIcon = nullptr;
  engine::Button* btBuy = nullptr;
  long long diamond = 1;
  BoosterType type = BoosterType::None;

  void ParseExchange(BoosterType boosterType);
  void ClickBuy();
  bool IsAvalible() const;
};

// Every booster usable at the level being played (or last joined), one for a diamond each; opened
// from the diamond counter with that level's key.
class ExchangeDialog : public BaseDialog {
 public:
  static constexpr const char* kPath = "GUI/Dialogs/Exchange/ExchangeDialog";
  ExchangeDialog();

  engine::Node* panelExchange = nullptr;
  std::vector<ExchangeItem*> items;

  void OnShow(std::any data) override;
  void ShowExchange();
  void OnHide() override;

 private:
  ScheduleData key_ = ScheduleData::Empty();
};

// What was just bought from the exchange list.
class ExchangeReceive : public BaseDialog {
 public:
  static constexpr const char* kPath = "GUI/Dialogs/Exchange/ExchangeReceive";
  ExchangeReceive();

  engine::Node* txtName = nullptr;
  engine::Node* imgIcon = nullptr;
  BoosterType type = BoosterType::None;

  void OnShow(std::any data) override;
  void ClickBuy();
};

}  // namespace summit
