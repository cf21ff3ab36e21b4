#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "config/level_info_data.h"
#include "core/schedule_data.h"
#include "core/wheel_data.h"
#include "shell/base_dialog.h"

namespace summit {

// The prizes of a card of the lucky game: the next turn's (`isOpen`) or the reveal's at the end,
// with `turned` cards already open, for a level whose ticket costs `ticketCoins`. A bomb is the
// kind None.
std::vector<WheelData> LuckyPrizeTable(bool isOpen, int turned, int ticketCoins, BoosterType randomBooster);
int LuckySmallCoins(int ticketCoins);
int LuckyBigCoins(int ticketCoins);

// One face-down card of the lucky game.
class LuckyCard : public engine::Node {
 public:
  using CardCommonity = WheelData;
  LuckyCard(int index, engine::Vec3 home);
  bool isOpen = false;
  bool isCollect = false;  // turned by the player, not revealed at the end
  engine::Button* button = nullptr;
  engine::Node* imgIcon = nullptr;
  engine::Node* imgFace = nullptr;  // a picture over the whole face: the bomb, a wild or rocket card
  engine::Node* txtAmount = nullptr;
  std::optional<CardCommonity> prize;

  // Face down again at its place, showing the chosen card back; a tap calls `callback`.
  void Init(std::function<void(LuckyCard*)> callback);
  void OpenCard(const CardCommonity& commonity, bool collect);
  // Falls off the screen spinning, and hides when it has fallen.
  void FlyOff();

 private:
  void ShowFace();
  engine::Vec3 home_;
};

// Every tenth level's game of chance, played once before its first play: turn cards and keep
// their prizes until a bomb turns up; then the rest are shown, the prizes are listed and paid.
class LuckyGame : public BaseDialog {
 public:
  static constexpr const char* kPath = "Games/MiniGame/LuckyGame/LuckyGame";
  static constexpr int kCardCount = 10;
  static constexpr int kTutorialLevel = 10;
  LuckyGame();

  std::vector<LuckyCard*> cards;
  LevelInfoData levelInfo;
  ScheduleData schedule;
  bool isGameOver = false;
  std::vector<WheelData> rewards;  // every prize the player turned, bombs included
  std::function<void()> callback;  // after the payout

  void InitCard(const LevelInfoData& info, const ScheduleData& key, std::function<void()> then);
  void OnClickOpen(LuckyCard* card);
  std::vector<WheelData> GetCommonitys(bool isOpen) const;
  static const WheelData* RandomCard(const std::vector<WheelData>& configs);
  void CheckOver(const WheelData& commonity);
  void ClickReward();

  // Shown at once and hidden at once; only playing it to the end closes it.
  void OnShow(std::any data) override;
  void OnHide() override;
  void OnCloseDialog() override {}

 private:
  int TurnedCount() const;
  void RunEnding();
  void Reveal();
  std::string EndingId() const { return "LuckyGame_" + std::to_string(Id()); }
  bool paid_ = false;
};

// Level 10's word on how the lucky game is played, over the game.
class LuckyTutorial : public BaseDialog {
 public:
  static constexpr const char* kPath = "Games/MiniGame/LuckyGame/LuckyTutorial";
  LuckyTutorial();
};

}  // namespace summit
