#pragma once

#include <optional>
#include <vector>

#include "config/level_info_data.h"
#include "core/schedule_data.h"
#include "flow/free_play_ui.h"
#include "flow/star_group.h"
#include "shell/base_dialog.h"

namespace summit {

class IBoosterDetailUI;

// What the level detail dialog is shown with.
struct LevelDetail {
  LevelInfoData levelInfoData;
  ScheduleData scheduleData;
};

// A level about to be played: its stars so far, its entry fee (or the free plays held) and Play.
class LevelDetailDialog : public BaseDialog {
 public:
  static constexpr const char* kPath = "Games/Dialogs/LevelDetail";
  static constexpr const char* kFree = "Free";
  static constexpr const char* kInboxTip =
      "You have Daily Bonuses in the Inbox!\nCollect it in the <color=#FFC300FF>'INBOX'</color> every day!";
  LevelDetailDialog();

  engine::Node* txtCostLabel = nullptr;
  engine::Node* txtLevelLabel = nullptr;
  FreePlayUI* freePlayUI = nullptr;
  IStarGroupUI* stars = nullptr;
  engine::Button* btPlay = nullptr;
  engine::Button* btClose = nullptr;
  engine::Node* panelVideo = nullptr;
  std::vector<IBoosterDetailUI*> boosters;  // the booster picks: the boosters the level offers
  std::optional<LevelDetail> levelDetail;

  void OnShow(std::any data) override;
  void UpdateFreePlay();
  void ClickPlay();
  void ClickWatchVideo();
  void OnCloseDialog() override;
  void OnHide() override;

  bool IsPaid() const { return isPaid_; }
  // What the cost label offers: none (coins), or the ticket kind that the next Play uses.
  BoosterType CostTicket() const { return costTicket_; }

 private:
  bool VideoAvailable() const;
  void GiveInboxTip();
  void ShowBoosters(const ScheduleData& key);
  engine::Node* panelBoosters_ = nullptr;
  BoosterType costTicket_ = BoosterType::None;
  engine::Node* imgCostCoin_ = nullptr;
  bool isPaid_ = false;
};

}  // namespace summit
