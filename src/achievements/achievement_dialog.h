#pragma once

// The achievement screen: every achievement as an avatar tile in display order, locked until
// complete, and the detail view of the one tapped, from which a complete achievement's picture
// becomes the player's avatar.

#include <any>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "data/achievement_data.h"
#include "engine/widgets.h"
#include "shell/base_dialog.h"

namespace summit {

// The achievements in the order the screen shows them: by OrderIndex, equal ones as stored.
std::vector<const AchievementInfo*> ScreenOrder(const AchievementData& data);

using AchievementCallback = std::function<void(const AchievementInfo&)>;

// One achievement's tile.
class AchievenmentItem : public engine::Button {
 public:
  static constexpr float kWidth = 186, kHeight = 214;
  AchievenmentItem();

  engine::Node* AvaterImage = nullptr;
  engine::Node* ProgressImage = nullptr;  // the fill bar inside `progress`
  engine::Node* progress = nullptr;
  engine::Node* panelUnlock = nullptr;    // the lock cover
  engine::Node* panelNew = nullptr;       // complete, and not looked at yet
  engine::Node* panelChosen = nullptr;    // the player's avatar
  engine::Node* selection = nullptr;      // shown in the detail view
  std::optional<AchievementInfo> info;
  AchievementCallback callback;

  void ParseAchievement(const AchievementInfo* achievement, AchievementCallback tapped);
  void ClickAchievement();
  void Refresh();  // the badges, after the achievement was looked at or the avatar chosen
};

// The detail view of one achievement.
class AchieventView : public engine::Node {
 public:
  AchieventView();

  engine::Node* AchievementAvatar = nullptr;
  engine::Node* AchievementLock = nullptr;
  engine::Node* AchievementTitle = nullptr;
  engine::Node* AchievementDescription = nullptr;
  engine::Node* AchievementStatus = nullptr;
  engine::Node* AchievementProgress = nullptr;
  engine::Node* AchievementFillProgress = nullptr;
  engine::Node* progressGroup = nullptr;
  engine::Button* SelectButton = nullptr;
  std::optional<AchievementInfo> _AchievementInfo;
  std::function<void()> onChange;  // told when the shown achievement was looked at or chosen

  // Shows `data`, or "Coming Soon" for none; a complete one counts as looked at from now on.
  void ShowAchievement(const AchievementInfo* data);
  // Makes the shown, complete achievement's picture the player's avatar, stored at once.
  void ClickSellect();

 private:
  void MarkSeen();
};

class AchievementDialog : public BaseDialog {
 public:
  static constexpr const char* kPath = "GUI/Dialogs/Achievement/Achievement";
  AchievementDialog();

  engine::ScrollView* scroll = nullptr;
  engine::Node* panelAchievement = nullptr;  // the tiles
  AchieventView* achieventView = nullptr;
  std::vector<AchievenmentItem*> achievenments;
  engine::Node* imgPlayerAvatar = nullptr;

  void OnShow(std::any data) override;
  void OnHide() override;
  void ShowAchievement();
  void AchievementView(const AchievementInfo& info);
  // Scrolls the list so that tile `index` shows whole.
  void ScrollTo(size_t index);

 protected:
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override { OnDisable(); }  // a scene that goes away disables nothing

 private:
  void ClearTiles();
  void RefreshTiles();
};

}  // namespace summit
