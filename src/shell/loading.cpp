#include "shell/loading.h"

#include "engine/tween.h"
#include "engine/ui.h"

namespace summit {

Loading::Loading() : engine::Node("Loading") {
  // The panels move in a 1280 × 720 frame: scaled up, each pair covers the whole 1920 × 1080
  // canvas when closed (and a wider screen too), and lies off it when open.
  SetLocalScale(1.5f);
  left = engine::AddImage(*this, "left", {840, 760}, engine::Color::White(), "ui/curtain_left");
  right = engine::AddImage(*this, "right", {840, 760}, engine::Color::White(), "ui/curtain_right");
  top = engine::AddImage(*this, "top", {2000, 720}, engine::Color::White(), "ui/curtain_top");
  down = engine::AddImage(*this, "down", {2000, 720}, engine::Color::White(), "ui/curtain_down");
  for (engine::Node* panel : {left, right, top, down}) panel->blocksRaycasts = true;
  // Closed, the title sits above the seam and the four suits below it.
  auto* title = engine::AddText(*top, "txtTitle", "Summit Solitaire", 64, {1000, 100}, engine::Color::Rgb(0xf6e3a8));
  title->label->bold = true;
  title->label->outline = 1;
  title->SetLocalPosition({0, -250, 0});
  auto* suits = engine::AddText(*down, "txtSuits", "\u2660  \u2665  \u2663  \u2666", 56, {600, 90}, engine::Color::Rgb(0xe4b64a));
  suits->SetLocalPosition({0, 260, 0});
  left->SetLocalPosition({-1300, 0, 0});
  right->SetLocalPosition({1300, 0, 0});
  top->SetLocalPosition({0, 760, 0});
  down->SetLocalPosition({0, -760, 0});
}

void Loading::OnShowLoading(std::function<void()> callback) {
  if (isShow) return;  // a closing is already running: the new callback is dropped
  isShow = true;
  left->SetLocalPosition({-1300, 0, 0});
  right->SetLocalPosition({1300, 0, 0});
  top->SetLocalPosition({0, 760, 0});
  down->SetLocalPosition({0, -760, 0});
  engine::tween::NewSequence(this)
      .Append(engine::tween::LocalMoveX(*left, -320, 1.0f))
      .Join(engine::tween::LocalMoveX(*right, 320, 1.0f))
      .Append(engine::tween::LocalMoveY(*top, 360, 0.5f))
      .Join(engine::tween::LocalMoveY(*down, -360, 0.5f))
      .OnComplete([this, callback = std::move(callback)] {
        isShow = false;
        if (callback) callback();
      });
}

}  // namespace summit
