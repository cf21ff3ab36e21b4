#pragma once

#include <cstdint>
#include <functional>

#include "core/event.h"
#include "config/level_info_data.h"
#include "engine/math.h"
#include "shell/mono_singleton.h"

namespace summit {

// Streaks: every collected card pays coins that grow with the run, every fifth step of a run
// completes a grade that pays a bonus and earns a star, and the cards left in the draw pile pay
// at a win. Amounts come from the level's economics record.
class PlayStreaksSystem : public MonoSingleton<PlayStreaksSystem> {
 public:
  static constexpr int _link = 5;  // streak steps per grade
  static constexpr int max = 3;    // grades that pay and earn stars

  PlayStreaksSystem() : MonoSingleton("PlayStreaksSystem") {}

  engine::Node* imgStreak = nullptr;  // its sprite's fill shows progress inside a grade
  engine::Node* streakBar = nullptr;  // the whole bar, which leaves the screen at a win
  int64_t StreaksCoins = 0;
  int64_t CompletionCoins = 0;
  int StreaksLevel = 0;
  int StreaksGrade = 0;
  int RealLinkCount = 0;
  int currentMaxLevel = 0;
  Event<> StreaksLevelChanged;
  Event<> StreaksGradeChanged;

  static float GetProgress(int index);
  // Coins for link `link`: the table's entry, and beyond the table each link adds an increment
  // to the one before. Saturates instead of overflowing.
  static int64_t GetNumber(const LevelInfoData* info, int link);
  int64_t GetNumber(int link) const;

  void AddStreakCoin(engine::Vec3 position, int link);
  void StreaksOnce();
  void ChangeHand();
  // Takes back the coins of the link being undone, as far as the wallet holds them.
  void UndoStreakCoin(int link);
  void SetCurrentLink(int linkGrade, int linkLevel, int linkCount);
  void CreateScoreUIByHand(engine::Vec3 position, int link, std::function<void()> action, int layer);
  void CreateScoreUIByStreaksNode(int grade);
  bool GetFirstStar() const { return StreaksGrade > 0; }
  bool GetSecondStar() const { return StreaksGrade > 2; }
  void UpdateStepProgressBarUI(bool delay);
  void UpdateFillAmount(float amount);
  void SetFillAmount(float amount);
  float FillAmount() const;
  void DoHideAnimtor(std::function<void()> action);

 private:
  const LevelInfoData* Info() const;
  void ApplyBarProgress();
  std::string FillId() const { return "StreakFill_" + std::to_string(Id()); }
};

}  // namespace summit
