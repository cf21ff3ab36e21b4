#pragma once

#include <functional>

#include "engine/node.h"

namespace summit {

// The loading curtain: four panels that close over the screen while a scene changes.
class Loading : public engine::Node {
 public:
  Loading();
  void OnShowLoading(std::function<void()> callback);
  bool isShow = false;
  engine::Node* left = nullptr;
  engine::Node* right = nullptr;
  engine::Node* top = nullptr;
  engine::Node* down = nullptr;
};

}  // namespace summit
