#include "flow/cloud.h"

#include <algorithm>
#include <cmath>

#include "engine/tween.h"
#include "engine/ui.h"
#include "engine/world.h"
#include "shell/player_settings.h"

namespace summit {

namespace {
// A cloud drifts at one speed: from one end to the other in half a minute.
constexpr float kFullWayTime = 30;
constexpr double kStepsPerSecond = 10;
// The clouds' group sits right of the centre, so that both turning points lie off the screen.
constexpr float kGroupX = 600;
struct Placement {
  float y, scale, alpha;
};
constexpr Placement kClouds[] = {{330, 1.15f, 0.85f}, {190, 0.8f, 0.7f}, {-30, 1.0f, 0.6f}};
const engine::Vec2 kCloudSize{380, 190};
}  // namespace

ICloud::ICloud() : engine::Node("ICloud") {
  engine::Sprite cloud;
  cloud.image = "map/cloud";
  cloud.size = kCloudSize;
  sprite = cloud;
}

float ICloud::DriftTime(float x, bool right) {
  return std::fabs((right ? max : min) - x) / (max - min) * kFullWayTime;
}

void ICloud::Start() {
  dir = GetWorld()->LookRandom().Range(0, 10) % 2 == 0;
  // Clouds stand still while the player asks for less motion, and drift on when that ends.
  auto follow = [this] {
    const bool drifting = GetWorld()->Tweens().IsTweening(this);
    if (PlayerSettings::IsReducedMotion()) {
      engine::tween::KillTarget(*this);
    } else if (!drifting) {
      Drift();
    }
  };
  follow();
  PlayerSettings::Instance()->AddListener(*this, follow);
}

// Clouds step a few times a second, all in the same frames, so that a map that waits for the
// player is redrawn rarely rather than on every frame.
void ICloud::Drift() {
  const float from = LocalPosition().x, to = dir ? max : min, seconds = DriftTime(from, dir);
  const double start = GetWorld()->Time();
  // The leg may end between two steps, a little short of its end; the next leg starts from there.
  engine::tween::Value(this, 0, 1, seconds, [this, from, to, start, seconds](float) {
    const double now = std::floor(GetWorld()->Time() * kStepsPerSecond) / kStepsPerSecond;
    const float f = seconds <= 0 ? 1.0f : std::clamp(static_cast<float>((now - start) / seconds), 0.0f, 1.0f);
    const engine::Vec3 at = LocalPosition();
    SetLocalPosition({from + (to - from) * f, at.y, at.z});
  })
      .SetDecoration()
      .SetSetterMovesOnly()
      .OnComplete([this] {
        dir = !dir;
        Drift();
      });
}

void AddClouds(engine::Node& parent) {
  auto* group = parent.AddNew<engine::Node>("clouds");
  group->SetLocalPosition({kGroupX, 0, 0});
  engine::World* world = engine::World::Current();
  for (const Placement& p : kClouds) {
    auto* cloud = group->AddNew<ICloud>();
    cloud->SetLocalPosition({world ? world->LookRandom().Range(ICloud::min, ICloud::max) : 0.0f, p.y, 0});
    cloud->SetLocalScale(p.scale);
    cloud->alpha = p.alpha;
  }
}

}  // namespace summit
