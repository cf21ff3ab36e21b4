#pragma once

#include "engine/services.h"

namespace summit {

// Where the quest screen hands back to the level flow: opened between levels, closing it moves
// on to the next level; a quest's "do it" asks the flow to play for it. The join helper
// implements it; the silent version does nothing.
class LevelFlow {
 public:
  virtual ~LevelFlow() = default;
  virtual void PlayGame() {}
  virtual void PlayQuest() {}
};

inline LevelFlow& TheLevelFlow() { return engine::Service<LevelFlow>(); }

}  // namespace summit
