/*
 * Pins down the weighted draw and the merging of won prizes. WalkWeights turns a number into an
 * index, DrawWeighted takes that number from a generator, and RandomPrize applies the draw to a
 * list of prizes.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/random.h"
#include "rewards/prizes.h"

namespace {

using namespace summit;

TEST(WeightedDraw, TheWalkGivesEachPrizeItsShareOfDraws) {
  // The fifth turn's weights: small coins, big coins, wild, random booster, bomb.
  const std::vector<int> weights = {80, 40, 5, 10, 90};
  struct Range {
    int from, to, index;
  };
  // Both ends are inclusive: an index holds while r is at most the running sum, so 80 still gives
  // 0 and 81 gives 1. The last index gets 89 draws for its weight of 90, as r stops at 224.
  for (auto [from, to, index] : {Range{0, 80, 0}, Range{81, 120, 1}, Range{121, 125, 2}, Range{126, 135, 3}, Range{136, 224, 4}}) {
    for (int r = from; r <= to; ++r) EXPECT_EQ(WalkWeights(weights, r), index) << "r = " << r;
  }
}

TEST(WeightedDraw, AWeightOfZeroIsNeverDrawnUnlessAllAre) {
  const std::vector<int> weights = {5, 0, 5};
  // Draws 0 to 5 give index 0 and 6 to 9 give index 2; the running sum stays at 5 across the zero.
  for (int r = 0; r < 10; ++r) EXPECT_NE(WalkWeights(weights, r), 1) << r;
  EXPECT_EQ(WalkWeights(std::vector<int>{0, 0, 0}, 0), 0);
}

TEST(WeightedDraw, WeightsSummingToZeroOrLessGiveTheFirstPrizeWithoutDrawing) {
  for (const std::vector<int>& weights : {std::vector<int>{0, 0}, std::vector<int>{-5, 3}, std::vector<int>{}}) {
    // Both generators share a seed, so their next values differ if DrawWeighted used one up. For
    // the empty list the returned 0 refers to no element.
    engine::Random random(9), untouched(9);
    EXPECT_EQ(DrawWeighted(weights, random), 0);
    EXPECT_EQ(random.NextU32(), untouched.NextU32()) << "nothing was drawn";
  }
}

TEST(WeightedDraw, AnEmptyPrizeListDrawsNothing) {
  engine::Random random(1);
  EXPECT_EQ(RandomPrize({}, random), nullptr);
}

TEST(MergeRewards, SameKindsAddUpInTheOrderTheyFirstAppearedAndBombsAreLeftOut) {
  const std::vector<WheelData> turned = {WheelData(BoosterType::Coins, 100), WheelData(BoosterType::Wild, 1),
                                         WheelData(BoosterType::Coins, 700), WheelData(BoosterType::None, 0)};
  EXPECT_EQ(MergeRewards(turned), (std::vector<WheelData>{WheelData(BoosterType::Coins, 800), WheelData(BoosterType::Wild, 1)}));
  const std::vector<WheelData> boosterFirst = {WheelData(BoosterType::BurnRope, 1), WheelData(BoosterType::Coins, 25),
                                               WheelData(BoosterType::BurnRope, 1)};
  EXPECT_EQ(MergeRewards(boosterFirst), (std::vector<WheelData>{WheelData(BoosterType::BurnRope, 2), WheelData(BoosterType::Coins, 25)}));
  EXPECT_TRUE(MergeRewards(std::vector<WheelData>{WheelData(BoosterType::None, 0)}).empty());
}

}  // namespace
