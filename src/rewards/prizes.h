#pragma once

#include <span>
#include <string>
#include <vector>

#include "core/wheel_data.h"

namespace engine {
class Random;
}

namespace summit {

// The weighted draw every prize table uses: walking the weights in order, subtract each from `r`
// and take the first index after whose subtraction r is at or below 0; 0 when the walk ends.
int WalkWeights(std::span<const int> weights, long long r);
// r uniform in [0, sum of the weights), then the walk. Weights that sum to 0 or less give index 0
// without drawing.
int DrawWeighted(std::span<const int> weights, engine::Random& random);
std::vector<int> Weights(std::span<const WheelData> prizes);
// The prize at the drawn index; nothing for an empty list.
const WheelData* RandomPrize(std::span<const WheelData> prizes, engine::Random& random);

// One line per kind, in the order of first appearance, amounts summed; None (a bomb) left out.
std::vector<WheelData> MergeRewards(std::span<const WheelData> rewards);

// The picture of a prize kind, from the type catalogue; empty when it has none.
std::string PrizeSprite(BoosterType type);

}  // namespace summit
