#pragma once

#include "core/booster_type.h"

namespace summit {

// One reward line: a kind, an amount and a relative weight. The wheel's segments, the lucky card
// game's prize tables and every list a reward dialog shows are made of these.
struct WheelData {
  BoosterType boosterType = BoosterType::None;
  int Rewards = 0;    // the amount
  int Probality = 0;  // the weight in a draw

  WheelData() = default;
  WheelData(BoosterType type, int value) : boosterType(type), Rewards(value) {}
  WheelData(BoosterType type, int value, int weight) : boosterType(type), Rewards(value), Probality(weight) {}
  friend bool operator==(const WheelData&, const WheelData&) = default;
};

}  // namespace summit
