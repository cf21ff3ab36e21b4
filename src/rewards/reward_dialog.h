#pragma once

#include <functional>
#include <string>
#include <vector>

#include "core/wheel_data.h"
#include "shell/base_dialog.h"

namespace summit {

// One line of a reward dialog: the kind's picture and its amount.
class RewardItem : public engine::Node {
 public:
  RewardItem();
  engine::Node* imgIcon = nullptr;
  engine::Node* txtValue = nullptr;
  WheelData reward;
  void ParseWheelReward(const WheelData& data);
};

// What the player just received, with a title and one button. Closing runs the callbacks given
// for this opening, once: a second close while the first one runs is ignored.
class RewardDialog : public BaseDialog {
 public:
  static constexpr const char* kPath = "GUI/Dialogs/Reward/RewardDialog";
  static constexpr const char* kItemPath = "Games/MiniGame/Wheel/reward item";
  RewardDialog();

  engine::Node* panelReward = nullptr;
  engine::Node* txtTitle = nullptr;
  engine::Node* txtOk = nullptr;
  engine::Button* btOk = nullptr;
  std::vector<std::function<void()>> callbacks;

  void RewardWheelData(const WheelData& data, const std::string& title, const std::string& btOkText,
                       std::function<void()> callback = {});
  void RewardWheelData(const std::vector<WheelData>& datas, const std::string& title, const std::string& btOkText,
                       std::function<void()> callback = {});
  void OnShow(std::any data) override;
  void OnHide() override;
  void OnCloseDialog() override;

  // The lines shown, in order.
  std::vector<WheelData> Rewards() const;

 private:
  void PlaceLines();
  bool closing_ = false;
  int openings_ = 0;
};

// The coin burst that follows a coin reward: from below the dialog to the coin counter.
void CoinBurstBelow();

// Opens the reward dialog with these lines; null when it cannot be shown.
RewardDialog* ShowRewards(const std::vector<WheelData>& rewards, const std::string& title, const std::string& btOk,
                          std::function<void()> callback = {});

}  // namespace summit
