#pragma once

#include "shell/mono_singleton.h"

namespace summit {

// The hint markers placed on the desk cards that can be collected now, and the level's guide bubble.
class TipManager : public MonoSingleton<TipManager> {
 public:
  TipManager() : MonoSingleton("TipManager") {}
  // Hides every shown hint.
  void Clear();
};

}  // namespace summit
