/*
 * Covers the screen with a dark mask and leaves one round hole over a chosen control. OnStart
 * measures the target, sizes the hole and its four bands in local units, and shrinks them
 * together, since the bands are children of the hole. Taps reach the action through ClickGuide,
 * which isCanClick keeps shut until the shrink completes.
 */
#include "tutorial/fullscreen_guide.h"

#include <algorithm>
#include <cmath>

#include "engine/tween.h"
#include "tutorial/guide_timing.h"

namespace summit {

namespace T = GuideTiming;
namespace tw = engine::tween;

namespace {
constexpr float kHoleMargin = 1.3f;  // the shrunk hole's diameter over the control's larger side
constexpr float kMaskReach = 6000;    // how far the mask reaches beyond the hole, in the hole's units
const engine::Color kMask{0, 0, 0, 0.62f};

void Fit(engine::Node& part, engine::Vec2 size, engine::Vec2 at) {
  part.sprite->size = size;
  part.SetLocalPosition({at.x, at.y, 0});
}
}  // namespace

engine::Vec2 NodeSize(const engine::Node& node) {
  if (node.sprite) return node.sprite->size;
  if (node.label) return node.label->box;
  return {0, 0};
}

FullscreenGuide::FullscreenGuide() : engine::Node("FullscreenGuide") {
  panelCircle = engine::AddImage(*this, "panelCircle", {1, 1}, engine::Color::White(), "ui/guide_hole");
  panelCircle->blocksRaycasts = true;
  // The mask around the picture of the hole: four wide dark bands.
  for (const char* name : {"maskLeft", "maskRight", "maskTop", "maskBottom"}) {
    // OnStart addresses the bands by index, so this order must match its sizes and positions.
    engine::Node* part = engine::AddImage(*panelCircle, name, {1, 1}, kMask);
    part->blocksRaycasts = true;
    masks_.push_back(part);
  }
  hole_ = panelCircle->AddNew<engine::Button>("btHole", "", engine::Vec2{1, 1});
  hole_->sprite->image.clear();
  // Fully transparent and without a picture: the button serves only as the tap area.
  hole_->sprite->color = engine::Color{1, 1, 1, 0};
  hole_->AddListener([this] { ClickGuide(); });
  SetActive(false);
}

void FullscreenGuide::OnStart(const std::string& /*text*/, std::function<void()> then) {
  action = std::move(then);
  isCanClick = false;
  // An earlier shrink still running would keep scaling the circle and set isCanClick too soon.
  tw::KillTarget(*panelCircle);
  SetActive(true);
  if (!Target) return;
  targetBox_ = GuideBox::Around(*Target, NodeSize(*Target));
  // The box is in world units, while the hole is sized in this node's own units.
  const engine::Mat4 toLocal = WorldMatrix().Inverse();
  const engine::Vec3 a = toLocal.Point({targetBox_.x0, targetBox_.y0, 0});
  const engine::Vec3 b = toLocal.Point({targetBox_.x1, targetBox_.y1, 0});
  const float side = std::max(std::fabs(b.x - a.x), std::fabs(b.y - a.y));
  // Dividing by the end scale makes the final diameter 1.3 times the larger side: a side of 100
  // gives d of about 173, shown at 1733 first and at 130 in the end.
  const float d = std::max(1.0f, side * kHoleMargin / T::kHoleEndScale);
  panelCircle->sprite->size = {d, d};
  hole_->sprite->size = {d, d};
  const float r = d / 2, far = kMaskReach;
  // The side bands are twice as high and fill the corners, so the top and bottom ones need only
  // the hole's width.
  Fit(*masks_[0], {far, 2 * far}, {-r - far / 2, 0});
  Fit(*masks_[1], {far, 2 * far}, {r + far / 2, 0});
  Fit(*masks_[2], {d, far}, {0, r + far / 2});
  Fit(*masks_[3], {d, far}, {0, -r - far / 2});
  panelCircle->SetLocalPosition({(a.x + b.x) / 2, (a.y + b.y) / 2, 0});
  panelCircle->SetLocalScale(T::kHoleStartScale);
  tw::Scale(*panelCircle, T::kHoleEndScale, T::kHoleShrink).OnComplete([this] { isCanClick = true; });
}

void FullscreenGuide::ClickGuide() {
  if (!isCanClick) return;
  isCanClick = false;  // one tap, one action
  // Runs a copy, because the action may call OnStart again and so replace `action` while it is
  // running.
  if (auto run = action) run();
}

}  // namespace summit
