#pragma once

#include <functional>
#include <string>
#include <vector>

#include "data/map_data.h"
#include "flow/star_group.h"
#include "shell/base_dialog.h"

namespace summit {

// The end of a level. A win stores the level's result, pays the completion bonus, reports the win
// and lets the earned stars fall in before the combo bonus and the total count up; a loss shows
// the streak coins. Next (wins only), Replay and Close lead back to the map.
class LevelCompleteDialog : public BaseDialog {
 public:
  static constexpr const char* kPath = "Games/Dialogs/LevelComplete";
  static constexpr const char* kRainbow = "Games/Particles/Rainbow";
  static constexpr const char* kCoinCount = "Sounds/effect/effect_ui_coin_count";
  LevelCompleteDialog();

  engine::Node* txtLevelLabel = nullptr;
  engine::Node* txtLevelBonus = nullptr;
  engine::Node* txtComboBonus = nullptr;
  engine::Node* txtLevelTotal = nullptr;
  IStarGroupUI* stars = nullptr;
  engine::Node* starLines = nullptr;  // what earns each star, under it
  engine::Button* btNext = nullptr;
  engine::Button* btReplay = nullptr;
  engine::Button* btClose = nullptr;
  LevelMapData levelPlayerData;
  std::vector<engine::Node*> effects;

  void OnShow(std::any data) override;
  void OnHide() override;
  void OnCloseDialog() override;
  void ClickNext();
  void ClickReplay();

  // What the dialog shows, for the driver's dump.
  bool HasResult() const { return hasResult_; }
  bool IsWin() const { return levelPlayerData.StarComplete; }
  long long ComboBonus() const { return comboBonus_; }
  static constexpr const char* kOutOfMoves = "Out of moves this time.\nEvery streak still paid its coins!";
  static constexpr const char* kBombWentOff = "The bomb went off!\nTake its card before it hits zero.";
  const std::string& LossHint() const;
  long long LevelBonus() const { return levelBonus_; }
  long long Total() const { return total_; }
  bool WasFirstWin() const { return IsWin() && !isHaveLevel_; }

 private:
  void ShowWin();
  void ShowLoss();
  void StoreWin();
  void StarsLanded();
  void WinTotalBonus(long long value, std::function<void()> then);
  void WinTotalCoin(long long value, std::function<void()> then);
  void CountUp(engine::Node* text, long long value, std::function<void()> then);
  void ShowAnimationButton();
  void ShowRainbow();
  bool Leave();  // false when a button has already been used
  engine::Node* txtTitle_ = nullptr;
  engine::Node* txtLossHint_ = nullptr;
  bool hasResult_ = false;
  bool isHaveLevel_ = false;
  bool leaving_ = false;
  long long comboBonus_ = 0, levelBonus_ = 0, total_ = 0;
};

}  // namespace summit
