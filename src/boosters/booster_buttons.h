#pragma once

#include <functional>
#include <string>

#include "core/booster_type.h"
#include "data/pack_data.h"
#include "engine/ui.h"

namespace summit {

// What the single-booster exchange is shown with.
struct ExchangeBoosterData {
  BoosterType type = BoosterType::None;
  std::function<void(BoosterType)> callback;  // after a purchase, with the kind bought
  long long money = 1;                        // the price in diamonds
};

// A booster bar button of the card table: the kind's picture, the units held, and the selected
// look once the booster is in use. With none held, a tap offers one for a diamond and uses it at
// once when bought.
class IBoosterUI : public engine::Button {
 public:
  static constexpr const char* kTemplate = "Games/Prefabs/Boosters/IBoostetUI";
  static constexpr const char* kExchange = "GUI/Dialogs/Exchange/ExchangeBooster";
  static constexpr float kSize = 100;
  IBoosterUI();

  BoosterType boosterType = BoosterType::None;
  engine::Node* IconImage = nullptr;
  engine::Node* NumberLabel = nullptr;      // the count; its parent is the badge
  engine::Node* SelectTransform = nullptr;  // the selected look
  engine::Node* NormalTransform = nullptr;  // the normal look
  std::function<void(BoosterType)> action;  // runs when the booster is used
  bool isSelect = false;                    // in use: the button no longer acts

  void OnStart(BoosterType type, std::function<void(BoosterType)> use);
  virtual void Init() {}
  virtual void UpdateNumber(CommoditySource source);
  virtual void ClickUseBooster();
  virtual bool IsAvailable();
  virtual void BuyExchangeBooster(BoosterType type);
  void UpdateSellect();
  long long Count() const;  // units held

 protected:
  // The driver's name of the button of `type`.
  virtual std::string CommandOf(BoosterType type) const { return "booster " + std::to_string(static_cast<int>(type)); }
  // Whether the booster is in use already.
  virtual bool IsInUse() const;
  void OpenExchange();
  void Update(float dt) override;

 private:
  engine::Node* panelBuy_ = nullptr;  // "+" where none is held
};

// A booster pick of the level detail dialog: the booster is started with the next level that
// offers it, and its unit is spent then.
class IBoosterDetailUI final : public IBoosterUI {
 public:
  void ClickUseBooster() override;
  void BuyExchangeBooster(BoosterType type) override;

 protected:
  std::string CommandOf(BoosterType type) const override { return "pick " + std::to_string(static_cast<int>(type)); }
  bool IsInUse() const override;  // picked
};

// The card table's button of a store booster (wild or rocket): each tap while units last puts its
// card on the collected pile, and only while the desk takes taps. The wild is not offered on
// lessons; the rocket is, once a level above 6 is won.
class IBoosterStoreUI final : public IBoosterUI {
 public:
  void Init() override;
  void ClickUseBooster() override;

 protected:
  std::string CommandOf(BoosterType type) const override;
  bool IsInUse() const override { return false; }  // it never locks
};

}  // namespace summit
