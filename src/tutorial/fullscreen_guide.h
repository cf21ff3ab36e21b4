#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/ui.h"
#include "tutorial/common_guide.h"

namespace summit {

// A dark mask over the whole screen with a round hole over one control. While it is up a tap
// reaches nothing but the hole, and a tap there runs the guide's action (not the control's own)
// once the hole has shrunk onto the control.
class FullscreenGuide : public engine::Node {
 public:
  FullscreenGuide();
  engine::Node* Target = nullptr;       // the control to highlight
  engine::Node* panelCircle = nullptr;  // the hole, with the mask around it
  std::function<void()> action;         // what a tap on the hole runs
  bool isCanClick = false;

  // Puts the hole on `Target` at ten times its size and shrinks it; taps count from the end of
  // the shrink. The text is not shown by the highlight.
  void OnStart(const std::string& text, std::function<void()> then);
  void ClickGuide();
  // The highlighted control's world box, as it stood when the highlight started.
  GuideBox TargetBox() const { return targetBox_; }
  // The hole itself, for a tap through the input path.
  engine::Node* Hole() const { return hole_; }

 private:
  engine::Button* hole_ = nullptr;
  std::vector<engine::Node*> masks_;  // left, right, top, bottom
  GuideBox targetBox_;
};

// The size of a node's own picture or text box, in its local units; zero without one.
engine::Vec2 NodeSize(const engine::Node& node);

}  // namespace summit
