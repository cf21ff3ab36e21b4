/*
 * Checks what the reduce-motion setting changes: the map's clouds and marker stand still, coin
 * labels rise less and appear at full size, and a win shows no confetti. The helpers run the
 * frames themselves and return a measurement, which the tests compare with the setting off and on.
 * The setting is switched after the FlowWorld is built and before the motion being measured
 * starts.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "board/desk.h"
#include "flow/cloud.h"
#include "flow/effect_manager.h"
#include "flow/effect_views.h"
#include "flow_world.h"
#include "shell/character_utility.h"
#include "shell/player_settings.h"

namespace {

using namespace summit;
using testing_flow::FlowWorld;

// Parents come before their children in a fixed order, so positions taken before and after can be
// paired by index.
std::vector<float> CloudsX(engine::Node& node) {
  std::vector<float> xs;
  if (dynamic_cast<ICloud*>(&node)) xs.push_back(node.LocalPosition().x);
  for (auto& child : node.Children()) {
    for (float x : CloudsX(*child)) xs.push_back(x);
  }
  return xs;
}

// How far the clouds and the marker's picture move over two seconds on the island map.
std::pair<float, float> MapMotion(FlowWorld& w) {
  const std::vector<float> before = CloudsX(*w.World().SceneRoot());
  float markerTravel = 0;
  for (int i = 0; i < 120; ++i) {
    w.Step();
    // The largest height is kept over all frames, since a bob can end where it began.
    markerTravel = std::max(markerTravel, std::fabs(CharacterUtility::Instance()->animator->LocalPosition().y));
  }
  const std::vector<float> after = CloudsX(*w.World().SceneRoot());
  float cloudTravel = 0;
  for (size_t i = 0; i < before.size() && i < after.size(); ++i) cloudTravel = std::max(cloudTravel, std::fabs(after[i] - before[i]));
  EXPECT_FALSE(before.empty()) << "the map has clouds";
  return {cloudTravel, markerTravel};
}

TEST(ReduceMotion, TheMapsCloudsStandStillAndTheMarkerStopsBobbingAndBothGoOnAfter) {
  FlowWorld w;
  w.OpenIsland(1);
  auto [clouds, marker] = MapMotion(w);
  EXPECT_GT(clouds, 1.0f);
  EXPECT_GT(marker, 0.05f);
  PlayerSettings::Instance()->SetReduceMotion(true);
  std::tie(clouds, marker) = MapMotion(w);
  // Exactly zero, as a cloud that merely slows down would still count as motion.
  EXPECT_EQ(clouds, 0.0f);
  EXPECT_EQ(marker, 0.0f);
  PlayerSettings::Instance()->SetReduceMotion(false);
  std::tie(clouds, marker) = MapMotion(w);
  EXPECT_GT(clouds, 1.0f) << "drifting again";
  EXPECT_GT(marker, 0.05f);
}

// How far a combo label rises, and its smallest scale, over its life.
std::pair<float, float> ComboMotion(FlowWorld& w) {
  EffectManager::Instance()->CreateCoinCombo({0, 0, 0}, 250, "Combo", {});
  ICombox* label = nullptr;
  std::function<void(engine::Node&)> find = [&](engine::Node& n) {
    // Later finds replace earlier ones, so the last live label in the tree is measured. The second
    // call needs this, since the first label has not reached its end after 50 frames.
    if (auto* combo = dynamic_cast<ICombox*>(&n); combo && !combo->IsDestroyed()) label = combo;
    for (auto& child : n.Children()) find(*child);
  };
  find(*w.World().SceneRoot());
  // A real rise starts at 0 and only grows, so -1 tells a missing label from one that stands
  // still.
  if (!label) return {-1, -1};
  const float from = label->WorldPosition().y;
  float rise = 0, smallest = label->LocalScale().x;
  for (int i = 0; i < 50; ++i) {  // short of its end, when it goes
    w.Step();
    rise = std::max(rise, label->WorldPosition().y - from);
    smallest = std::min(smallest, label->LocalScale().x);
  }
  return {rise, smallest};
}

TEST(ReduceMotion, CoinLabelsRiseAShortWayWithoutPoppingIn) {
  FlowWorld w;
  ASSERT_TRUE(w.PlayLevel(1, 4));
  const auto [rise, smallest] = ComboMotion(w);
  ASSERT_GE(rise, 0) << "a combo label is shown";
  // The scale has to dip below 0.8 at some frame; with less motion the smallest scale seen must be
  // 1.
  EXPECT_LT(smallest, 0.8f) << "it pops in";
  PlayerSettings::Instance()->SetReduceMotion(true);
  const auto [shortRise, fullSize] = ComboMotion(w);
  // Measured against the usual rise rather than a fixed distance, so the check holds if the
  // label's height is retuned.
  EXPECT_LT(shortRise, rise * 0.5f);
  EXPECT_GT(shortRise, 0.0f) << "it still rises a little";
  EXPECT_FLOAT_EQ(fullSize, 1.0f);
}

// Whether a confetti burst is up at any frame of the next `seconds`.
bool ConfettiSeen(FlowWorld& w, double seconds) {
  std::function<bool(engine::Node&)> any = [&](engine::Node& n) {
    if (dynamic_cast<ConfettiBurst*>(&n)) return true;
    for (auto& child : n.Children()) {
      if (any(*child)) return true;
    }
    return false;
  };
  // Four seconds are 240 frames. The tree is searched after each one, because a burst may be gone
  // again by the end.
  for (int i = 0; i < static_cast<int>(seconds * 60); ++i) {
    w.Step();
    if (any(*w.World().SceneRoot())) return true;
  }
  return false;
}

TEST(ReduceMotion, AWinBurstsNoConfetti) {
  // The usual case shows that a burst does turn up within the four seconds, without which finding
  // none with less motion would prove nothing.
  for (bool reduced : {false, true}) {
    FlowWorld w;
    ASSERT_TRUE(w.PlayLevel(1, 4));
    PlayerSettings::Instance()->SetReduceMotion(reduced);
    GameDesk::Instance()->LevelCompleted();
    EXPECT_EQ(ConfettiSeen(w, 4), !reduced) << (reduced ? "with less motion" : "as usual");
  }
}

}  // namespace
