#pragma once

#include <cstddef>
#include <vector>

namespace engine {

class Node;

// What changed on screen since the renderer last drew the changes: the nodes that moved (a new
// position, turn or scale) or faded (a new alpha), each with its subtree, or everything. Only
// motion names what it moved; whatever else may change the screen marks everything: game code
// run in a frame (updates, timers, routines, callbacks, taps, keys), a change of the tree, a node
// deleted, and anything done between frames (announced with World::MarkAllChanged).
class ChangeLog {
 public:
  void Moved(const Node* node) {
    if (all_ || (!moved_.empty() && moved_.back() == node)) return;
    if (moved_.size() >= kMostMoved) return All();  // nobody has looked for a while
    moved_.push_back(node);
  }
  void All() {
    all_ = true;
    moved_.clear();
  }
  bool IsAll() const { return all_; }
  const std::vector<const Node*>& MovedNodes() const { return moved_; }
  // The renderer has drawn what changed.
  void Clear() {
    all_ = false;
    moved_.clear();
  }

 private:
  static constexpr size_t kMostMoved = 4096;
  bool all_ = true;
  std::vector<const Node*> moved_;
};

}  // namespace engine
