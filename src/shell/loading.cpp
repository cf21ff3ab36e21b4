#include "shell/loading.h"

#include "engine/tween.h"
#include "engine/ui.h"

namespace summit {

Loading::Loading() : engine::Node("Loading") {
  const engine::Color wood = engine::Color::Rgb(0x2a5d3c);
  left = engine::AddImage(*this, "left", {660, 1200}, wood, "ui/curtain_left");
  right = engine::AddImage(*this, "right", {660, 1200}, wood, "ui/curtain_right");
  top = engine::AddImage(*this, "top", {2000, 380}, engine::Color::Rgb(0x1d4a2e), "ui/curtain_top");
  down = engine::AddImage(*this, "down", {2000, 380}, engine::Color::Rgb(0x1d4a2e), "ui/curtain_down");
  for (engine::Node* panel : {left, right, top, down}) panel->blocksRaycasts = true;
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
