/*
 * Checks that a new world takes a step and counts it.
 */
#include <gtest/gtest.h>

#include "engine/world.h"

TEST(WorldSmoke, Steps) {
  engine::World world;
  world.Step(1.0f / 60);
  EXPECT_EQ(world.Frame(), 1u);
}
