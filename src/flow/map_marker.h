#pragma once

#include <functional>

#include "engine/node.h"
#include "shell/mono_singleton.h"

namespace summit {

// The player's marker on the island map and the world chooser: it stands on a button and jumps
// to the next one. It lives with its scene.
class MapMarker : public MonoSingleton<MapMarker> {
 public:
  MapMarker();
  engine::Node* character = nullptr;  // stands with its foot on its position
  engine::Vec3 position{0, 0, 0};     // where the last SetCharacter put it
  engine::Node* target = nullptr;     // the button it stands on or jumps to

  // Places the marker at once.
  void SetCharacter(engine::Vec3 at, engine::Node* on);
  // The previous target stops pulsing; unless the marker already stands at `to`, it jumps there
  // (after 0.2 s, one arc of 1 unit in 1 s), then `callback` runs.
  void Jump(engine::Vec3 to, std::function<void()> callback, engine::Node* on);
  bool IsJumping() const;

  static constexpr float kJumpDelay = 0.2f, kJumpTime = 1.0f, kJumpHeight = 1.0f;

 private:
  std::string TweenId() const { return "Character_" + std::to_string(Id()); }
};

}  // namespace summit
