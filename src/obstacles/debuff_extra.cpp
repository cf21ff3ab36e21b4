/*
 * Sends the collected pile's top card flying through an obstacle's card and registers the obstacle
 * templates. FlyTopCard takes the card, and MoveCard and RotateCard fill one sequence with its
 * path and spin. The caller's callback sits between the two legs of the path, so the obstacle
 * reacts on contact while the card flies on to its own destruction.
 */
#include "obstacles/debuff_extra.h"

#include <algorithm>

#include "board/base_card.h"
#include "board/board_distances.h"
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

// The sequence lasts as long as its longer part: both legs of the path one after the other, or the
// spin that starts at 0.
float DebuffExtra::FlightTime() { return std::max<float>(T::kFlyingToTarget + T::kFlyingOn, T::kFlyingSpin); }

void DebuffExtra::MoveCard(engine::Sequence& flight, BaseCard& flying, engine::Vec3 through, std::function<void()> arrive) {
  const engine::Vec3 from = flying.WorldPosition();
  // On out of sight; with less motion only a short way, fading out.
  const bool reduced = PlayerSettings::IsReducedMotion();
  const float on = reduced ? BoardDistance::kReducedTravel : BoardDistance::kFlyingBeyond;
  // Keeps the horizontal direction: from x 3 through x 1 the card goes on to the left, to 1 - on.
  // With equal x it goes right.
  const float beyond = through.x < from.x ? through.x - on : through.x + on;
  flight.Append(tw::Move(flying, through, T::kFlyingToTarget))
      .AppendCallback(std::move(arrive))
      .Append(tw::Move(flying, {beyond, through.y, through.z}, T::kFlyingOn));
  if (reduced) flight.Join(tw::Fade(flying, 0, T::kFlyingOn));
}

void DebuffExtra::RotateCard(engine::Sequence& flight, BaseCard& flying) {
  if (!PlayerSettings::IsReducedMotion()) flying.SetLocalEuler(kFlyingTilt);
  // Only z differs from the tilt set above, so the card makes 1800 / 360 = five turns while
  // staying tilted.
  flight.Insert(0, tw::Spin(flying, kFlyingTilt + engine::Vec3{0, 0, 1800}, T::kFlyingSpin));
}

// `arrive` runs later, in mid-flight, so whatever it captures must live until then.
void DebuffExtra::FlyTopCard(std::function<void()> arrive) {
  auto* desk = GameDesk::Instance();
  desk->AppendBusyTime(FlightTime());
  OperatingHelper::Instance()->ClearStep();
  BaseCard* flying = HandCardSystem::Instance()->FlyRightCard();
  if (!flying) {  // the tap rule always leaves a card to use up; a caller without one still arrives
    if (arrive) arrive();
    return;
  }
  flying->UpdateOrderLayer(kFlyingOrder);
  // A move still running on the card would compete with the flight for its position.
  tw::Kill(flying->MoveId());
  flying->SetParent(desk, true);
  auto& flight = tw::NewSequence(flying);
  MoveCard(flight, *flying, baseCard->WorldPosition(), std::move(arrive));
  RotateCard(flight, *flying);
  flight.OnComplete([flying] {
    GameDesk::Instance()->DestopChanged();
    flying->Destroy();
  });
}

void RegisterExtraTemplates(engine::World& world) {
  auto& resources = world.GetResources();
  resources.RegisterTemplate(ExtraManager::TemplatePath(ExtraType::Rope), [] { return std::make_unique<RopeExtra>(); });
  resources.RegisterTemplate(ExtraManager::TemplatePath(ExtraType::Bomb), [] { return std::make_unique<BombExtra>(); });
}

}  // namespace summit
