#pragma once

#include <string>

#include "engine/math.h"
#include "engine/ui.h"
#include "shell/mono_singleton.h"
#include "shell/shell_types.h"

namespace summit {

// The top bar of wallet and profile views. It has its own canvas, so that it can be raised above
// a dialog (the lucky card game) by its sorting layer and order.
class TopUserUI : public MonoSingleton<TopUserUI> {
 public:
  TopUserUI();
  engine::Canvas* canvas = nullptr;
  engine::Node* panel = nullptr;
  // The panel sits at local height 0 when shown and 200 when hidden.
  void OnShowTop(bool isShow, bool isAnimation);
  void SetOrderLayer(OrderLayer layer, int order);

  static constexpr float kBarHeight = 480;  // the bar's centre on the canvas
  static constexpr int kOrder = 10;             // beneath the dialogs
  static constexpr int kOverDialogs = 110;      // above them, the lucky card game's way
  static constexpr float kHiddenHeight = 200;

 protected:
  void OnEnable() override;  // comes in from above
};

// The coin counter: it counts from the old amount to the new one, and coin bursts fly to it.
class UserMoney : public MonoSingleton<UserMoney> {
 public:
  UserMoney();
  long long money = 0;  // the amount shown, or being counted to
  engine::Node* txtMoney = nullptr;
  engine::Node* panelCoin = nullptr;
  // Coins appear at `position` (world units) and fly to the counter, ten of them.
  void CreateCoinEffect(engine::Vec3 position, OrderLayer layer);

  static constexpr float kCountDelay = 0.5f, kCountTime = 1.0f;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override { OnDisable(); }  // a scene that goes away disables nothing

 private:
  void OnChangeMoney(long long value);
  std::string CountId() const { return "UserMoney_" + std::to_string(Id()); }
  bool shown_ = false;
};

// The diamonds held; a tap opens the exchange.
class UserDiamond : public engine::Node {
 public:
  UserDiamond();
  engine::Node* txtDiamond = nullptr;
  static constexpr const char* kExchange = "GUI/Dialogs/Exchange/ExchangeDialog";

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override { OnDisable(); }  // a scene that goes away disables nothing
};

// The player's picture; a social-login picture replaces it when one arrives. A tap opens the
// settings, once they exist.
class UserAvatar : public engine::Node {
 public:
  UserAvatar();
  engine::Node* imgAvatar = nullptr;
  static constexpr const char* kSetting = "GUI/Dialogs/Setting/SettingDialog";

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override { OnDisable(); }  // a scene that goes away disables nothing

 private:
  void ShowAvatar(const std::string& avatar);
};

class UserNickname : public engine::Node {
 public:
  UserNickname();
  engine::Node* txtNickname = nullptr;

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override { OnDisable(); }  // a scene that goes away disables nothing
};

// The stars won over the whole map.
class UserStar : public engine::Node {
 public:
  UserStar();
  engine::Node* txtStars = nullptr;

 protected:
  void OnEnable() override;
};

}  // namespace summit
