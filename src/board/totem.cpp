#include "board/totem.h"

#include <algorithm>
#include <spdlog/spdlog.h>

#include "board/board_timing.h"
#include "board/desk.h"
#include "board/hand_piles.h"
#include "board/number_card.h"
#include "board/operating_helper.h"
#include "engine/tween.h"
#include "engine/world.h"

namespace summit {

namespace T = BoardTiming;
namespace tw = engine::tween;

namespace {
constexpr int kFlyingOrder = 32667;
const engine::Vec2 kSize{1.1f, 1.5f};
constexpr float kScreenMargin = 0.75f;  // from the left edge of the screen to the totem's centre
constexpr float kHeight = -4.3f;
// In front of a long draw pile's far end (whose cards draw up to about 1004), behind cards on the
// move (1010), so the totem stays in sight and takes the taps that land on it.
constexpr int kOrder = 1006;
}  // namespace

Totem::Totem() : MonoSingleton("Totem") {
  layer = engine::SortingLayer::Card;
  order = kOrder;
  collider = engine::BoxCollider{{kSize.x, kSize.y, 1}, {0, 0, 0}, true};
  imgTotem = AddNew<engine::Node>("imgTotem");
  engine::Sprite sprite;
  sprite.image = "Games/Objects/totem";
  sprite.size = kSize;
  imgTotem->sprite = sprite;
  imgTotem->layer = engine::SortingLayer::Card;
  imgTotem->order = kOrder;
}

void Totem::Awake() {
  MonoSingleton::Awake();
  if (IsDuplicate()) return;
  GetWorld()->AddLayout(this, [this] { PlaceOnScreen(); });
  GetWorld()->AddTapHandler(this, [this](const std::vector<engine::Node*>& hits) { OnTap(hits); });
}

// In the bottom left corner (right in the left-handed layout), shrunk with the desk on screens
// narrower than 16:9.
void Totem::PlaceOnScreen() {
  const engine::World& world = *GetWorld();
  const float a = world.NarrowScreenScale();
  SetLocalScale(a);
  SetLocalPosition({-(world.CameraHalfWidth() - kScreenMargin * a) * PlayerSettings::Mirror(), kHeight - (1 - a) * 0.8f, 0});
}

float Totem::InnerEdge(const engine::World& world) {
  const float a = world.NarrowScreenScale();
  return (-(world.CameraHalfWidth() - kScreenMargin * a) + kSize.x / 2 * a) * PlayerSettings::Mirror();
}

void Totem::OnTap(const std::vector<engine::Node*>& hits) {
  if (std::find(hits.begin(), hits.end(), this) == hits.end()) return;
  // It takes taps when the desk does: during play, with nothing moving and no effect running.
  const GameDesk* desk = GameDesk::TryInstance();
  if (!desk || !desk->IsPlaying || desk->IsGameOver || desk->BusyTime > 0 || !desk->IsClickEnable) return;
  OnClick();
}

void Totem::Create(const std::vector<ObjectConfig>& objects) { spdlog::info("CREATE TOTEM: {}: decorative objects in the level file", objects.size()); }

bool Totem::OnClick() {
  if (IsCompleted) return false;
  auto* hand = HandCardSystem::Instance();
  if (!dynamic_cast<NumberCard*>(hand->_RightHandGroup->GetTop())) {
    Shanke();
    return false;
  }
  IsCompleted = true;
  BaseCard* card = hand->FlyRightCard();
  card->UpdateOrderLayer(kFlyingOrder);
  tw::Kill(card->MoveId());
  auto* desk = GameDesk::Instance();
  card->SetParent(desk, true);
  desk->DestopChanged();
  // A match taken back now would fly the wrong card home.
  OperatingHelper::Instance()->ClearStep();
  tw::NewSequence(card)
      .Append(tw::Move(*card, WorldPosition(), T::kTotemFly))
      .Join(tw::Spin(*card, {0, 0, 720}, T::kTotemSpin).SetRelative())
      .Append(tw::Scale(*card, 0, T::kTotemShrink))
      .OnComplete([card] { card->Destroy(); });
  return true;
}

void Totem::Shanke() {
  engine::tween::Complete(ShakeId());
  // Rotations run component by component: the swing to the other side is −10 degrees, not 350.
  auto& child = *imgTotem;
  tw::NewSequence(&child)
      .Append(tw::Spin(child, {0, 0, 10}, T::kShakeIn))
      .Append(tw::Spin(child, {0, 0, -10}, T::kShakeSwing))
      .Append(tw::Spin(child, {0, 0, 0}, T::kShakeOut))
      .SetLoops(T::kShakeLoops)
      .SetId(ShakeId());
}

}  // namespace summit
