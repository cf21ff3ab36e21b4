/*
 * Forwards the map screens' marker calls to CharacterUtility, whose instance must exist for Place
 * and JumpTo, whereas the two queries accept its absence.
 */
#include "flow/marker.h"

#include "engine/world.h"
#include "shell/character_utility.h"

namespace summit::Marker {

void Place(engine::Vec3 at, engine::Node* on) { CharacterUtility::Instance()->SetCharacter(at, on); }

void JumpTo(engine::Vec3 to, engine::Node* on, std::function<void()> then) {
  CharacterUtility::Instance()->Jump(to, [to, on, then = std::move(then)] {
    // The marker may be gone by the time the jump ends, hence TryInstance. It is placed before
    // `then` runs, so `then` already finds it at its new button.
    if (auto* marker = CharacterUtility::TryInstance()) marker->SetCharacter(to, on);
    if (then) then();
  }, on);
}

bool IsJumping() {
  auto* marker = CharacterUtility::TryInstance();
  engine::World* world = engine::World::Current();
  return marker && world && world->Tweens().IsTweening(marker->character);
}

engine::Node* Target() {
  auto* marker = CharacterUtility::TryInstance();
  return marker ? marker->target : nullptr;
}

}  // namespace summit::Marker
