/*
 * Shows a tip on one control by combining a full-screen highlight with a text bubble. GiveOnce
 * opens the dialog and hands over to CreateTips, which starts the highlight first because
 * PlaceBubble reads the box it measured. A tap on the hole then hides the dialog, closes the
 * bubble and runs the caller's action, in that order.
 */
#include "tutorial/guide_helper.h"

#include "data/dadidirud_data.h"
#include "engine/world.h"
#include "shell/game_manager.h"

namespace summit {

namespace {
constexpr float kBubbleWidth = 740;
constexpr float kBubbleGap = 36;   // between the highlighted control and the bubble
constexpr float kScreenEdge = 24;  // the bubble keeps this far from the screen's sides
}  // namespace

GuideHelper::GuideHelper() : BaseDialog("GuideHelper") {
  // The mask is the tip's backdrop, and it has no panel of its own.
  if (engine::Node* backdrop = FindChild("backdrop")) backdrop->SetActive(false);
  panel->SetActive(false);
  fullscreenGuide = AddNew<FullscreenGuide>();
  common = AddNew<CommonGuide>();
}

void GuideHelper::OnShow(std::any shownWith) { data = std::move(shownWith); }

void GuideHelper::OnHide() { SetActive(false); }

void GuideHelper::CreateTips(engine::Node* target, const std::string& des, const std::string& full,
                             std::function<void()> then) {
  // Must precede PlaceBubble, which converts positions through the bubble's world matrix.
  common->SetLocalScale(TargetScale());
  fullscreenGuide->Target = target;
  fullscreenGuide->OnStart(full, [this, then = std::move(then)] {
    if (auto* gm = GameManager::Instance()) gm->OnHideDialog(this);
    common->CloseGuide();
    if (then) then();
  });
  PlaceBubble();
  // With no showTime and no follow-up, the bubble stays until the tap closes it.
  common->CreateGuide(des, 0);
}

// Above the control when it lies in the lower half of the screen, else below it; along the screen.
void GuideHelper::PlaceBubble() {
  const GuideBox target = fullscreenGuide->TargetBox();
  const engine::Mat4 toLocal = common->WorldMatrix().Inverse();
  const engine::Vec3 low = toLocal.Point({target.x0, target.y0, 0});
  const engine::Vec3 high = toLocal.Point({target.x1, target.y1, 0});
  const engine::World* world = GetWorld();
  // The camera's right side in the bubble's units, less the margin.
  const float edge = world ? toLocal.Point({world->CameraHalfWidth(), 0, 0}).x - kScreenEdge : 960;
  const float half = kBubbleWidth / 2;
  // With an edge of 936 the centre is held between -566 and 566. The edge must be at least half
  // the bubble's width, or the bounds given to std::clamp would cross.
  const float x = std::clamp((low.x + high.x) / 2, -edge + half, edge - half);
  const bool lower = (target.y0 + target.y1) / 2 < 0;
  CommonGuide::Place above{{x, high.y + kBubbleGap}, kBubbleWidth, false};
  CommonGuide::Place below{{x, low.y - kBubbleGap}, kBubbleWidth, true};
  // The gap normally keeps both places off the control, so they tie and the first one is taken.
  common->SetPlaces(lower ? std::vector{above, below} : std::vector{below, above});
  common->KeepClear({target});
}

GuideHelper* GuideHelper::Shown() {
  auto* gm = GameManager::TryInstance();
  if (!gm) return nullptr;
  // Walks from the newest dialog back and passes over tips that are hidden.
  for (auto it = gm->Dialogs().rbegin(); it != gm->Dialogs().rend(); ++it) {
    if (auto* tip = dynamic_cast<GuideHelper*>(*it); tip && tip->ActiveSelf()) return tip;
  }
  return nullptr;
}

bool GuideHelper::GiveOnce(bool& given, engine::Node& target, const std::string& text, std::function<void()> then) {
  if (given) return false;
  auto* gm = GameManager::Instance();
  auto* dialog = gm ? gm->OnShowDialog<GuideHelper>(kPath) : nullptr;
  if (!dialog) return false;
  dialog->CreateTips(&target, text, "", std::move(then));
  // Set once the tip is open, not when it is tapped, and before the save, so that a flag kept in
  // the record is stored as given.
  given = true;
  DadidirudData::Instance()->SaveDadidirud();
  return true;
}

}  // namespace summit
