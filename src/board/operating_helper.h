#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "shell/mono_singleton.h"

namespace summit {

class BaseCard;

// A card turned over from the draw pile. The counters are the run as it was before the move.
class CardStep {
 public:
  virtual ~CardStep() = default;
  int TotalStreaksCount = 0;
  int StreaksLevel = 0;
  int StreaksGrade = 0;
  int RealLinkCount = 0;

  // Puts the drawn card back on the draw pile; `action` runs when it has landed.
  virtual void Undo(std::function<void()> action);
  virtual bool IsMatch() const { return false; }
};

// A number card collected from the desk by a tap.
class MatchStep final : public CardStep {
 public:
  explicit MatchStep(std::vector<BaseCard*> opened) : opening(std::move(opened)) {}
  std::vector<BaseCard*> opening;  // the cards it uncovered and turned face up

  // Flies the card back to its place and turns the cards it uncovered face down again.
  void Undo(std::function<void()> action) override;
  bool IsMatch() const override { return true; }
};

// The history of moves that can be taken back, and the link count of the current run.
class OperatingHelper : public MonoSingleton<OperatingHelper> {
 public:
  OperatingHelper() : MonoSingleton("OperatingHelper") {}

  std::vector<std::unique_ptr<CardStep>> _cardSteps;  // newest last
  bool isBusy = false;
  int TotalStreaksCount = 0;

  void AppendStep(std::unique_ptr<CardStep> step);
  void ClearStep();
  void ClearStepOnlyOne();
  // Whether an undo would be accepted now: a step to take back, and nothing moving.
  bool CanUndo() const;
  bool UndoStep();
  int GetLink();
  void ClearLinkCount() { TotalStreaksCount = 0; }
  void UndoLinkCount(int count);
  size_t StepCount() const { return _cardSteps.size(); }
};

}  // namespace summit
