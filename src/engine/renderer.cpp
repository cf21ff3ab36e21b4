#include "engine/renderer.h"

#include <algorithm>

#include "engine/ui.h"
#include "engine/widgets.h"
#include "engine/world.h"

namespace engine {

namespace {
void Collect(const Node& node, bool inCanvas, SortingLayer layer, int order, float alpha, const Node* clip,
             uint32_t& seq, std::vector<DrawItem>& out) {
  if (!node.ActiveSelf() || node.IsDestroyed()) return;
  if (dynamic_cast<const Canvas*>(&node)) {
    inCanvas = true;
    layer = node.layer;
    order = node.order;
  } else if (!inCanvas) {
    layer = node.layer;
    order = node.order;
  }
  alpha *= node.alpha;
  if ((node.sprite || node.label) && (alpha > 0 || node.blocksRaycasts)) {
    out.push_back(DrawItem{&node, layer, order, seq++, alpha, clip});
  }
  if (dynamic_cast<const Mask*>(&node)) clip = &node;
  for (auto& c : node.Children()) Collect(*c, inCanvas, layer, order, alpha, clip, seq, out);
}
}  // namespace

std::vector<DrawItem> BuildDrawList(World& world) {
  std::vector<DrawItem> out;
  uint32_t seq = 0;
  if (world.SceneRoot()) Collect(*world.SceneRoot(), false, SortingLayer::Default, 0, 1, nullptr, seq, out);
  Collect(world.PersistentRoot(), false, SortingLayer::Default, 0, 1, nullptr, seq, out);
  std::stable_sort(out.begin(), out.end(), [](const DrawItem& a, const DrawItem& b) {
    if (a.layer != b.layer) return a.layer < b.layer;
    return a.order < b.order;
  });
  return out;
}

void HeadlessRenderer::Present(World& world) {
  lastItems_ = BuildDrawList(world).size();
  ++frames_;
}

}  // namespace engine
