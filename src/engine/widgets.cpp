/*
 * Builds interface widgets out of plain nodes: a stacked bar chart, a clipping scroll view, a
 * one-line text field and a slider. Each widget creates its child quads and labels in its
 * constructor or on new data, then keeps raw pointers to them and moves or resizes them when its
 * state changes. Pointer input arrives in world units and is turned into local units first, so the
 * widgets work at any position or scale. Text fields share one focus pointer, so at most one of
 * them has the keyboard.
 */
#include "engine/widgets.h"

#include <algorithm>
#include <cmath>

#include "engine/sdl_text.h"
#include "engine/world.h"

namespace engine {

namespace {
// Set by `Focus`, and cleared by `Blur` and the destructor so that it does not outlive its field.
InputField* g_focused = nullptr;

// Depth first. A matching node that is already marked destroyed counts as not found.
Node* FindIn(Node& node, uint64_t id) {
  if (node.Id() == id) return node.IsDestroyed() ? nullptr : &node;
  for (auto& c : node.Children()) {
    if (Node* found = FindIn(*c, id)) return found;
  }
  return nullptr;
}

// Counts the bytes that do not have the form 10xxxxxx, which continue a UTF-8 sequence: "é" is two
// bytes and counts once.
size_t CodePoints(const std::string& s) {
  return static_cast<size_t>(std::count_if(s.begin(), s.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}
}  // namespace

BarChart::BarChart(std::string name, Vec2 size, Color lower, Color upper)
    : Node(std::move(name)), size_(size), lowerColor_(lower), upperColor_(upper) {
  AddImage(*this, "line", {size.x, 4}, Color{1, 1, 1, 0.5f})->SetLocalPosition({0, -size.y / 2, 0});
}

// Rebuilds all bars, so node pointers obtained from `Bar` before this call must not be kept. With
// size 200 x 100 and values {1,3} and {2,0}, the largest total is 4, a unit is 25 high and a slot
// 100 wide: the first bar stands at x = -50 with parts 25 and 75 high.
void BarChart::SetValues(const std::vector<std::pair<int, int>>& values) {
  for (Node* bar : lower_) bar->Destroy();
  for (Node* bar : upper_) bar->Destroy();
  lower_.clear();
  upper_.clear();
  int largest = 0;
  // Negative values count as 0 here and in the heights below.
  for (auto [a, b] : values) largest = std::max(largest, std::max(a, 0) + std::max(b, 0));
  const float slot = values.empty() ? 0 : size_.x / static_cast<float>(values.size());
  const float unit = largest > 0 ? size_.y / static_cast<float>(largest) : 0;
  for (size_t i = 0; i < values.size(); ++i) {
    const float x = -size_.x / 2 + slot * (static_cast<float>(i) + 0.5f);
    const float low = static_cast<float>(std::max(values[i].first, 0)) * unit;
    const float high = static_cast<float>(std::max(values[i].second, 0)) * unit;
    auto bar = [&](const char* part, float bottom, float height, Color color) {
      Node* quad = AddImage(*this, part, {slot * 0.7f, height}, color);
      quad->sprite->pivot = {0.5f, 0};
      quad->SetLocalPosition({x, -size_.y / 2 + bottom, 0});
      // An empty part is hidden but still stored, so `lower_` and `upper_` keep one entry per
      // value.
      quad->SetActive(height > 0);
      return quad;
    };
    lower_.push_back(bar("lower", 0, low, lowerColor_));
    upper_.push_back(bar("upper", low, high, upperColor_));
  }
}

Node* FindNodeById(World& world, uint64_t id) {
  if (id == 0) return nullptr;
  if (world.SceneRoot()) {
    if (Node* n = FindIn(*world.SceneRoot(), id)) return n;
  }
  return FindIn(world.PersistentRoot(), id);
}

Mask::Mask(std::string name, Vec2 size) : Node(std::move(name)) {
  Sprite s;
  s.size = size;
  // Fully transparent: the sprite is there for its rectangle.
  s.color = Color{1, 1, 1, 0};
  sprite = s;
}

ScrollView::ScrollView(std::string name, Vec2 viewport) : Mask(std::move(name), viewport) {
  blocksRaycasts = true;
  content = AddNew<Node>("Content");
  Apply();
}

// Done here because a node gets its world when it is attached, just before `Awake`.
void ScrollView::Awake() {
  // A gliding view moves every frame: the window keeps drawing it at full rate.
  GetWorld()->AddActivity(this, [this] { return !dragging_ && (velocity.x != 0 || velocity.y != 0); });
}

// A 300 wide view over 500 wide content allows x from -200 to 0. Content smaller than the view, or
// an axis switched off, pins that axis to 0.
Vec2 ScrollView::Clamp(Vec2 p) const {
  const Vec2 view = Viewport();
  const float minX = -std::max(0.0f, contentSize.x - view.x);
  const float maxY = std::max(0.0f, contentSize.y - view.y);
  p.x = horizontal ? std::clamp(p.x, minX, 0.0f) : 0;
  p.y = vertical ? std::clamp(p.y, 0.0f, maxY) : 0;
  return p;
}

void ScrollView::Apply() {
  const Vec2 view = Viewport();
  // In a 300 x 200 view, position (-50, 20) puts the content at (-200, 120).
  content->SetLocalPosition({-view.x / 2 + position_.x, view.y / 2 + position_.y, 0});
}

void ScrollView::SetPosition(Vec2 position) {
  position_ = Clamp(position);
  Apply();
}

void ScrollView::StopMovement() { velocity = {0, 0}; }

Vec2 ScrollView::Local(Vec2 worldPoint) const {
  // The node's own z keeps the point in the view's plane when the transform is inverted.
  const Vec3 p = WorldMatrix().Inverse().Point({worldPoint.x, worldPoint.y, WorldPosition().z});
  return {p.x, p.y};
}

void ScrollView::AddDragListener(const Node* owner, DragListener listener) { listeners_.push_back({owner, std::move(listener)}); }

void ScrollView::RemoveDragListeners(const Node* owner) {
  std::erase_if(listeners_, [&](const Listener& l) { return l.owner == owner; });
}

void ScrollView::Notify(DragPhase phase) {
  // A copy, so a listener may add or remove listeners while it runs. One removed midway is still
  // called this time.
  const auto listeners = listeners_;
  for (const auto& l : listeners) {
    if (l.fn) l.fn(phase, position_);
  }
}

void ScrollView::OnBeginDrag(Vec2 worldPoint) {
  dragging_ = true;
  velocity = {0, 0};
  dragStartPointer_ = Local(worldPoint);
  dragStartPosition_ = position_;
  lastPosition_ = position_;
  // Needed even before any glide: `Update` measures the drag speed.
  EnableUpdate(true);
  Notify(DragPhase::Begin);
}

void ScrollView::OnDrag(Vec2 worldPoint) {
  if (!dragging_) return;
  // Measured from where the drag began rather than from the last move, so rounding does not add
  // up, and after an overshoot the content moves again only once the pointer is back in range.
  const Vec2 delta = Local(worldPoint) - dragStartPointer_;
  SetPosition(dragStartPosition_ + delta);
  Notify(DragPhase::Move);
}

void ScrollView::OnEndDrag(Vec2 /*worldPoint*/) {
  if (!dragging_) return;
  dragging_ = false;
  Notify(DragPhase::End);
}

// While dragging, blends the measured speed into `velocity`, with weight 0.2 for a step of 0.02 s
// and the full measure from 0.1 s on. After release it moves the view by that velocity until both
// axes are slower than 1 unit per second, then switches its own updates off until the next drag.
void ScrollView::Update(float dt) {
  if (dt <= 0) return;
  if (dragging_) {
    const Vec2 now = (position_ - lastPosition_) * (1 / dt);
    velocity = velocity + (now - velocity) * std::min(1.0f, dt * 10);
    lastPosition_ = position_;
    return;
  }
  if (!inertia || (std::fabs(velocity.x) < 1 && std::fabs(velocity.y) < 1)) {
    velocity = {0, 0};
    EnableUpdate(false);
    return;
  }
  const Vec2 wanted = position_ + velocity * dt;
  SetPosition(wanted);
  // A clamped coordinate means the edge was reached: that axis stops and the other glides on.
  if (position_.x != wanted.x) velocity.x = 0;
  if (position_.y != wanted.y) velocity.y = 0;
  // The power of `dt` makes the slowdown independent of the frame rate: steps that add up to one
  // second multiply to `decelerationRate`.
  velocity = velocity * std::pow(decelerationRate, dt);
}

InputField::InputField(std::string name, Vec2 size, std::string placeholderText)
    : Button(std::move(name), {}, size), placeholder(std::move(placeholderText)) {
  sprite->image = "ui/field";
  sprite->color = Color::White();
  sprite->cornerRadius = std::min(size.y / 2, 20.0f);
  selection_ = AddImage(*this, "Selection", {0, size.y * 0.62f}, Color::Rgb(0xb3d4fc));
  selection_->sprite->pivot = {0, 0.5f};
  selection_->SetActive(false);
  label_ = AddText(*this, "Text", "", size.y * 0.5f, {size.x - 40, size.y}, Color::Rgb(0x1b2430), TextAlign::Left);
  caret_ = AddImage(*this, "Caret", {4, size.y * 0.6f}, Color::Rgb(0x1b2430));
  caret_->SetActive(false);
  AddListener([this] {
    Focus();
    selected_ = false;  // a tap puts the caret at the end
    Refresh();
  });
  // Must come after the selection, label and caret exist, since it writes to all three.
  Refresh();
}

InputField::~InputField() {
  if (g_focused == this) g_focused = nullptr;
}

InputField* InputField::Focused() { return g_focused; }

void InputField::Focus() {
  if (g_focused == this) return;
  // The old field ends its edit, callback included, before this one takes the focus.
  if (g_focused) g_focused->Blur();
  g_focused = this;
  caretOn_ = true;
  InvokeRepeating("Caret", 0.5f, 0.5f, [this] {
    caretOn_ = !caretOn_;
    Refresh();
  });
  Refresh();
}

void InputField::Blur() {
  selected_ = false;
  if (g_focused != this) {
    Refresh();
    return;
  }
  // Focus is given up before the callback, so a further `Blur` from inside it does not report the
  // end twice.
  g_focused = nullptr;
  CancelInvoke("Caret");
  Refresh();
  if (onEndEdit) onEndEdit(text);
}

void InputField::OnDisable() { Blur(); }

// Drops line breaks and tabs, replaces a selected text, then cuts the addition to the limit by
// whole code points.
void InputField::Insert(const std::string& utf8) {
  std::string added;
  for (char c : utf8) {
    if (c == '\n' || c == '\r' || c == '\t') continue;  // one line
    added += c;
  }
  if (added.empty()) return;
  if (selected_) {
    selected_ = false;
    text.clear();
  }
  if (characterLimit > 0) {
    // With a limit of 5 and "abcd" present there is room for 1, so inserting "éa" keeps the two
    // bytes of "é". A text already over the limit gives 0 instead of wrapping around.
    const size_t room = characterLimit > CodePoints(text) ? characterLimit - CodePoints(text) : 0;
    size_t keep = 0, points = 0;
    while (keep < added.size()) {
      size_t next = keep + 1;
      while (next < added.size() && (static_cast<unsigned char>(added[next]) & 0xC0) == 0x80) ++next;
      if (points == room) break;
      keep = next;
      ++points;
    }
    added.resize(keep);
    if (added.empty()) return;
  }
  text += added;
  Refresh();
  if (onValueChanged) onValueChanged(text);
}

void InputField::Backspace() {
  if (selected_) {
    selected_ = false;
    text.clear();
    Refresh();
    if (onValueChanged) onValueChanged(text);
    return;
  }
  if (text.empty()) return;
  // Steps back over continuation bytes to the start of the last code point, so "aé" becomes "a".
  size_t cut = text.size() - 1;
  while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
  text.erase(cut);
  Refresh();
  if (onValueChanged) onValueChanged(text);
}

// Set from code: `onValueChanged` is not called and `characterLimit` is not applied.
void InputField::SetText(const std::string& value) {
  text = value;
  selected_ = false;
  Refresh();
}

void InputField::SelectAll() {
  selected_ = !text.empty();
  Refresh();
}

// Has to run after any change to the text, focus, selection or caret state, since the child nodes
// show what it last wrote.
void InputField::Refresh() {
  const bool empty = text.empty();
  label_->label->text = empty ? placeholder : text;
  label_->label->color = empty ? Color::Rgb(0x8a93a0) : Color::Rgb(0x1b2430);
  const Vec2 box = label_->label->box;
  float width = 0;
  if (!empty) {
    Label measured = *label_->label;
    measured.box = {0, 0};
    // Capped at the box, so a long text leaves the caret at the right edge. In a box 360 wide, a
    // text of 100 puts the caret at -76.
    width = std::min(MeasureLabel(measured).x, box.x);
  }
  caret_->SetLocalPosition({-box.x / 2 + width + 4, 0, 0});
  caret_->SetActive(IsFocused() && caretOn_ && !selected_);
  selection_->SetActive(selected_);
  selection_->sprite->size.x = width + 8;
  selection_->SetLocalPosition({-box.x / 2 - 4, 0, 0});
}

Slider::Slider(std::string name, Vec2 size) : Node(std::move(name)), width_(size.x) {
  // The whole row takes taps, so that a thin track is easy to hit.
  Sprite area;
  // Adds `size.y` at either end, the knob's radius, so the knob can be grabbed at 0 and at 1.
  area.size = {size.x + size.y * 2, size.y * 2.4f};
  area.color = Color{0, 0, 0, 0};
  sprite = area;
  blocksRaycasts = true;
  auto* track = AddImage(*this, "track", size, Color::Rgb(0x10243a), "ui/bar_frame");
  track->sprite->cornerRadius = size.y / 2;
  fill_ = AddImage(*this, "fill", size, Color::Rgb(0xf2c14e), "ui/bar_fill");
  fill_->SetLocalPosition({-size.x / 2, 0, 0});
  fill_->sprite->pivot = {0, 0.5f};
  fill_->sprite->cornerRadius = size.y / 2;
  knob_ = AddImage(*this, "knob", {size.y * 2, size.y * 2}, Color::White(), "ui/dot");
  knob_->sprite->cornerRadius = size.y;
  SetValue(0);
}

void Slider::SetValue(float value) {
  value_ = std::clamp(value, 0.0f, 1.0f);
  fill_->sprite->fillAmount = value_;
  // On a track 200 wide, a value of 0.25 puts the knob at x = -50.
  knob_->SetLocalPosition({(value_ - 0.5f) * width_, 0, 0});
}

Vec3 Slider::PointOf(float value) const {
  return WorldMatrix().Point({(std::clamp(value, 0.0f, 1.0f) - 0.5f) * width_, 0, 0});
}

// The inverse of `PointOf`, clamped beyond the ends. The track's width must not be 0.
float Slider::ValueAt(Vec2 worldPoint) const {
  const Mat4& m = WorldMatrix();
  const Vec3 local = m.Inverse().Point({worldPoint.x, worldPoint.y, m.t.z});
  return std::clamp(local.x / width_ + 0.5f, 0.0f, 1.0f);
}

void Slider::Change(float value) {
  const float before = value_;
  SetValue(value);
  // Compared after clamping, so dragging on past an end does not repeat the callback.
  if (value_ != before && onValueChanged) onValueChanged(value_);
}

void Slider::OnEndDrag(Vec2 worldPoint) {
  Change(ValueAt(worldPoint));
  // Called even when the value did not change, and after `onValueChanged` if it did.
  if (onRelease) onRelease(value_);
}

void Slider::OnTapAt(Vec2 worldPoint) {
  Change(ValueAt(worldPoint));
  if (onRelease) onRelease(value_);
}

}  // namespace engine
