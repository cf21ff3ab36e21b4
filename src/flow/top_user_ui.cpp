#include "flow/top_user_ui.h"

#include "engine/tween.h"

namespace summit {

namespace {
constexpr float kHiddenHeight = 200;
constexpr float kSlideTime = 0.5f;
}  // namespace

TopUserUI::TopUserUI() : MonoSingleton("TopUserUI") {
  SetLocalPosition({0, 480, 0});
  panel = AddNew<engine::Node>("panel");
}

void TopUserUI::OnShowTop(bool isShow, bool isAnimation) {
  const float height = isShow ? 0 : kHiddenHeight;
  const std::string id = "TopUserUI_" + std::to_string(panel->Id());
  engine::tween::Kill(id);
  if (isAnimation) {
    engine::tween::LocalMoveY(*panel, height, kSlideTime).SetId(id);
  } else {
    panel->SetLocalPosition({0, height, 0});
  }
}

// The coin views arrive with the map's top bar.
void UserMoney::CreateCoinEffect(engine::Vec3, OrderLayer) {}

}  // namespace summit
