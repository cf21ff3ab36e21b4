/*
 * Follows one pointer from Down through Move to Up or Cancel and decides whether it is a click, a
 * drag, a tap on a point target or a tap on the world. Down records the candidates by node id,
 * with 0 for none, and each later call looks them up again, since game code may have destroyed
 * them in between.
 */
#include "engine/input.h"

#include <cmath>

#include "engine/ui.h"
#include "engine/widgets.h"
#include "engine/world.h"

namespace engine {

namespace {
constexpr float kPressedShade = 0.78f;

DragTarget* DragTargetAbove(Node* node) {
  for (Node* n = node; n; n = n->Parent()) {
    if (auto* target = dynamic_cast<DragTarget*>(n)) return target;
  }
  return nullptr;
}
}  // namespace

void PointerInput::Press(Node* button) {
  button_ = button ? button->Id() : 0;
  if (!button) return;
  button->tint = button->tint * Color{kPressedShade, kPressedShade, kPressedShade, 1};
}

void PointerInput::Release() {
  Node* button = FindNodeById(world_, button_);
  button_ = 0;
  if (!button) return;
  // Undoes the shade by multiplying back (0.78 × 1/0.78 = 1), so each Press must be matched by
  // exactly one Release; clearing button_ first ensures that.
  const float inverse = 1 / kPressedShade;
  button->tint = button->tint * Color{inverse, inverse, inverse, 1};
}

void PointerInput::Down(Vec2 point) {
  // A second Down without an Up ends the earlier press first, so that its button does not stay
  // shaded.
  if (down_) Cancel();
  down_ = true;
  dragging_ = false;
  downPoint_ = point;
  Node* hit = UiHitTest(world_, point);
  if (!hit) {
    if (auto* field = InputField::Focused()) field->Blur();
    world_.Tap(point);
    return;
  }
  if (DragTarget* target = DragTargetAbove(hit)) dragTarget_ = dynamic_cast<Node*>(target)->Id();
  pointTarget_ = dynamic_cast<PointTapTarget*>(hit) ? hit->Id() : 0;
  auto* button = dynamic_cast<Button*>(hit);
  if (button && button->interactable) {
    // Pressing an interactable button leaves the focused input field alone; pressing other UI
    // takes the focus from it.
    Press(button);
  } else if (auto* field = InputField::Focused(); field && field != hit) {
    field->Blur();
  }
}

void PointerInput::Move(Vec2 point) {
  if (!down_) return;
  Node* targetNode = FindNodeById(world_, dragTarget_);
  auto* target = dynamic_cast<DragTarget*>(targetNode);
  if (!target) return;
  if (!dragging_) {
    const Vec2 d = point - downPoint_;
    // A move of (0.06, 0.06) is about 0.085 long and still counts as a press; (0.08, 0.08) is
    // about 0.113 and starts the drag.
    if (std::hypot(d.x, d.y) < kDragThreshold) return;
    dragging_ = true;
    Release();  // a drag is not a click
    target->OnBeginDrag(downPoint_);
  }
  target->OnDrag(point);
}

void PointerInput::Up(Vec2 point) {
  if (!down_) return;
  down_ = false;
  if (dragging_) {
    dragging_ = false;
    if (auto* target = dynamic_cast<DragTarget*>(FindNodeById(world_, dragTarget_))) target->OnEndDrag(point);
    dragTarget_ = 0;
    return;
  }
  dragTarget_ = 0;
  Node* pointNode = FindNodeById(world_, pointTarget_);
  pointTarget_ = 0;
  if (auto* target = dynamic_cast<PointTapTarget*>(pointNode); target && UiHitTest(world_, point) == pointNode) {
    target->OnTapAt(point);
  }
  // Looked up before Release, which clears button_.
  auto* button = dynamic_cast<Button*>(FindNodeById(world_, button_));
  Release();
  // A click needs the release over the same button, still there to be pressed.
  if (button && button->interactable && button->ActiveInHierarchy() && UiHitTest(world_, point) == button) button->Click();
}

void PointerInput::Cancel() {
  if (dragging_) {
    // No current point is known here, so the drag ends at the place where it was pressed.
    if (auto* target = dynamic_cast<DragTarget*>(FindNodeById(world_, dragTarget_))) target->OnEndDrag(downPoint_);
  }
  Release();
  down_ = false;
  dragging_ = false;
  dragTarget_ = 0;
  pointTarget_ = 0;
}

}  // namespace engine
