/*
 * Compares two ways of reaching the same averages for the card game, the wheel and the slot
 * machine. One side builds a Pay from the chances in the tables, the other adds simulated plays
 * into Measured and divides by their number; ExpectAgreement prints both and checks the gap. Both
 * sides use the games' own tables, so a changed weight moves them together, while a draw that
 * strays from its table pulls them apart. The generators start from a fixed seed, which makes a
 * run repeatable.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <functional>
#include <numeric>
#include <string>

#include "engine/random.h"
#include "rewards/lucky_game.h"
#include "rewards/lucky_wheel.h"
#include "rewards/prizes.h"
#include "rewards/slot_game.h"

// What each mini-game pays a play on average, worked out exactly from its tables (every draw of the
// walk counted) and measured over 10,000 plays of the game's own draws; the two must agree.

namespace {

using namespace summit;

constexpr int kPlays = 10000;

// Coins a play, their spread (standard deviation), and every prize that is not coins, one each.
struct Pay {
  double coins = 0, coinsSquared = 0, items = 0;
  // The mean of the squares minus the square of the mean, under a root. Rounding can push the
  // difference just below 0 when the coins hardly vary, and max then keeps the root from being
  // NaN.
  double Spread() const { return std::sqrt(std::max(0.0, coinsSquared - coins * coins)); }
};

struct Measured {
  double coins = 0, items = 0;
};

// Every value of r in [0, sum) walked: the chance of each index.
std::vector<double> ExactChances(const std::vector<int>& weights) {
  const int sum = std::accumulate(weights.begin(), weights.end(), 0);
  std::vector<double> out(weights.size(), 0);
  // Counts draws instead of dividing weights by the sum, because the walk includes the upper end
  // of each step. With weights 80, 40, 5, 10 and 90 the first index gets 81 of the 225 draws and
  // the last 89.
  for (int r = 0; r < sum; ++r) out[static_cast<size_t>(WalkWeights(weights, r))] += 1.0 / sum;
  return out;
}

void ExpectAgreement(const std::string& game, const Pay& exact, const Measured& measured, double spread, long long price) {
  std::printf("%s: price %lld; expected %.0f coins and %.3f other prizes a play; measured over %d plays %.0f coins and %.3f\n",
              game.c_str(), price, exact.coins, exact.items, kPlays, measured.coins, measured.items);
  // Four standard errors plus one coin. The wheel's spread is about 921 coins and the root of
  // 10,000 plays is 100, so the allowed gap is 4 × 921 / 100 + 1, about 38 coins.
  EXPECT_NEAR(measured.coins, exact.coins, 4 * spread / std::sqrt(kPlays) + 1) << game;
  // Five percent of the expected count but at least 0.05, so a game that expects 0 items keeps a
  // margin.
  EXPECT_NEAR(measured.items, exact.items, 0.05 * std::max(1.0, exact.items)) << game;
}

// A lucky game of ten cards on a level whose ticket costs `ticket`: turns until the bomb.
TEST(PayoutOdds, LuckyCardGame) {
  for (int ticket : {700, 1800, 4000}) {
    Pay exact;
    double reach = 1;  // the chance that the turn with c cards turned comes
    for (int c = 0; c < LuckyGame::kCardCount; ++c) {
      const auto table = LuckyPrizeTable(true, c, ticket, BoosterType::BurnRope);
      const auto chances = ExactChances(Weights(table));
      double next = 0;
      for (size_t i = 0; i < table.size(); ++i) {
        // The bomb adds nothing to next, which so becomes the chance that the game goes on. Over
        // the first four turns reach stays at 1; the fifth goes on in 136 of 225 draws, so the
        // sixth is reached with a chance of about 0.604.
        if (table[i].boosterType == BoosterType::None) continue;
        const double p = reach * chances[i];
        if (table[i].boosterType == BoosterType::Coins) {
          exact.coins += p * table[i].Rewards;
        } else {
          exact.items += p * table[i].Rewards;
        }
        next += chances[i];
      }
      reach *= next;
    }
    engine::Random random(7);
    Measured measured;
    Pay sample;  // the spread is taken from the plays themselves: a game's coins are bounded
    for (int play = 0; play < kPlays; ++play) {
      double coins = 0;
      for (int c = 0; c < LuckyGame::kCardCount; ++c) {
        // Built anew for each turn, since the weights depend on how many cards are turned.
        const auto table = LuckyPrizeTable(true, c, ticket, BoosterType::BurnRope);
        const WheelData& prize = *RandomPrize(table, random);
        // The bomb only stops the play; what was won before it still counts.
        if (prize.boosterType == BoosterType::None) break;
        (prize.boosterType == BoosterType::Coins ? coins : measured.items) += prize.Rewards;
      }
      measured.coins += coins;
      sample.coins += coins / kPlays;
      // Squares the coins of a whole play, because its turns are not independent: a later one
      // comes only if no bomb came before.
      sample.coinsSquared += coins * coins / kPlays;
    }
    measured.coins /= kPlays;
    measured.items /= kPlays;
    // exact has no coinsSquared in this test, so its own Spread() would be 0. The price at the end
    // is only printed.
    ExpectAgreement("Lucky card game, ticket " + std::to_string(ticket), exact, measured, sample.Spread(), 0);
  }
}

TEST(PayoutOdds, LuckyWheel) {
  const auto segments = WheelLuckyGame::Segments();
  const int sum = std::accumulate(segments.begin(), segments.end(), 0, [](int s, const WheelData& w) { return s + w.Probality; });
  Pay exact;
  for (int r = 0; r < sum; ++r) {
    const WheelData& won = segments[static_cast<size_t>(WheelLuckyGame::SegmentAt(segments, r))];
    // The two coin segments take 44 of 144 draws, so a spin pays 44 × 2000 / 144, about 611 coins.
    // The other 100 draws give one item each, about 0.694 a spin.
    const bool coins = won.boosterType == BoosterType::Coins;
    exact.coins += coins ? won.Rewards / double(sum) : 0;
    exact.coinsSquared += coins ? double(won.Rewards) * won.Rewards / sum : 0;
    exact.items += coins ? 0 : won.Rewards / double(sum);
  }
  engine::Random random(7);
  Measured measured;
  for (int play = 0; play < kPlays; ++play) {
    const WheelData& won = segments[static_cast<size_t>(WheelLuckyGame::SegmentAt(segments, random.Range(0, sum)))];
    (won.boosterType == BoosterType::Coins ? measured.coins : measured.items) += won.Rewards;
  }
  measured.coins /= kPlays;
  measured.items /= kPlays;
  ExpectAgreement("Lucky wheel", exact, measured, exact.Spread(), WheelLuckyGame::kSpinPrice);
}

TEST(PayoutOdds, SlotMachine) {
  std::vector<std::vector<double>> reels;
  for (int reel = 0; reel < SlotConfig::kReels; ++reel) {
    const auto& weights = SlotConfig::ItemProbabilitys[reel];
    const int sum = std::accumulate(std::begin(weights), std::end(weights), 0);
    std::vector<double> chances(SlotConfig::kSymbols, 0);
    // Here a runs up to and including sum, which makes sum + 1 equally likely draws. Dividing by
    // sum would give chances that add up to more than 1.
    for (int a = 0; a <= sum; ++a) chances[static_cast<size_t>(SlotConfig::ReelSymbolAt(reel, a))] += 1.0 / (sum + 1);
    reels.push_back(chances);
  }
  Pay exact;
  for (int a = 0; a < SlotConfig::kSymbols; ++a) {
    for (int b = 0; b < SlotConfig::kSymbols; ++b) {
      for (int c = 0; c < SlotConfig::kSymbols; ++c) {
        // The reels are drawn separately, so the chance of a row is the product of its three
        // symbol chances. Six symbols on three reels make 216 rows.
        const double p = reels[0][static_cast<size_t>(a)] * reels[1][static_cast<size_t>(b)] * reels[2][static_cast<size_t>(c)];
        const double prize = SlotConfig::GetReward({a, b, c});
        exact.coins += p * prize;
        exact.coinsSquared += p * prize * prize;
      }
    }
  }
  engine::Random random(7);
  Measured measured;
  for (int play = 0; play < kPlays; ++play) {
    std::vector<int> middle;
    for (int reel = 0; reel < SlotConfig::kReels; ++reel) middle.push_back(SlotConfig::RandomResult(reel, random));
    measured.coins += SlotConfig::GetReward(middle);
  }
  measured.coins /= kPlays;
  ExpectAgreement("Slot machine", exact, measured, exact.Spread(), SlotGame::MONEY_TICKET_SPIN);
  // Uses the exact average, so luck in the simulated plays cannot decide this check.
  EXPECT_LT(exact.coins, SlotGame::MONEY_TICKET_SPIN) << "the machine keeps a share of what it takes";
}

}  // namespace
