#pragma once

#include <functional>
#include <string>

#include "obstacles/extra_type.h"
#include "shell/mono_singleton.h"

namespace summit {

class BaseCard;

// An obstacle attached to a desk card. The card forwards every way it can be taken to its
// obstacles first; the first one that answers true absorbs the take.
class BaseExtra : public engine::Node {
 public:
  explicit BaseExtra(std::string name = "BaseExtra") : engine::Node(std::move(name)) {}

  BaseCard* baseCard = nullptr;
  int Index = 0;
  engine::Node* spriteRenderer = nullptr;
  ExtraType extraType{};

  virtual bool DestoryByMatch(BaseCard* card);
  virtual bool DestoryByGolden();
  // Comes off (after its removal animation) and lets the card be collected as usual.
  virtual bool DestoryByRocket();
  virtual bool DestoryByColor();
  virtual void DestoryByBooster();
  virtual std::string PokerPrefab() const { return {}; }
  virtual void StartInitialized() {}
  virtual bool IsFree() const { return true; }
  virtual void UpdateOrderLayer(int zIndex, int index);
  virtual void OnHandChange() {}
  virtual void OnUndo(bool /*match*/) {}
  virtual void OnRemoveCard() {}
  virtual void SetState(bool state) { SetActive(state); }
  virtual void RemoveAnimtor(std::function<void()> action);
  virtual void UpdateColor(bool white);

  void OnStart(BaseCard* card, int index);
};

// Builds obstacles from their templates "Games/Extras/<kind>".
class ExtraManager : public MonoSingleton<ExtraManager> {
 public:
  ExtraManager() : MonoSingleton("ExtraManager") {}
  // The new obstacle (not yet attached), or null with the failure logged.
  std::unique_ptr<BaseExtra> CreateExtraByType(ExtraType type);
};

}  // namespace summit
