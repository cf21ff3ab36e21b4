#pragma once

#include "engine/ui.h"

namespace summit {

// One island on the world chooser: its picture, its stars out of 60, and whether it is open and
// whether it is behind the player.
class WorldItem : public engine::Node {
 public:
  explicit WorldItem(int world);
  int world;
  engine::Node* txtTotalStar = nullptr;
  bool isUnlock = false;
  bool isComplete = false;
  engine::Node* panelLine = nullptr;    // the "climbed" ribbon of a complete island
  engine::Node* panelUnlock = nullptr;  // what an open island shows
  engine::Node* panelLock = nullptr;    // the lock of a closed one
  engine::Button* bg = nullptr;

  // Open and complete states from the best level won.
  void Init();
  void SetStar(int stars);
  void SetUnlock();
  void SetComplete();
  // The island's stars from the save record.
  void LoadWorld();
  // A tap: the marker jumps to an open island, which then opens.
  void ClickJoinIsland();
  engine::Vec3 MarkerPosition() const;

  static constexpr float kWidth = 300, kHeight = 360;
};

// The card after the last shipped island.
class ComingSoonItem : public engine::Node {
 public:
  ComingSoonItem();
};

}  // namespace summit
