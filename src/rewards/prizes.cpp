/*
 * Draws prizes by weight, merges rewards by kind and looks up a kind's picture. For a draw,
 * RandomPrize lists the weights and the index that comes back is the prize's place in the same
 * span.
 */
#include "rewards/prizes.h"

#include <algorithm>
#include <numeric>

#include "config/appear_node_config.h"
#include "engine/random.h"

namespace summit {

int WalkWeights(std::span<const int> weights, long long r) {
  for (size_t i = 0; i < weights.size(); ++i) {
    r -= weights[i];
    // With weights 3 and 5, a draw of 3 leaves 0 and takes index 0, while 4 leaves 1, then -4, and
    // takes index 1.
    if (r <= 0) return static_cast<int>(i);
  }
  return 0;
}

int DrawWeighted(std::span<const int> weights, engine::Random& random) {
  // Summed in 64 bits but passed on as int, so the total must fit an int.
  const long long sum = std::accumulate(weights.begin(), weights.end(), 0LL);
  if (sum <= 0) return 0;
  return WalkWeights(weights, random.Range(0, static_cast<int>(sum)));
}

std::vector<int> Weights(std::span<const WheelData> prizes) {
  std::vector<int> out;
  for (const WheelData& prize : prizes) out.push_back(prize.Probality);
  return out;
}

const WheelData* RandomPrize(std::span<const WheelData> prizes, engine::Random& random) {
  if (prizes.empty()) return nullptr;
  // Points into the caller's prizes and is good only as long as they are.
  return &prizes[static_cast<size_t>(DrawWeighted(Weights(prizes), random))];
}

std::vector<WheelData> MergeRewards(std::span<const WheelData> rewards) {
  std::vector<WheelData> out;
  for (const WheelData& reward : rewards) {
    if (reward.boosterType == BoosterType::None) continue;
    auto same = std::find_if(out.begin(), out.end(), [&](const WheelData& w) { return w.boosterType == reward.boosterType; });
    if (same == out.end()) {
      out.emplace_back(reward.boosterType, reward.Rewards);
    } else {
      same->Rewards += reward.Rewards;
    }
  }
  return out;
}

std::string PrizeSprite(BoosterType type) { return AppearNodeConfig::Get().GetBoosterSprite(type).value_or(""); }

}  // namespace summit
