/*
 * Shows the player's marker and moves it between level buttons. `character` carries the position
 * and the jump, while its child `animator` carries the bob, so the two tweens work on different
 * nodes. The button underneath is remembered by id as well as by pointer, because its pulse has to
 * be stopped at the next jump.
 */
#include "shell/character_utility.h"

#include "engine/tween.h"
#include "engine/widgets.h"
#include "engine/world.h"
#include "shell/player_settings.h"

namespace summit {

namespace {
constexpr float kJumpDelay = 0.2f, kJumpTime = 1.0f, kJumpHeight = 1.0f;
}

CharacterUtility::CharacterUtility() : MonoSingleton("CharacterUtility") {
  character = AddNew<engine::Node>("Character");
  animator = character->AddNew<engine::Node>("Marker");
  engine::Sprite s;
  s.image = "map/marker";
  s.size = {0.72f, 0.96f};
  s.pivot = {0.5f, 0.0f};
  animator->sprite = s;
  animator->layer = engine::SortingLayer::Scene;
  animator->order = 100;
}

void CharacterUtility::Start() {
  // The marker bobs while it waits, for as long as it is shown, unless the player asks for less motion.
  auto follow = [this] {
    // This also runs as a settings listener, so a bob already running must not get a second tween.
    const bool bobbing = GetWorld()->Tweens().IsTweening(animator);
    if (PlayerSettings::IsReducedMotion()) {
      engine::tween::KillTarget(*animator);
      // A bob stopped midway leaves the marker off its spot, so it is put back to zero.
      animator->SetLocalPosition({0, 0, 0});
    } else if (!bobbing) {
      engine::tween::LocalMoveY(*animator, 0.12f, 0.6f).SetLoops(-1, engine::LoopType::Yoyo).SetEase(engine::Ease::InOutSine).SetDecoration();
    }
  };
  follow();
  PlayerSettings::Instance()->AddListener(*this, follow);
}

// The button may be gone with its scene; a search by id then gives null where `target` would
// dangle.
engine::Node* CharacterUtility::LiveTarget() const {
  engine::World* world = GetWorld();
  return world ? engine::FindNodeById(*world, targetId_) : nullptr;
}

void CharacterUtility::SetCharacter(engine::Vec3 at, engine::Node* on, std::function<void()> /*callback*/) {
  character->SetWorldPosition(at);
  position = at;
  target = on;
  targetId_ = on ? on->Id() : 0;
}

void CharacterUtility::Jump(engine::Vec3 to, std::function<void()> callback, engine::Node* on) {
  // The previous level button stops pulsing.
  if (engine::Node* previous = LiveTarget()) {
    if (engine::Node* bg = previous->FindChild("bg")) {
      engine::tween::KillTarget(*bg);
      bg->SetLocalScale(1);
    }
  }
  target = on;
  targetId_ = on ? on->Id() : 0;
  // Already there: no tween, and the callback runs at once instead of after 1.2 seconds.
  if (to == position) {
    if (callback) callback();
    return;
  }
  engine::tween::Jump(*character, to, kJumpHeight, 1, kJumpTime)
      .SetDelay(kJumpDelay)
      .SetId("Character_" + std::to_string(Id()))
      .OnComplete([callback = std::move(callback)] {
        if (callback) callback();
      });
}

}  // namespace summit
