#pragma once

#include <cstdint>

#include "engine/math.h"

namespace engine {

// A small, fast, seedable generator (xoshiro128**) whose sequence is the same on every platform.
class Random {
 public:
  explicit Random(uint64_t seed = 1) { Seed(seed); }
  void Seed(uint64_t seed);
  uint32_t NextU32();
  // Uniform integer in [minInclusive, maxExclusive); minInclusive when the range is empty.
  int Range(int minInclusive, int maxExclusive);
  // Uniform real in [min, max].
  float Range(float min, float max);
  float Value();  // [0, 1]
  Vec3 InsideUnitSphere();

 private:
  uint32_t s_[4];
};

}  // namespace engine
