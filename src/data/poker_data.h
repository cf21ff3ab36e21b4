#pragma once

// The card backs: which one is chosen and which may be chosen. The card-back screens grow it.

#include <vector>

namespace summit {

struct PokerData {
  int poker = 1;                // the chosen card back
  std::vector<int> unlocks{1};  // card backs that may be chosen
  bool isTip = false;           // a newly unlocked back has not been looked at

  static PokerData* Instance();  // the loaded save record's
};

}  // namespace summit
