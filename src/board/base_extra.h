#pragma once

#include <functional>
#include <memory>
#include <string>

#include "core/extra_type.h"
#include "engine/math.h"
#include "shell/mono_singleton.h"

namespace summit {

class BaseCard;

// An obstacle attached to a desk card. The card forwards every way it can be taken to its
// obstacles first; the first one that answers true absorbs the take. A kind without a class of
// its own plays as this: it comes off and lets its card be collected as usual.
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

 protected:
  // The picture drawn over the card, as the obstacle's first child.
  engine::Node* AddPicture(const std::string& image, engine::Vec2 size);
};

// Builds obstacles from their templates "Games/Extras/<kind>".
class ExtraManager : public MonoSingleton<ExtraManager> {
 public:
  ExtraManager() : MonoSingleton("ExtraManager") {}
  // The new obstacle (not yet attached), or null with the failure logged.
  std::unique_ptr<BaseExtra> CreateExtraByType(ExtraType type);

  static std::string TemplatePath(ExtraType type) { return "Games/Extras/" + ExtraTypeName(type); }
};

}  // namespace summit
