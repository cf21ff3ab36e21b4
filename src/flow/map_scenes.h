#pragma once

#include <vector>

#include "shell/base_scene.h"

namespace summit {

class IsLand;
class WorldItem;

// The world chooser: the islands that ship, each open, climbed or locked.
class IsLandScene : public BaseScene {
 public:
  IsLandScene();
  std::vector<WorldItem*> items;
  void OnParseData() override;
  WorldItem* FindWorld(int world) const;

 private:
  WorldItem* ActingItem() const;
};

// One island's map of level buttons, with the marker on the last level won.
class HomeScene : public BaseScene {
 public:
  HomeScene();
  IsLand* island = nullptr;
  void OnParseData() override;
};

// The chapter list, reached from the home icon of the world chooser; every way out leads back.
class ChapterScene : public BaseScene {
 public:
  ChapterScene();
};

}  // namespace summit
