#pragma once

#include <vector>

#include "config/level_config.h"
#include "shell/mono_singleton.h"

namespace summit {

// A small scene object beside the desk that can take one number card from the collected pile.
class Totem : public MonoSingleton<Totem> {
 public:
  Totem() : MonoSingleton("Totem") {}
  bool IsCompleted = false;
  // The level file's decorative objects.
  void Create(const std::vector<ObjectConfig>& objects);
};

}  // namespace summit
