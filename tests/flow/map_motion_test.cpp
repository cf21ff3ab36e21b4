/*
 * Checks that the reduce-motion setting stills the island map and that switching it off sets the
 * map moving again. MapMotion measures two seconds of frames, and the test runs it three times on
 * the same map, so the setting must act on clouds already drifting.
 */
#include <gtest/gtest.h>

#include <vector>

#include "flow/cloud.h"
#include "flow_world.h"
#include "shell/character_utility.h"
#include "shell/player_settings.h"

namespace {

using namespace summit;
using testing_flow::FlowWorld;

// The walk has a fixed order, parent before children, so two lists from an unchanged tree match by
// index.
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
    // Taken every frame, because a bob may be back at its start when the two seconds end.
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
  EXPECT_EQ(clouds, 0.0f);
  EXPECT_EQ(marker, 0.0f);
  PlayerSettings::Instance()->SetReduceMotion(false);
  std::tie(clouds, marker) = MapMotion(w);
  EXPECT_GT(clouds, 1.0f) << "drifting again";
  EXPECT_GT(marker, 0.05f);
}

}  // namespace
