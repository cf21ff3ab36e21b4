#pragma once

#include <functional>

#include "engine/node.h"
#include "shell/mono_singleton.h"

namespace summit {

// The player's marker on the island map: placed on a level button, and jumping to the next one.
class CharacterUtility : public MonoSingleton<CharacterUtility> {
 public:
  CharacterUtility();
  engine::Node* character = nullptr;  // the marker, standing with its foot on its position
  engine::Node* animator = nullptr;   // the marker's picture, which bobs while it waits
  engine::Vec3 position{0, 0, 0};     // where the last SetCharacter put it
  engine::Node* target = nullptr;     // the level button it stands on

  void SetCharacter(engine::Vec3 at, engine::Node* on, std::function<void()> callback = {});
  void Jump(engine::Vec3 to, std::function<void()> callback, engine::Node* on);

 protected:
  void Start() override;

 private:
  engine::Node* LiveTarget() const;
  uint64_t targetId_ = 0;
};

}  // namespace summit
