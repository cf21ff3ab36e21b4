/*
 * Builds interface elements as ordinary scene nodes and routes taps to them. A tap first goes
 * through the hit test, which walks the draw list backwards so that what is seen on top answers
 * first. Only when no surface takes it does the tap reach the world's own tap handlers. Buttons
 * can also be looked up by command, through the tree instead of the draw list.
 */
#include "engine/ui.h"

#include <cmath>

#include "engine/renderer.h"
#include "engine/world.h"

namespace engine {

Canvas::Canvas(std::string name, SortingLayer sortingLayer, int sortingOrder) : Node(std::move(name)) {
  layer = sortingLayer;
  order = sortingOrder;
  // 1 / 100 gives 0.01, so the canvas half height of 540 units spans 5.4 world units.
  SetLocalScale(1 / kUnitsPerWorld);
}

Node* AddImage(Node& parent, std::string name, Vec2 size, Color color, std::string image) {
  auto* node = parent.AddNew<Node>(std::move(name));
  Sprite s;
  s.image = std::move(image);
  s.size = size;
  s.color = color;
  node->sprite = s;
  return node;
}

Node* AddText(Node& parent, std::string name, std::string text, float fontSize, Vec2 box, Color color, TextAlign align) {
  auto* node = parent.AddNew<Node>(std::move(name));
  Label l;
  l.text = std::move(text);
  l.fontSize = fontSize;
  l.box = box;
  l.color = color;
  l.align = align;
  node->label = l;
  return node;
}

void SetText(Node* node, const std::string& text) {
  if (!node) return;
  if (!node->label) node->label = Label{};
  // Unchanged text returns before anything is noted, so callers may set the same text repeatedly
  // without causing a redraw.
  if (node->label->text == text) return;
  node->label->text = text;
  if (World* world = node->GetWorld()) world->Changes().Moved(node);
}

Button::Button(std::string name, std::string cmd, Vec2 size) : Node(std::move(name)), command(std::move(cmd)) {
  Sprite s;
  s.image = "ui/button";  // the shared button skin; a plain rounded quad where there is no art
  s.size = size;
  s.color = Color::Rgb(0x3b7dd8);
  s.cornerRadius = 24;
  sprite = s;
  blocksRaycasts = true;
}

// The hook runs before the listeners, and neither runs while the button is not interactable.
void Button::Click() {
  if (!interactable) return;
  if (auto* world = GetWorld(); world && world->ButtonClickHook()) world->ButtonClickHook()(*this);
  auto listeners = listeners_;  // a listener may change the list
  for (auto& fn : listeners) {
    if (fn) fn();
  }
}

void Button::SetCaption(const std::string& text) {
  Node* caption = FindChild("Caption");
  if (!caption) {
    // The caption is made on first use with the button's size as its box; SetText below then finds
    // equal text and returns early.
    caption = AddText(*this, "Caption", text, 44, sprite ? sprite->size : Vec2{300, 110});
    caption->label->bold = true;
  }
  SetText(caption, text);
}

// Tests the button's centre, not its edges: one half off screen still counts while its centre is
// within the camera's bounds, with a small tolerance for rounding.
bool Button::IsPressable() const {
  if (!interactable || IsDestroyed() || !ActiveInHierarchy()) return false;
  const Vec3 scale = WorldScale();
  if (std::fabs(scale.x) < 1e-6f || std::fabs(scale.y) < 1e-6f) return false;
  World* world = GetWorld();
  if (!world) return false;
  const Vec3 p = WorldPosition();
  return std::fabs(p.x) <= world->CameraHalfWidth() + 1e-3f && std::fabs(p.y) <= World::kCameraHalfHeight + 1e-3f;
}

namespace {
// Registers its layout when it joins the world, so that it may be made before its tree does.
class LayoutHook final : public Node {
 public:
  explicit LayoutHook(std::function<void()> layout) : Node("Layout"), layout_(std::move(layout)) {}

 protected:
  void Awake() override { GetWorld()->AddLayout(this, layout_); }

 private:
  std::function<void()> layout_;
};

// Takes the point into the node's own space, so rotation and scale need no special case. A 300 by
// 110 box with a centred pivot accepts x from -150 to 150 and y from -55 to 55. A node without a
// sprite or label, or with an empty size, is never hit.
bool Contains(const Node& node, Vec2 point) {
  Vec2 size{0, 0}, pivot{0.5f, 0.5f};
  if (node.sprite) {
    size = node.sprite->size;
    pivot = node.sprite->pivot;
  } else if (node.label) {
    size = node.label->box;
  }
  if (size.x <= 0 || size.y <= 0) return false;
  const Mat4& m = node.WorldMatrix();
  if (std::fabs(m.ax.x * m.ay.y - m.ax.y * m.ay.x) < 1e-12f) return false;  // scaled to nothing
  const Vec3 local = m.Inverse().Point({point.x, point.y, m.t.z});
  const float left = -pivot.x * size.x, bottom = -pivot.y * size.y;
  return local.x >= left && local.x <= left + size.x && local.y >= bottom && local.y <= bottom + size.y;
}

// Depth first, children before the node itself. A match that cannot be pressed does not end the
// search, and an inactive child hides its whole subtree.
Button* FindIn(Node& node, const std::string& command) {
  // Later children are drawn in front, so they are searched first.
  for (auto it = node.Children().rbegin(); it != node.Children().rend(); ++it) {
    if (!(*it)->ActiveSelf()) continue;
    if (Button* b = FindIn(**it, command)) return b;
  }
  auto* button = dynamic_cast<Button*>(&node);
  return button && button->command == command && button->IsPressable() ? button : nullptr;
}
}  // namespace

void AddLayout(Node& parent, std::function<void()> layout) { parent.AddNew<LayoutHook>(std::move(layout)); }

Node* UiHitTest(World& world, Vec2 point) {
  const auto items = BuildDrawList(world);
  for (auto it = items.rbegin(); it != items.rend(); ++it) {
    const Node* n = it->node;
    // A clipped node is hit only where the point also lies inside its clip node, so parts scrolled
    // out of view take no taps.
    if (n->blocksRaycasts && n->ActiveInHierarchy() && Contains(*n, point) && (!it->clip || Contains(*it->clip, point))) {
      return const_cast<Node*>(n);
    }
  }
  return nullptr;
}

Button* FindPressable(Node& root, const std::string& command) { return FindIn(root, command); }

void World::Tap(Vec2 worldPoint) {
  NoteInput();
  changes_.All();
  if (Node* surface = UiHitTest(*this, worldPoint)) {
    if (auto* button = dynamic_cast<Button*>(surface)) button->Click();
    if (auto* target = dynamic_cast<PointTapTarget*>(surface)) target->OnTapAt(worldPoint);
    // Any surface hit ends the tap here, even one that is neither a button nor a tap target; this
    // is how a plain panel shields the table.
    return;
  }
  const auto hits = RayCast(worldPoint);
  if (hits.empty()) return;
  const auto handlers = tapHandlers_;  // a handler may add or remove handlers
  for (const auto& h : handlers) {
    if (h.fn) h.fn(hits);
  }
}

}  // namespace engine
