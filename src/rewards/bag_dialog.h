#pragma once

#include <vector>

#include "data/pack_data.h"
#include "shell/base_dialog.h"

namespace summit {

// One kind held: its picture and how many.
class BagItem : public engine::Node {
 public:
  BagItem();
  engine::Node* imgIcon = nullptr;
  engine::Node* txtValue = nullptr;
  BoosterType type = BoosterType::None;
  void ParseBag(const BoosterCommodity& booster);
};

// Every booster kind the bag lists, most held first, with the units of kinds this game does not
// play that the player still holds.
class BagDialog : public BaseDialog {
 public:
  static constexpr const char* kPath = "GUI/Dialogs/Bag/BagDialog";
  BagDialog();

  engine::Node* panelBag = nullptr;
  std::vector<BagItem*> bags;

  void OnShow(std::any data) override;
  void ShowBag();
  void OnHide() override;

  // The kinds shown, in their order.
  static std::vector<BoosterType> BagKinds(const PackData& pack);
};

}  // namespace summit
