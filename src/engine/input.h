#pragma once

#include <cstdint>

#include "engine/math.h"

namespace engine {

class World;
class Node;

// Turns a pointer (mouse or finger) into what the game expects of a tap: a press on a button
// shows it pressed and clicks it when released over it; a press that moves far enough on a
// scroll view drags it instead; a press anywhere else is a tap through the world's ray cast at
// once, so cards answer without waiting for the release. Points are in world units.
class PointerInput {
 public:
  explicit PointerInput(World& world) : world_(world) {}
  static constexpr float kDragThreshold = 0.1f;  // world units (10 pixels at 1080 lines)

  void Down(Vec2 point);
  void Move(Vec2 point);
  void Up(Vec2 point);
  void Cancel();
  bool IsDown() const { return down_; }

 private:
  void Press(Node* button);
  void Release();
  World& world_;
  bool down_ = false;
  bool dragging_ = false;
  Vec2 downPoint_{0, 0};
  uint64_t button_ = 0;  // ids, so that a node destroyed meanwhile is simply gone
  uint64_t dragTarget_ = 0;
  uint64_t pointTarget_ = 0;
};

}  // namespace engine
