/*
 * Supplies the behaviour obstacles have unless they override it, the flight of a used-up card, and
 * the making of obstacles from templates. Match, golden and colour takes all lead to
 * DestoryByRocket, which removes the obstacle and collects its card; a booster removes the
 * obstacle and leaves the card. Both routes pass the final destruction to RemoveAnimtor, so a kind
 * with an animation can put it off. Templates have to be registered before ExtraManager can build
 * the rope or the bomb.
 */
#include "obstacles/base_extra.h"

#include <algorithm>
#include <spdlog/spdlog.h>

#include "board/base_card.h"
#include "board/board_timing.h"
#include "board/desk.h"
#include "board/hand_piles.h"
#include "board/operating_helper.h"
#include "engine/tween.h"
#include "engine/world.h"
#include "obstacles/bomb_extra.h"
#include "obstacles/rope_extra.h"

namespace summit {

namespace T = BoardTiming;
namespace tw = engine::tween;

namespace {
constexpr int kFlyingOrder = 32667;
constexpr engine::Vec3 kFlyingTilt{80, 0, 0};
}  // namespace

// ---- BaseExtra ----------------------------------------------------------------------------------

bool BaseExtra::DestoryByMatch(BaseCard*) { return DestoryByRocket(); }
// The call is virtual, so a kind that overrides DestoryByRocket changes its match, golden and
// colour takes too, unless it overrides those as well.
bool BaseExtra::DestoryByGolden() { return DestoryByRocket(); }
bool BaseExtra::DestoryByColor() { return DestoryByRocket(); }

bool BaseExtra::DestoryByRocket() {
  // Copied to a local because the default RemoveAnimtor destroys this obstacle at once; after that
  // call its members must not be read.
  BaseCard* card = baseCard;
  if (card) card->RemoveExtra(this);
  RemoveAnimtor([this] { Destroy(); });
  // Answering true ends the take at this obstacle, so the card has to be collected from here.
  if (card) card->DestoryCollect(false);
  return true;
}

void BaseExtra::DestoryByBooster() {
  if (baseCard) baseCard->RemoveExtra(this);
  // The desk is worked out again inside the action, after the obstacle has gone, so with an
  // animation it waits for the end. ClearStep below doesn't wait.
  RemoveAnimtor([this] {
    Destroy();
    GameDesk::Instance()->CalcTopCard(nullptr);
    GameDesk::Instance()->DestopChanged();
  });
  OperatingHelper::Instance()->ClearStep();
}

void BaseExtra::UpdateOrderLayer(int zIndex, int index) {
  if (!spriteRenderer) return;
  spriteRenderer->layer = engine::SortingLayer::Card;
  // The picture goes above zIndex, and later obstacles above earlier ones: with zIndex 10, indexes
  // 0 and 1 get orders 11 and 12.
  spriteRenderer->order = zIndex + index + 1;
}

void BaseExtra::RemoveAnimtor(std::function<void()> action) {
  // An override has to run the action in the end too, since the obstacle is destroyed in there.
  if (action) action();
}

void BaseExtra::UpdateColor(bool white) {
  if (spriteRenderer) spriteRenderer->tint = white ? engine::Color::White() : engine::Color::Grey();
}

void BaseExtra::OnStart(BaseCard* card, int index) {
  // Card and index are set before StartInitialized, so overrides can rely on both.
  baseCard = card;
  Index = index;
  StartInitialized();
}

engine::Node* BaseExtra::AddPicture(const std::string& image, engine::Vec2 size) {
  engine::Node* picture = AddNew<engine::Node>("spriteRenderer");
  engine::Sprite sprite;
  sprite.image = image;
  sprite.size = size;
  picture->sprite = sprite;
  picture->layer = engine::SortingLayer::Card;
  spriteRenderer = picture;
  return picture;
}

// ---- DebuffExtra: the flying card ---------------------------------------------------------------

float DebuffExtra::FlightTime() { return std::max(T::kFlyingToTarget + T::kFlyingOn, T::kFlyingSpin); }

void DebuffExtra::MoveCard(engine::Sequence& flight, BaseCard& flying, engine::Vec3 through, std::function<void()> arrive) {
  const engine::Vec3 from = flying.WorldPosition();
  // Carries on in the direction of flight: a card coming from the right leaves to the left. With
  // equal x it leaves to the right.
  const float beyond = through.x < from.x ? through.x - T::kFlyingBeyond : through.x + T::kFlyingBeyond;
  flight.Append(tw::Move(flying, through, T::kFlyingToTarget))
      .AppendCallback(std::move(arrive))
      .Append(tw::Move(flying, {beyond, through.y, through.z}, T::kFlyingOn));
}

void DebuffExtra::RotateCard(engine::Sequence& flight, BaseCard& flying) {
  flying.SetLocalEuler(kFlyingTilt);
  // Inserted at time 0, the spin runs alongside the moves instead of after them. 1800 degrees are
  // five full turns, so the card ends at the tilt it began with.
  flight.Insert(0, tw::Rotate(flying, kFlyingTilt + engine::Vec3{0, 0, 1800}, T::kFlyingSpin));
}

void DebuffExtra::FlyTopCard(std::function<void()> arrive) {
  auto* desk = GameDesk::Instance();
  // The desk is made busy and the undo steps are cleared even if no card turns out to be there to
  // fly.
  desk->AppendBusyTime(FlightTime());
  OperatingHelper::Instance()->ClearStep();
  BaseCard* flying = HandCardSystem::Instance()->FlyRightCard();
  if (!flying) {  // the tap rule always leaves a card to use up; a caller without one still arrives
    if (arrive) arrive();
    return;
  }
  flying->UpdateOrderLayer(kFlyingOrder);
  // Ends a move the card may still be making, which would pull against the flight.
  tw::Kill(flying->MoveId());
  flying->SetParent(desk, true);
  auto& flight = tw::NewSequence(flying);
  // The target is read once, at the start, and needs baseCard, so the obstacle must have been
  // attached by OnStart.
  MoveCard(flight, *flying, baseCard->WorldPosition(), std::move(arrive));
  RotateCard(flight, *flying);
  flight.OnComplete([flying] {
    GameDesk::Instance()->DestopChanged();
    flying->Destroy();
  });
}

// ---- ExtraManager -------------------------------------------------------------------------------

std::unique_ptr<BaseExtra> ExtraManager::CreateExtraByType(ExtraType type) {
  const std::string name = ExtraTypeName(type);
  auto node = GetWorld()->GetResources().Instantiate(TemplatePath(type));
  auto* extra = dynamic_cast<BaseExtra*>(node.get());
  // Two failures end here: no node at all, or a node of another class, which gets an extra message
  // and is freed by its unique_ptr on return.
  if (!extra) {
    if (node) spdlog::error("{} is not an obstacle", TemplatePath(type));
    spdlog::error("EO TAO DC EXTRA: {}", name);
    return nullptr;
  }
  // Ownership passes from the node pointer to the one returned. Releasing before the check above
  // would leak a node that isn't an obstacle.
  node.release();
  extra->extraType = type;
  return std::unique_ptr<BaseExtra>(extra);
}

void RegisterExtraTemplates(engine::World& world) {
  auto& resources = world.GetResources();
  // The path comes from the same TemplatePath that CreateExtraByType uses, so the two can't drift
  // apart.
  resources.RegisterTemplate(ExtraManager::TemplatePath(ExtraType::Rope), [] { return std::make_unique<RopeExtra>(); });
  resources.RegisterTemplate(ExtraManager::TemplatePath(ExtraType::Bomb), [] { return std::make_unique<BombExtra>(); });
}

}  // namespace summit
