#pragma once

// The card backs: which one is chosen and which may be chosen.

#include <vector>

namespace summit {

struct PokerData {
  int poker = 1;                // the chosen card back
  std::vector<int> unlocks{1};  // card backs that may be chosen
  bool isTip = false;           // a newly unlocked back has not been looked at

  static PokerData* Instance();  // the loaded save record's
  bool IsLock(int id) const;
  // Unlocks a back and raises the tip; false when it was unlocked already. The caller saves.
  bool PutPoker(int id);
  // The tip has been seen; answers false, for the badge that shows it.
  bool OpenPoker();
};

}  // namespace summit
