#pragma once

#include <functional>

#include "board/base_extra.h"

namespace engine {
class Sequence;
class World;
}

namespace summit {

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

// The templates of the obstacle kinds that have a class: the rope and the bomb.
void RegisterExtraTemplates(engine::World& world);

}  // namespace summit
