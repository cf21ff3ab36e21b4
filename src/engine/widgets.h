#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/ui.h"

namespace engine {

// Receives a drag that starts on it or on anything below it (points in world units).
class DragTarget {
 public:
  virtual ~DragTarget() = default;
  virtual void OnBeginDrag(Vec2 worldPoint) = 0;
  virtual void OnDrag(Vec2 worldPoint) = 0;
  virtual void OnEndDrag(Vec2 worldPoint) = 0;
};

// A node whose sprite rectangle clips everything drawn below it, and taps too.
class Mask : public Node {
 public:
  Mask(std::string name, Vec2 size);
};

enum class DragPhase { Begin, Move, End };

// A scrolling viewport over one `content` node. The content's origin sits at the viewport's top
// left corner when the scroll position is (0, 0); moving right along the content means a negative
// x position, moving down a positive y, in the scroll view's local units. Drags move it along the
// allowed axes within the content's size; released, it glides on and slows down.
class ScrollView : public Mask, public DragTarget {
 public:
  ScrollView(std::string name, Vec2 viewport);
  Node* content = nullptr;
  bool horizontal = true;
  bool vertical = true;
  bool inertia = true;
  float decelerationRate = 0.135f;  // share of the speed kept after one second
  Vec2 contentSize{0, 0};
  Vec2 velocity{0, 0};

  Vec2 Viewport() const { return sprite->size; }
  Vec2 Position() const { return position_; }
  void SetPosition(Vec2 position);  // clamped to the content
  void StopMovement();
  bool IsDragging() const { return dragging_; }

  // Told of every drag phase with the scroll position after it.
  using DragListener = std::function<void(DragPhase, Vec2 position)>;
  void AddDragListener(const Node* owner, DragListener listener);
  void RemoveDragListeners(const Node* owner);

  void OnBeginDrag(Vec2 worldPoint) override;
  void OnDrag(Vec2 worldPoint) override;
  void OnEndDrag(Vec2 worldPoint) override;
  void Update(float dt) override;

 protected:
  void Awake() override;

 private:
  Vec2 Clamp(Vec2 p) const;
  Vec2 Local(Vec2 worldPoint) const;
  void Apply();
  void Notify(DragPhase phase);
  Vec2 position_{0, 0};
  Vec2 dragStartPointer_{0, 0}, dragStartPosition_{0, 0}, lastPosition_{0, 0};
  bool dragging_ = false;
  struct Listener {
    const Node* owner;
    DragListener fn;
  };
  std::vector<Listener> listeners_;
};

// One line of text typed by the player. Tapping it takes the keyboard; the window feeds it the
// typed text, Backspace and Enter.
class InputField : public Button {
 public:
  InputField(std::string name, Vec2 size, std::string placeholder = {});
  ~InputField() override;
  std::string text;
  std::string placeholder;
  size_t characterLimit = 0;  // 0: no limit
  std::function<void(const std::string&)> onValueChanged;
  std::function<void(const std::string&)> onEndEdit;

  static InputField* Focused();
  void Focus();
  void Blur();
  bool IsFocused() const { return Focused() == this; }
  void Insert(const std::string& utf8);
  void Backspace();
  void SetText(const std::string& value);
  // Marks the whole text, so that the next key typed replaces it (a suggested value).
  void SelectAll();
  bool IsSelected() const { return selected_; }

 protected:
  void OnDisable() override;

 private:
  void Refresh();
  Node* label_ = nullptr;
  Node* caret_ = nullptr;
  Node* selection_ = nullptr;
  bool caretOn_ = false;
  bool selected_ = false;
};

// A value from 0 to 1 on a horizontal track, set by tapping the track or dragging along it.
// `onValueChanged` hears every change the player makes; `onRelease` the value when a tap or a
// drag ends.
class Slider : public Node, public DragTarget, public PointTapTarget {
 public:
  Slider(std::string name, Vec2 size);
  std::function<void(float)> onValueChanged;
  std::function<void(float)> onRelease;

  float Value() const { return value_; }
  void SetValue(float value);  // without telling the listeners
  // The world point of a value along the track.
  Vec3 PointOf(float value) const;

  void OnBeginDrag(Vec2 worldPoint) override { Change(ValueAt(worldPoint)); }
  void OnDrag(Vec2 worldPoint) override { Change(ValueAt(worldPoint)); }
  void OnEndDrag(Vec2 worldPoint) override;
  void OnTapAt(Vec2 worldPoint) override;

 private:
  float ValueAt(Vec2 worldPoint) const;
  void Change(float value);
  float width_ = 0;
  float value_ = 0;
  Node* fill_ = nullptr;
  Node* knob_ = nullptr;
};

// Bars of two stacked series, one pair of values per bar, drawn as plain quads from a base line:
// the lower series at the bottom, the upper one on top of it, each bar as high as its total over
// the largest total. A bar without values draws nothing above the line.
class BarChart : public Node {
 public:
  BarChart(std::string name, Vec2 size, Color lower, Color upper);
  void SetValues(const std::vector<std::pair<int, int>>& values);
  // The quads of bar i: its lower and its upper part (height 0 when the value is 0).
  std::pair<const Node*, const Node*> Bar(size_t i) const { return {lower_[i], upper_[i]}; }
  size_t Count() const { return lower_.size(); }

 private:
  Vec2 size_;
  Color lowerColor_, upperColor_;
  std::vector<Node*> lower_, upper_;
};

// The node with this id in the world's trees, or null once it is gone.
Node* FindNodeById(World& world, uint64_t id);

}  // namespace engine
