#pragma once

#include "engine/node.h"

namespace summit {

// A cloud drifting to and fro across a map, for ever, behind what the player taps.
class ICloud : public engine::Node {
 public:
  ICloud();
  bool dir = true;  // heading right
  static constexpr float min = -1800.0f, max = 600.0f;  // the local x it turns back at

  // Seconds to drift from local x `x` to the end it is heading for, at the speed that takes it from
  // one end to the other in half a minute.
  static float DriftTime(float x, bool right);

 protected:
  void Start() override;

 private:
  void Drift();
};

// A few clouds of different sizes and heights under `parent` (a map canvas), each starting at a
// random place.
void AddClouds(engine::Node& parent);

}  // namespace summit
