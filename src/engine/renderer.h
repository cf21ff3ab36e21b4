#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/node.h"

namespace engine {

class World;

struct DrawItem {
  const Node* node;
  SortingLayer layer;
  int order;
  uint32_t sequence;  // tree order: later draws in front within the same layer and order
  float alpha;
  const Node* clip = nullptr;  // the nearest Mask above the node: drawing stays inside its rectangle
};

// Everything visible, back to front: sorting layer, then order, then tree order. Nodes under a
// Canvas take the canvas's layer and order; nodes under a Mask are clipped to it.
std::vector<DrawItem> BuildDrawList(World& world);

// Everything about an item that shows on screen, and what is drawn just before it (so that a
// change of order is a change too).
uint64_t DrawItemHash(const DrawItem& item, const Node* before);

// Draws the world. The headless renderer draws nothing; the window and screenshot backends live
// with the application.
class Renderer {
 public:
  virtual ~Renderer() = default;
  virtual void Present(World& world) = 0;
  virtual bool Screenshot(World& /*world*/, const std::string& /*pngPath*/) { return false; }
};

class HeadlessRenderer final : public Renderer {
 public:
  void Present(World& world) override;
  uint64_t Frames() const { return frames_; }
  size_t LastItemCount() const { return lastItems_; }

 private:
  uint64_t frames_ = 0;
  size_t lastItems_ = 0;
};

}  // namespace engine
