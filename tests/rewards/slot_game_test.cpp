/*
 * Checks the slot machine in two layers. The `SlotConfig` tests take the prize table, reel weights
 * and symbol parser as plain functions, so no random draw gets in their way. The `SlotDialog`
 * tests open the dialog in a `FlowWorld` and follow the coins: a spin takes the price at once, the
 * reels stop as time is stepped, and the prize is paid and stored when the last one stops.
 */
#include <gtest/gtest.h>

#include <numeric>

#include "flow/flow_world.h"
#include "rewards/slot_game.h"

namespace {

using namespace summit;
using testing_flow::FlowWorld;

// Symbol 5 pays by how often it appears and wherever it stands: 2000 for one, 3000 for two, 6000
// for three. The others pay only as three of a kind, so 4, 4, 3 gives 0 while 5, 5, 0 still gives
// 3000.
TEST(SlotPrizes, ThreeOfAKindPaysItsJackpotAndTheSpecialSymbolPaysAlone) {
  struct Case {
    std::vector<int> middle;
    int prize;
  };
  for (const auto& [middle, prize] : {Case{{5, 5, 5}, 6000}, Case{{5, 2, 5}, 3000}, Case{{0, 5, 1}, 2000}, Case{{0, 0, 0}, 1000000},
                                      Case{{1, 1, 1}, 100000}, Case{{2, 2, 2}, 50000}, Case{{3, 3, 3}, 20000},
                                      Case{{4, 4, 4}, 10000}, Case{{4, 4, 3}, 0}, Case{{5, 5, 0}, 3000}}) {
    EXPECT_EQ(SlotConfig::GetReward(middle), prize) << middle[0] << middle[1] << middle[2];
  }
}

TEST(SlotReels, EachDrawOfAReelFallsOnASymbolByItsWeight) {
  // Reel 2: a in 0..2 gives the seven, 3..7 symbol 1, 33..57 symbol 5.
  for (int a = 0; a <= 2; ++a) EXPECT_EQ(SlotConfig::ReelSymbolAt(2, a), 0) << a;
  for (int a = 3; a <= 7; ++a) EXPECT_EQ(SlotConfig::ReelSymbolAt(2, a), 1) << a;
  for (int a = 33; a <= 57; ++a) EXPECT_EQ(SlotConfig::ReelSymbolAt(2, a), 5) << a;
  for (int reel = 0; reel < SlotConfig::kReels; ++reel) {
    const auto& weights = SlotConfig::ItemProbabilitys[reel];
    const int sum = std::accumulate(std::begin(weights), std::end(weights), 0);
    std::vector<int> counts(SlotConfig::kSymbols, 0);
    // The draw range includes both ends, so a reel has one more draw than its weights add up to:
    // 74 for a sum of 73.
    for (int a = 0; a <= sum; ++a) ++counts[static_cast<size_t>(SlotConfig::ReelSymbolAt(reel, a))];
    std::vector<int> expected(std::begin(weights), std::end(weights));
    ++expected[0];  // the draw of 0 falls on the first symbol too
    EXPECT_EQ(counts, expected) << "reel " << reel;
  }
  // Pins the sums, because changing a weight changes the odds of its whole reel.
  EXPECT_EQ(std::accumulate(std::begin(SlotConfig::ItemProbabilitys[0]), std::end(SlotConfig::ItemProbabilitys[0]), 0), 73);
  EXPECT_EQ(std::accumulate(std::begin(SlotConfig::ItemProbabilitys[1]), std::end(SlotConfig::ItemProbabilitys[1]), 0), 73);
  EXPECT_EQ(std::accumulate(std::begin(SlotConfig::ItemProbabilitys[2]), std::end(SlotConfig::ItemProbabilitys[2]), 0), 57);
}

TEST(SlotConfigFile, SymbolsAreReadAndBrokenEntriesLeftOut) {
  // The entry whose id is text is dropped alone; its neighbours survive. Id 5 then sits at index
  // 1, so the lookup must go by id and not by position.
  const SlotConfig config = SlotConfig::Parse(R"({"symbols":[{"id":0,"sprSymbol":"a"},{"id":"x"},{"id":5,"sprSymbol":"b"}]})");
  ASSERT_EQ(config.symbols.size(), 2u);
  EXPECT_EQ(config.getSymbolById(5)->sprSymbol, "b");
  EXPECT_EQ(config.getSymbolById(3), nullptr);
  EXPECT_TRUE(SlotConfig::Parse("not json").symbols.empty());
  EXPECT_TRUE(SlotConfig::Parse("{}").symbols.empty());
}

class SlotDialog : public ::testing::Test {
 protected:
  SlotGame& Open() {
    auto* slots = w.Manager().OnShowDialog<SlotGame>(SlotGame::kPath);
    EXPECT_NE(slots, nullptr);
    return *slots;
  }
  FlowWorld w;
};

TEST_F(SlotDialog, ASpinCostsItsPriceAndTheReelsStopLeftToRightOnTheDrawnSymbols) {
  SlotGame& slots = Open();
  EXPECT_EQ(slots.txtTicket->label->text, "2.500");
  const long long coins = w.Coins();
  slots.ClickSpin();
  ASSERT_TRUE(slots.IsSpinning());
  EXPECT_EQ(w.Coins(), coins - 2500);
  EXPECT_EQ(slots.symbols.size(), 3u);
  EXPECT_TRUE(slots.cangats[1]->ActiveSelf()) << "the lever is down";
  EXPECT_FALSE(slots.buttons[0]->interactable);
  // 1.35 s and then 0.1 s bracket the last stop at 1.4 s.
  w.Seconds(1.35);
  EXPECT_TRUE(slots.IsSpinning()) << "the last reel stops 1.4 s after the spin began";
  w.Seconds(0.1);
  EXPECT_FALSE(slots.IsSpinning());
  for (int i = 0; i < SlotConfig::kReels; ++i) EXPECT_EQ(slots.reels[static_cast<size_t>(i)]->symbols[1]->id, slots.symbols[static_cast<size_t>(i)]);
  const int prize = SlotConfig::GetReward(slots.symbols);
  EXPECT_EQ(slots.prize, prize);
  EXPECT_EQ(w.Coins(), coins - 2500 + prize);
  // The saved profile must hold the prize too, not just the balance in memory.
  EXPECT_NE(w.StoredText().find("\"coin\":" + std::to_string(coins - 2500 + prize)), std::string::npos);
  EXPECT_TRUE(slots.cangats[0]->ActiveSelf());
  EXPECT_TRUE(slots.buttons[0]->interactable);
}

TEST_F(SlotDialog, ShortCoinsSpinNothing) {
  SlotGame& slots = Open();
  // Leaves exactly 2499 coins, one below the price of 2500.
  w.Data().ForceSubMoney(w.Coins() - 2499);
  slots.ClickSpin();
  EXPECT_FALSE(slots.IsSpinning());
  EXPECT_TRUE(slots.symbols.empty());
  EXPECT_EQ(w.Coins(), 2499);
}

TEST_F(SlotDialog, AWinOfNothingStillShowsItsText) {
  SlotGame& slots = Open();
  // Setting the symbols by hand and completing the spin directly avoids the random draw.
  slots.symbols = {4, 4, 3};
  slots.OnCompleteSpin();
  EXPECT_EQ(slots.txtWin->label->text, "Win\n0 Coins");
  slots.symbols = {0, 0, 0};
  slots.OnCompleteSpin();
  EXPECT_EQ(slots.txtWin->label->text, "Win\n1.000.000 Coins");
}

TEST_F(SlotDialog, ASymbolWithoutAPictureShowsAnEmptyRow) {
  SlotSymbol symbol;
  symbol.ParseSymbol(9);
  EXPECT_FALSE(symbol.image->ActiveSelf());
}

}  // namespace
