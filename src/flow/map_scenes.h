#pragma once

#include "shell/base_scene.h"

namespace summit {

// The world chooser: the list of islands.
class IslandScene : public BaseScene {
 public:
  IslandScene();
};

// One island's map of level buttons.
class HomeScene : public BaseScene {
 public:
  HomeScene();
};

// The chapter list, reached from the home icon.
class ChapterScene : public BaseScene {
 public:
  ChapterScene();
};

}  // namespace summit
