#pragma once

#include "shell/base_scene.h"
#include "shell/mono_singleton.h"

namespace summit {

// The card table's controller: its prices and buttons.
class GameScene : public MonoSingleton<GameScene, BaseScene> {
 public:
  GameScene();
};

}  // namespace summit
