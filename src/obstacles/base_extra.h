#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/math.h"
#include "obstacles/extra_type.h"
#include "shell/mono_singleton.h"

namespace engine {
class Sequence;
class World;
}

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

// The obstacles that hinder the player. Those that use up the card they are taken with fly it
// from the collected pile through their own card and out of sight.
class DebuffExtra : public BaseExtra {
 public:
  using BaseExtra::BaseExtra;

 protected:
  // Takes the collected pile's top card and flies it through this obstacle's card; `arrive` runs
  // when it gets there. The desk is busy for the whole flight and nothing before it can be undone.
  void FlyTopCard(std::function<void()> arrive);
  // The path: to the card, then on beyond it, away from where the flying card came from.
  static void MoveCard(engine::Sequence& flight, BaseCard& flying, engine::Vec3 through, std::function<void()> arrive);
  // Tilted back and spinning about its own axis.
  static void RotateCard(engine::Sequence& flight, BaseCard& flying);
  static float FlightTime();
};

// Builds obstacles from their templates "Games/Extras/<kind>".
class ExtraManager : public MonoSingleton<ExtraManager> {
 public:
  ExtraManager() : MonoSingleton("ExtraManager") {}
  // The new obstacle (not yet attached), or null with the failure logged.
  std::unique_ptr<BaseExtra> CreateExtraByType(ExtraType type);

  static std::string TemplatePath(ExtraType type) { return "Games/Extras/" + ExtraTypeName(type); }
};

// The templates of the obstacle kinds that have a class: the rope and the bomb.
void RegisterExtraTemplates(engine::World& world);

}  // namespace summit
