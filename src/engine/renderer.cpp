/*
 * Flattens the node trees of a world into a back-to-front list of draw items and hashes what a
 * single item shows. BuildDrawList runs Collect over the scene tree and then the persistent one,
 * with one sequence counter for both, before it sorts. HeadlessRenderer builds the same list but
 * keeps only its size.
 */
#include "engine/renderer.h"

#include <algorithm>

#include "engine/hash.h"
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
  // Alpha multiplies down the tree, so 0.5 under 0.5 gives 0.25. A node at 0 is still listed when
  // it blocks raycasts.
  if ((node.sprite || node.label) && (alpha > 0 || node.blocksRaycasts)) {
    out.push_back(DrawItem{&node, layer, order, seq++, alpha, clip});
  }
  // Set after the node's own item is pushed, so a mask is clipped by the mask above it and not by
  // itself.
  if (dynamic_cast<const Mask*>(&node)) clip = &node;
  for (auto& c : node.Children()) Collect(*c, inCanvas, layer, order, alpha, clip, seq, out);
}
}  // namespace

std::vector<DrawItem> BuildDrawList(World& world) {
  std::vector<DrawItem> out;
  uint32_t seq = 0;
  if (world.SceneRoot()) Collect(*world.SceneRoot(), false, SortingLayer::Default, 0, 1, nullptr, seq, out);
  Collect(world.PersistentRoot(), false, SortingLayer::Default, 0, 1, nullptr, seq, out);
  // On a tie the persistent nodes stay behind the scene's in the list, and so draw over them.
  std::stable_sort(out.begin(), out.end(), [](const DrawItem& a, const DrawItem& b) {
    if (a.layer != b.layer) return a.layer < b.layer;
    return a.order < b.order;
  });
  return out;
}

uint64_t DrawItemHash(const DrawItem& item, const Node* before) {
  Fnv1a h;
  const Node& n = *item.node;
  h.Add(&n);
  h.Add(before);
  h.Add(static_cast<int>(item.layer));
  h.Add(item.order);
  h.Add(item.alpha);
  h.Add(item.clip);
  // Moving a mask changes what shows of an item that itself stays put, so the mask's matrix counts
  // too.
  if (item.clip) h.Add(item.clip->WorldMatrix());
  h.Add(n.WorldMatrix());
  h.Add(n.tint);
  if (n.sprite) {
    const Sprite& s = *n.sprite;
    h.Add(s.image), h.Add(s.doubleSided), h.Add(s.size), h.Add(s.pivot), h.Add(s.color), h.Add(s.fillAmount), h.Add(s.cornerRadius);
  }
  if (n.label) {
    const Label& l = *n.label;
    h.Add(l.text), h.Add(l.fontSize), h.Add(l.color), h.Add(static_cast<int>(l.align)), h.Add(l.box), h.Add(l.bold), h.Add(l.outline);
  }
  return h.h;
}

void HeadlessRenderer::Present(World& world) {
  lastItems_ = BuildDrawList(world).size();
  ++frames_;
}

}  // namespace engine
