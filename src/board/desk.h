#pragma once

#include <optional>
#include <string>
#include <vector>

#include "board/base_card.h"
#include "core/event.h"
#include "config/level_config.h"
#include "engine/scheduler.h"
#include "shell/mono_singleton.h"

namespace summit {

// The controller of one level: builds the desk from the level file, decides which cards lie
// uncovered, resolves taps on the desk and runs the end of the level.
class GameDesk : public MonoSingleton<GameDesk> {
 public:
  GameDesk();

  std::optional<LevelConfig> levelConfig;
  std::vector<BaseCard*> cards;   // while the desk is built
  std::vector<BaseCard*> Pokers;  // on the desk, in deal order; cards brought back by undo at the end
  std::vector<BaseCard*> Uppers;  // uncovered; only these take taps
  Event<> OnCardChanged;
  Event<> OnPlayChange;
  Event<bool> OnClickCardChange;
  Event<> OnDestopChanged;
  Event<> OnReadyPlayChanged;
  float BusyTime = 0;
  float BusyStepTime = 0;
  bool IsClickEnable = true;
  bool IsPlaying = false;
  bool IsGameOver = false;
  bool BombWentOff = false;  // the level was lost to a bomb's countdown

  // Why the level did not load, when it did not.
  std::string loadError;
  uint64_t levelStart = 0;  // which level start of the run this desk is

  bool IsAnimionBusy() const { return !IsPlaying || IsGameOver || BusyTime > 0; }
  // Whether a tap on the desk is taken now: play runs, nothing moves, no effect holds the table.
  bool IsTapAccepted() const { return !IsAnimionBusy() && IsClickEnable; }
  bool IsBusyHandBusy() const { return !IsPlaying || IsGameOver || BusyStepTime > 0; }

  static bool IsTop(const BaseCard* card, const std::vector<BaseCard*>& pokers);
  static bool IsDown(const BaseCard* card, const std::vector<BaseCard*>& pokers);
  static std::vector<BaseCard*> CalcDown(const std::vector<BaseCard*>& all);
  // Recomputes the uncovered cards and turns the new ones face up; true when the undo history
  // was cleared because a card that cannot be undone past came to light.
  bool CalcTopCard(std::vector<BaseCard*>* opening);
  bool RemoveCard(BaseCard* card);
  void CheckOver();
  void ClearCard();
  void DestopChanged();
  void LinkOnce(engine::Vec3 position);
  void AppendBusyTime(float t) { BusyTime = std::max(BusyTime, t); }
  void AppendStepBusyTime(float t) { BusyStepTime = std::max(BusyStepTime, t); }
  bool IsTutorial() const;
  bool IsRandom() const;
  bool IsOnDesk(const BaseCard* card) const;
  bool IsUpper(const BaseCard* card) const;
  BaseCard* FindByEntry(int entry) const;
  // The first obstacle of kind T of every uncovered card that has one.
  template <class T>
  std::vector<T*> GetExtras() const {
    std::vector<T*> out;
    for (const BaseCard* card : Uppers) {
      if (T* extra = card->GetExtra<T>()) out.push_back(extra);
    }
    return out;
  }

  // Whether a tap on uncovered `card` would take it with `top` on the collected pile.
  static bool CanTake(const BaseCard* card, const BaseCard* top);
  // A tap with hits; true when the desk consumed it.
  bool OnFindObjects(const std::vector<engine::Node*>& hits);
  void LoadLevel();
  void DelayStart();
  void LevelCompleted();
  void GiveUp();
  void SkipTutorial();

  static constexpr const char* kResultDialog = "Games/Dialogs/LevelComplete";

 protected:
  void Start() override;
  void Update(float dt) override;

 private:
  bool BuildDesk(std::string& error);
  void ReplaceCoinCard(std::vector<BaseCard*>& bottom);
  void Deal();
  void DealFinished();
  void ShowConfettiWin();
  void OpenResult(bool complete);
  void JoinFirstLevel();
  void FailLoad(const std::string& error);
  engine::Routine WaitingFinishCard();
  engine::Routine WaitingCompleteGame();
};

}  // namespace summit
