#pragma once

#include <optional>
#include <string>
#include <vector>

#include "lib/solver.h"

namespace content {

// The fixed draw piles of the three lessons (face codes, consumed from the front: the first code
// lies at the bottom of the pile).
const std::vector<int>* LessonDrawPile(int level);

struct DealRequest {
  std::string assets;
  int world = 1;
  int level = 1;
  unsigned long long seed = 1;
  bool lesson = false;  // deal the lesson's fixed draw pile, as the lesson does
};

// Deals the level with the game's own code (a headless World, the level's scene, the seeded play
// stream) and reads back what the player faces when play begins. None when the level does not start.
std::optional<Deal> DealFromGame(const DealRequest& request);

}  // namespace content
