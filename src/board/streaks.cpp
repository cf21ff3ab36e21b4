/*
 * Pays coins for the links of a run and tracks the steps and grades that fill the streak bar.
 * StreaksOnce advances the counters, pays the bonus of a newly reached grade and raises the change
 * events, while AddStreakCoin pays the link itself. An undo goes the other way through
 * UndoStreakCoin and SetCurrentLink. Amounts come from the current level's record, and without one
 * they are 0.
 */
#include "board/streaks.h"

#include <algorithm>
#include <limits>

#include "board/board_timing.h"
#include "board/board_boosters.h"
#include "board/card_table.h"
#include "board/effects.h"
#include "config/map_manager.h"
#include "data/dadidirud_data.h"
#include "data/play_stats.h"
#include "engine/tween.h"
#include "core/quest_reports.h"
#include "core/saturating.h"
#include "shell/sound_manager.h"

namespace summit {

namespace {
// Indexed by StreaksLevel, which StreaksOnce keeps between 0 and 4; the last entry is the full bar
// shown once the top grade is reached.
constexpr float kProgress[] = {0, 0.15f, 0.30f, 0.45f, 0.60f, 0.80f, 1.0f};
const char* const kBarUpdate = "UpdateStepProgressBar";
}  // namespace

float PlayStreaksSystem::GetProgress(int index) {
  return index >= 0 && index < static_cast<int>(std::size(kProgress)) ? kProgress[index] : 0.0f;
}

int64_t PlayStreaksSystem::GetNumber(const LevelInfoData* info, int link) {
  if (!info || link < 0 || info->StreaksRewardCoin.empty()) return 0;
  const auto& table = info->StreaksRewardCoin;
  const int size = static_cast<int>(table.size());
  if (link < size) return table[static_cast<size_t>(link)];
  const auto& p = info->StreaksFormulaParameters;
  auto param = [&](size_t i) -> int64_t { return i < p.size() ? p[i] : 0; };
  // amount(n) = P1 × ((n + 1 − P0) div 2) + P2 × (n − 1) + P3 + amount(n − 1), from the table's last entry up.
  int64_t amount = table.back();
  // With a table of {10, 20} and parameters {1, 4, 2, 3}, link 2 adds 4 × 1 + 2 × 1 + 3 = 9 and
  // gives 29, then link 3 adds 4 × 1 + 2 × 2 + 3 = 11 and gives 40. The halving is an integer
  // division, and missing parameters count as 0.
  for (int64_t n = size; n <= link; ++n) {
    int64_t step = SaturatingMul(param(1), (n + 1 - param(0)) / 2);
    step = SaturatingAdd(step, SaturatingMul(param(2), n - 1));
    step = SaturatingAdd(step, param(3));
    amount = SaturatingAdd(amount, step);
  }
  return amount;
}

const LevelInfoData* PlayStreaksSystem::Info() const {
  auto* maps = MapManager::TryInstance();
  return maps ? maps->GetLevelInfoData(TheCardTable().Schedule()) : nullptr;
}

int64_t PlayStreaksSystem::GetNumber(int link) const { return GetNumber(Info(), link); }

void PlayStreaksSystem::AddStreakCoin(engine::Vec3 position, int link) {
  const int64_t amount = GetNumber(link);
  StreaksCoins = SaturatingAdd(StreaksCoins, amount);
  DadidirudData::Instance()->AddMoney(amount);
  const engine::Vec3 at = position + engine::Vec3{0, 1.5f, 0};
  if (link > 4) {
    TheEffects().CreateCoinMiniCombo(at, amount, link);
  } else {
    TheEffects().CreateCoinEffect(at, amount, 1);
  }
}

void PlayStreaksSystem::StreaksOnce() {
  RealLinkCount += 1;
  PlayStats::CountCollect(RealLinkCount);
  // A booster's factor can carry a step past the grade: from level 4 with a factor of 2, 6 becomes
  // level 1 of the next grade.
  StreaksLevel += TheBoosters().MultipleStreaks();
  if (StreaksLevel < _link) {
    UpdateStepProgressBarUI(false);
  } else {
    UpdateFillAmount(1.0f);
    StreaksLevel %= _link;
    StreaksGrade += 1;
    // Past the last paying grade the bar stays full, and neither the events nor the quest report
    // follow.
    if (StreaksGrade > max) return;
    UpdateStepProgressBarUI(true);
    StreaksGradeChanged.Invoke();
  }
  StreaksLevelChanged.Invoke();
  // Compares with the highest grade reached so far, which an undo leaves alone, so winning the
  // same grade again after an undo doesn't pay its bonus twice.
  if (StreaksGrade > currentMaxLevel) {
    currentMaxLevel = StreaksGrade;
    if (currentMaxLevel > max) return;
    const engine::Vec3 from = imgStreak ? imgStreak->WorldPosition() : engine::Vec3{};
    TheEffects().CreateCoinBurst(from, OrderLayer::Scene);
    CreateScoreUIByStreaksNode(currentMaxLevel);
  }
  // Reports the steps of the whole streak: grade 2 at level 3 counts as 13.
  TheQuests().DoQuest(QuestType::GetStreak, StreaksLevel + _link * StreaksGrade);
}

// Ends the run and drops the steps inside the current grade, but grades already completed stay.
void PlayStreaksSystem::ChangeHand() {
  RealLinkCount = 0;
  StreaksLevel = 0;
  UpdateStepProgressBarUI(false);
}

void PlayStreaksSystem::UndoStreakCoin(int link) {
  if (link <= 0) return;
  // The count starts at 1 and the coin table at 0, so undoing link 5 takes back entry 4.
  const int64_t amount = GetNumber(link - 1);
  auto* wallet = DadidirudData::Instance();
  // The wallet gives no more than it holds, while the run's total drops by the full amount: for 50
  // coins with 30 in the wallet, 30 are taken and StreaksCoins falls by 50.
  const int64_t taken = std::min<int64_t>(amount, wallet->GetUser().coin);
  if (taken > 0) wallet->SubMoney(taken);
  StreaksCoins -= amount;
}

// Restores the counters without raising the change events and redraws the bar at once, dropping a
// delayed update still waiting.
void PlayStreaksSystem::SetCurrentLink(int linkGrade, int linkLevel, int linkCount) {
  StreaksGrade = linkGrade;
  StreaksLevel = linkLevel;
  RealLinkCount = linkCount;
  UpdateStepProgressBarUI(false);
}

void PlayStreaksSystem::CreateScoreUIByHand(engine::Vec3 position, int link, std::function<void()>, int layer) {
  const int64_t amount = GetNumber(link - 1);
  // Kept apart from StreaksCoins, which holds what the links and grade bonuses paid.
  CompletionCoins += amount;
  TheEffects().CreateCoinEffect(position, amount, layer);
  DadidirudData::Instance()->AddMoney(amount);
}

void PlayStreaksSystem::CreateScoreUIByStreaksNode(int grade) {
  const LevelInfoData* info = Info();
  // Grades count from 1, and a grade beyond the level's list pays nothing.
  if (!info || grade < 1 || static_cast<int>(info->StreaksNodeRewardCoin.size()) < grade) return;
  const int64_t amount = info->StreaksNodeRewardCoin[static_cast<size_t>(grade - 1)];
  StreaksCoins = SaturatingAdd(StreaksCoins, amount);
  TheEffects().CreateCoinCombo({0, 0, 0}, amount, "Combo Bonus");
  SoundManager::Instance()->PlaySound("Sounds/effect/effect_streakbonus_complete");
  DadidirudData::Instance()->AddMoney(amount);
}

void PlayStreaksSystem::ApplyBarProgress() {
  if (StreaksGrade < max) {
    UpdateFillAmount(GetProgress(StreaksLevel));
  } else {
    // At the top grade the fill jumps to full, which also stops a running fill tween.
    SetFillAmount(GetProgress(6));
  }
}

void PlayStreaksSystem::UpdateStepProgressBarUI(bool delay) {
  CancelInvoke(kBarUpdate);
  // The delay leaves time for the fill to 1 that StreaksOnce started, before the bar drops to the
  // remainder in the new grade.
  if (delay) {
    Invoke(kBarUpdate, BoardTiming::kBarDelay, [this] { ApplyBarProgress(); });
  } else {
    ApplyBarProgress();
  }
}

float PlayStreaksSystem::FillAmount() const {
  return imgStreak && imgStreak->sprite ? imgStreak->sprite->fillAmount : 0.0f;
}

void PlayStreaksSystem::SetFillAmount(float amount) {
  engine::tween::Kill(FillId());
  if (imgStreak && imgStreak->sprite) imgStreak->sprite->fillAmount = amount;
}

void PlayStreaksSystem::UpdateFillAmount(float amount) {
  // Fill tweens share one id, so stopping the old one first leaves a single writer; the new one
  // starts from the fill reached so far.
  engine::tween::Kill(FillId());
  if (!imgStreak || !imgStreak->sprite) return;
  engine::Node* bar = imgStreak;
  engine::tween::Value(bar, FillAmount(), std::min(amount, 1.0f), BoardTiming::kBarFill,
                       [bar](float v) {
                         bar->sprite->fillAmount = v;
                         bar->NoteChanged();
                       })
      .SetSetterMovesOnly()
      .SetId(FillId());
}

// The callback runs in either case: at once when there is no bar to move, otherwise when the move
// ends.
void PlayStreaksSystem::DoHideAnimtor(std::function<void()> action) {
  engine::Node* bar = streakBar ? streakBar : imgStreak;
  if (!bar) {
    if (action) action();
    return;
  }
  engine::tween::LocalMoveY(*bar, 120, BoardTiming::kBarHide).OnComplete([action = std::move(action)] {
    if (action) action();
  });
}

}  // namespace summit
