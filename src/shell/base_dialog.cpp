/*
 * Gives dialogs their common frame: a dimming backdrop, a panel and the widgets placed on it.
 * GameManager calls OnShow and OnHide, which grow and shrink the panel under one tween id, so
 * either can cut the other short. A close press goes the other way, from OnCloseDialog to
 * GameManager and back to OnHide.
 */
#include "shell/base_dialog.h"

#include "engine/tween.h"
#include "engine/world.h"
#include "shell/game_manager.h"

namespace summit {

namespace {
constexpr float kOpenTime = 0.2f;
}

BaseDialog::BaseDialog(std::string name, engine::Vec2 panelSize) : engine::Node(std::move(name)) {
  // The backdrop dims the screen and keeps taps from reaching what lies below.
  auto* backdrop = engine::AddImage(*this, "backdrop", {4000, 2400}, engine::Color{0, 0, 0, 0.55f});
  backdrop->blocksRaycasts = true;
  panel = engine::AddImage(*this, "panel", panelSize, engine::Color::Rgb(0x1f3b5c), "ui/panel");
  panel->sprite->cornerRadius = 36;
  panel->blocksRaycasts = true;
  // A dialog that is up follows a change of the screen's size (one opening or closing is left to its tween).
  engine::AddLayout(*this, [this] {
    if (panel->LocalScale().x > 0 && !engine::tween::IsTweening(TweenId())) panel->SetLocalScale(TargetScale());
  });
}

std::string BaseDialog::TweenId() const { return "Dialog_" + std::to_string(Id()); }

engine::Vec3 BaseDialog::TargetScale() const {
  const engine::World* world = GetWorld();
  // Outside a world there is no screen to measure, so the scale is 1.
  if (!world) return engine::Vec3::One();
  const float s = world->NarrowScreenScale();
  return {s, s, s};
}

void BaseDialog::OnShow(std::any shownWith) {
  data = std::move(shownWith);
  // A hide still running would switch the dialog off at its end, right after it was opened again.
  engine::tween::Kill(TweenId());
  panel->SetLocalScale(0);
  engine::tween::Scale(*panel, TargetScale(), kOpenTime).SetId(TweenId());
}

// The dialog is only made inactive, not destroyed, so GameManager can show the same object again.
void BaseDialog::OnHide() {
  engine::tween::Kill(TweenId());
  engine::tween::Scale(*panel, 0, kOpenTime).SetId(TweenId()).OnComplete([this] { SetActive(false); });
}

void BaseDialog::OnCloseDialog() {
  if (auto* gm = GameManager::Instance()) gm->OnHideDialog(this);
}

engine::Node* BaseDialog::AddTitle(const std::string& text) {
  // A panel of 940 by 640 gets a title 740 wide at y = 240.
  const engine::Vec2 size = panel->sprite->size;
  auto* title = engine::AddText(*panel, "txtTitle", text, 64, {size.x - 200, 90});
  title->label->bold = true;
  title->SetLocalPosition({0, size.y / 2 - 80, 0});
  return title;
}

engine::Button* BaseDialog::AddButton(const std::string& name, const std::string& command, const std::string& caption,
                                      engine::Vec2 position, engine::Vec2 size) {
  auto* button = panel->AddNew<engine::Button>(name, command, size);
  button->SetLocalPosition({position.x, position.y, 0});
  button->SetCaption(caption);
  return button;
}

engine::Button* BaseDialog::AddCloseButton() {
  const engine::Vec2 size = panel->sprite->size;
  auto* button = AddButton("btClose", "close", "", {size.x / 2 - 60, size.y / 2 - 60}, {90, 90});
  button->sprite->color = engine::Color::Rgb(0xc8463d);
  engine::AddImage(*button, "icon", {56, 56}, engine::Color::White(), "ui/icon_close")->SetLocalPosition({0, 3, 0});
  // The call is virtual, so a derived dialog's own OnCloseDialog runs.
  button->AddListener([this] { OnCloseDialog(); });
  return button;
}

}  // namespace summit
