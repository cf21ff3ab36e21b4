#pragma once

#include <vector>

#include "boosters/base_booster.h"

namespace engine {
class World;
}

namespace summit {

// Started by a rocket card on the collected pile: up to seven rockets, one after another, each at a
// random uncovered target. Taps wait until the last one has landed.
class RocketBooster final : public BaseBooster {
 public:
  static constexpr int kRockets = 7;
  static constexpr const char* kRocketTemplate = "Games/Prefabs/Boosters/rocket";
  RocketBooster() : BaseBooster("RocketBooster") {}

  int LaserCount = 0;  // rockets left

  void OnInit(int number) override;
  // Number cards; a fork or a snake while the other kind is at least as common among the open cards.
  bool IsMatch(const BaseCard* baseCard) const override;

 private:
  void AutoRemove();
  void Launch(BaseCard* target);
};

// Started by a colour card on the collected pile: every uncovered number card of that colour is
// taken, one every half second.
class ColorMatchBooster final : public BaseBooster {
 public:
  ColorMatchBooster() : BaseBooster("ColorMatchBooster") {}

  std::vector<BaseCard*> freeTops;  // the targets still to take

  void OnStart(std::function<void()> action) override;
  void OnInit(int number) override;
  bool IsMatch(const BaseCard* baseCard) const override;

 private:
  void AutoRemove();
  void Finish();
};

// The booster kinds' classes, the bar button and the rocket's picture.
void RegisterBoosterTemplates(engine::World& world);

}  // namespace summit
