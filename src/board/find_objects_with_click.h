#pragma once

#include <vector>

#include "engine/node.h"

namespace summit {

// Turns a tap into the list of objects under it and hands that list to the desk, then to the piles.
class FindObjectsWithClick : public engine::Node {
 public:
  FindObjectsWithClick() : engine::Node("FindObjectsWithClick") {}
  bool IsRunning = true;
  void OnPointerDown(const std::vector<engine::Node*>& hits);

 protected:
  void Awake() override;
};

}  // namespace summit
