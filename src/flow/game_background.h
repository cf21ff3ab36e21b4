#pragma once

#include "engine/node.h"

namespace summit {

// The card table's background: the picture of the current world from the type catalogue, or the
// plain table when the catalogue has none for it.
class GameBackground : public engine::Node {
 public:
  GameBackground() : engine::Node("GameBackground") {}

 protected:
  void Start() override;
};

}  // namespace summit
