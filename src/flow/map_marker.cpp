#include "flow/map_marker.h"

#include "engine/tween.h"
#include "engine/ui.h"

namespace summit {

MapMarker::MapMarker() : MonoSingleton("MapMarker") {
  character = AddNew<engine::Node>("Character");
  engine::Sprite s;
  s.image = "map/marker";
  s.size = {0.72f, 0.96f};
  s.pivot = {0.5f, 0.0f};
  s.color = engine::Color::Rgb(0xe2453c);
  character->sprite = s;
  character->layer = engine::SortingLayer::Scene;
  character->order = 100;
  character->SetActive(false);  // until it is placed
}

void MapMarker::SetCharacter(engine::Vec3 at, engine::Node* on) {
  engine::tween::Kill(TweenId());
  character->SetActive(true);
  character->SetWorldPosition(at);
  position = at;
  target = on;
}

void MapMarker::Jump(engine::Vec3 to, std::function<void()> callback, engine::Node* on) {
  if (target) {
    if (engine::Node* bg = target->FindChild("bg")) {
      engine::tween::KillTarget(*bg);
      bg->SetLocalScale(1);
    }
  }
  target = on;
  // Compared with where the marker stands now, so that a jump back to the button it was placed
  // on moves it too.
  if (character->ActiveSelf() && (character->WorldPosition() - to).Length() < 1e-4f) {
    if (callback) callback();
    return;
  }
  character->SetActive(true);
  engine::tween::Kill(TweenId());
  engine::tween::Jump(*character, to, kJumpHeight, 1, kJumpTime)
      .SetDelay(kJumpDelay)
      .SetId(TweenId())
      .OnComplete([callback = std::move(callback)] {
        if (callback) callback();
      });
}

bool MapMarker::IsJumping() const { return engine::tween::IsTweening(TweenId()); }

}  // namespace summit
