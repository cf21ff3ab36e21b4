#pragma once

#include <any>

#include "shell/base_dialog.h"

namespace summit {

// The free coins that gather over time: the amount waiting, its limit and the collect button,
// which shows the time left until it can be pressed. Refreshed every second while shown.
class BonusFreeCoin : public engine::Node {
 public:
  BonusFreeCoin();
  engine::Node* txtAmount = nullptr;
  engine::Node* txtLimit = nullptr;
  engine::Button* btCollect = nullptr;
  engine::Node* txtCollect = nullptr;
  engine::Node* panelCoin = nullptr;  // where the coins fly from

  void UpdateFreeCoinLabel();
  void ClickCollect();

 protected:
  void OnEnable() override;
  void Update(float dt) override;

 private:
  float sinceUpdate_ = 0;
};

// The ways to coins outside the levels: the free coins, a bonus break for 1000 coins, the slot
// machine, the lucky wheel and the sign-in.
class BonusDialog : public BaseDialog {
 public:
  static constexpr const char* kPath = "GUI/Dialogs/Bonus/BonusDialog";
  static constexpr int kVideoCoins = 1000;
  BonusDialog();
  BonusFreeCoin* freeCoin = nullptr;
  engine::Button* btFacebook = nullptr;

  void OnShow(std::any data) override;
  void OnHide() override;
  void ClickWatchVideo();
  void ClickSlotGame();
  void ClickWheel();
  void ClickFacebook();

 protected:
  void OnDestroy() override;

 private:
  void UpdateFacebook(bool isLogin);
};

}  // namespace summit
