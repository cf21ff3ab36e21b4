#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/node.h"

namespace engine {

// The user-interface canvas: 1920 × 1080 units with its origin at the centre and y up, drawn on
// its own sorting layer. Its scale of 0.01 puts canvas units into world units, so one query
// serves taps on the table and on the interface.
class Canvas : public Node {
 public:
  static constexpr float kUnitsPerWorld = 100;
  static constexpr float kHalfHeight = 540;  // of the 1920 × 1080 canvas, in its units
  explicit Canvas(std::string name = "Canvas", SortingLayer sortingLayer = SortingLayer::UI, int sortingOrder = 0);
};

// A plain rectangle or picture; with blocksRaycasts it stops taps reaching what lies below.
Node* AddImage(Node& parent, std::string name, Vec2 size, Color color, std::string image = {});
Node* AddText(Node& parent, std::string name, std::string text, float fontSize, Vec2 box = {0, 0},
              Color color = Color::White(), TextAlign align = TextAlign::Center);
void SetText(Node* node, const std::string& text);

// A tappable control. `command` is the name the headless driver presses it by.
class Button : public Node {
 public:
  explicit Button(std::string name, std::string command = {}, Vec2 size = {300, 110});
  std::string command;
  bool interactable = true;
  void AddListener(std::function<void()> fn) { listeners_.push_back(std::move(fn)); }
  void RemoveAllListeners() { listeners_.clear(); }
  // What a tap does: the world's click hook (the click sound), then every listener in order.
  void Click();
  // Whether a player could press it: active, interactable, drawn at a scale above zero, its centre
  // inside the screen.
  bool IsPressable() const;
  void SetCaption(const std::string& text);

 private:
  std::vector<std::function<void()>> listeners_;
};

// Lays out what `parent` shows for the screen as it is, once `parent` is in the world and again
// whenever the screen's layout changes (World::AddLayout), until `parent` is destroyed.
void AddLayout(Node& parent, std::function<void()> layout);
// A surface that wants to know where it was tapped (a slider's track), in world units.
class PointTapTarget {
 public:
  virtual ~PointTapTarget() = default;
  virtual void OnTapAt(Vec2 worldPoint) = 0;
};

// Hit test of interface surfaces: the front-most raycast target under a world point, or null.
Node* UiHitTest(World& world, Vec2 point);
// Every pressable button under `root` whose command is `command`, front-most first.
Button* FindPressable(Node& root, const std::string& command);

}  // namespace engine
