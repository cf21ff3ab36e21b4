/*
 * Checks how boosters are counted, spent and stored, from a single commodity up to the save
 * record. A BoosterCommodity keeps a delivered total and a current count for each source, and
 * spending lowers only the current one. PackData holds the commodities together with the boosters
 * picked for a level. The first tests work on these plain objects; the later ones build a
 * DataWorld, load its record and then look for the change in the stored text.
 */
#include <gtest/gtest.h>

#include "data_fixture.h"

namespace summit::testing {
namespace {

using Source = CommoditySource;

// Keeps the order of the entries, so a comparison with its result checks the order of the sources
// as well as their counts.
std::vector<std::pair<Source, long long>> Currents(const BoosterCommodity& c) {
  std::vector<std::pair<Source, long long>> out;
  for (const auto& n : c.sourceNumbers) out.emplace_back(n.source, n.current);
  return out;
}

// A second put to the same source adds to its entry, so Free ends at 1 + 2 = 3. A source spent
// down to 0 keeps its place in the list.
TEST(Inventory, SourcesAreKeptHighestFirstAndSpentInThatOrder) {
  BoosterCommodity wild(BoosterType::Wild);
  wild.Put(Source::Free, 1);
  wild.Put(Source::Buy, 1);
  wild.Put(Source::Wheel, 2);
  wild.Put(Source::Free, 2);
  EXPECT_EQ(Currents(wild), (std::vector<std::pair<Source, long long>>{{Source::Buy, 1}, {Source::Wheel, 2}, {Source::Free, 3}}));
  EXPECT_TRUE(wild.Use(1));
  EXPECT_EQ(Currents(wild), (std::vector<std::pair<Source, long long>>{{Source::Buy, 0}, {Source::Wheel, 2}, {Source::Free, 3}}));
}

// Each case starts with 1 from Buy and 3 from Free. Using 2 takes the one from Buy and one from
// Free, leaving 0 and 2. Using 5 is more than the 4 held and is refused as a whole, with nothing
// taken; 0 succeeds and a negative number is refused.
TEST(Inventory, UseFigures) {
  struct Case {
    long long number;
    bool used;
    long long buy, free;
  };
  for (auto [number, used, buy, free] : {Case{2, true, 0, 2}, Case{5, false, 1, 3}, Case{0, true, 1, 3},
                                         Case{4, true, 0, 0}, Case{1, true, 0, 3}, Case{-2, false, 1, 3}}) {
    BoosterCommodity c(BoosterType::Rocket);
    c.Put(Source::Buy, 1);
    c.Put(Source::Free, 3);
    EXPECT_EQ(c.Use(number), used) << number;
    EXPECT_EQ(Currents(c), (std::vector<std::pair<Source, long long>>{{Source::Buy, buy}, {Source::Free, free}})) << number;
    EXPECT_EQ(c.sourceNumbers[0].total, 1) << "spending leaves totals alone";
  }
}

// Forcing 10 out of the 3 held empties every source and stops at 0. Set replaces the total too, so
// Free's becomes 7 and not 1 + 7, and a new source is inserted at its rank, which moves Free to
// index 2.
TEST(Inventory, ForceUseTakesWhatThereIsAndSetReplaces) {
  BoosterCommodity c(BoosterType::Coins);
  c.Put(Source::Buy, 2);
  c.Put(Source::Free, 1);
  c.ForceUse(10);
  EXPECT_EQ(c.GetTotal(), 0);
  c.Set(Source::Free, 7);
  c.Set(Source::Task, 2);
  EXPECT_EQ(Currents(c), (std::vector<std::pair<Source, long long>>{{Source::Buy, 0}, {Source::Task, 2}, {Source::Free, 7}}));
  EXPECT_EQ(c.sourceNumbers[2].total, 7);
}

TEST(Inventory, TotalsUseBackAndClear) {
  PackData pack;
  // This reference is used only until another kind is added below; from then on the test asks the
  // pack again.
  auto& wild = pack.GetCommodity(BoosterType::Wild);
  wild.Put(Source::Buy, 3);
  wild.Use(2);
  EXPECT_EQ(wild.TotalUse(), 2);
  // Takes one off the total of the source, here from 3 to 2.
  wild.ForUseBack(Source::Buy);
  EXPECT_EQ(wild.sourceNumbers[0].total, 2);
  wild.ForUseBack(Source::Free);  // no such source: nothing
  EXPECT_EQ(wild.sourceNumbers.size(), 1u);
  pack.GetCommodity(BoosterType::Rocket).Put(Source::Free, 4);
  pack.GetCommodity(BoosterType::Rocket).Use(1);
  pack.ClearTotal();
  for (const auto& c : pack.commoditys) EXPECT_EQ(c.TotalUse(), 0);
  // Buy's total was 2 before the clear, so three calls are more than it can give.
  for (int i = 0; i < 3; ++i) pack.GetCommodity(BoosterType::Wild).ForUseBack(Source::Buy);
  EXPECT_EQ(pack.GetCommodity(BoosterType::Wild).sourceNumbers[0].total, 0) << "never below 0";
}

// Even a read adds the entry it asks for: the value query adds FullFlip and the coin query adds
// Coins, hence two entries at the end.
TEST(Inventory, AskingForAKindNeverSeenAddsAnEmptyEntry) {
  PackData pack;
  EXPECT_EQ(pack.GetValueBooster(BoosterType::FullFlip), 0);
  ASSERT_EQ(pack.commoditys.size(), 1u);
  EXPECT_EQ(pack.commoditys[0].boosterType, BoosterType::FullFlip);
  EXPECT_EQ(pack.GetCoinHight(), Source::Free) << "no coin sources";
  EXPECT_EQ(pack.commoditys.size(), 2u);
}

// A source put with 0 does not count as having delivered. Using 6 spends all of 5 + 1, yet Wheel
// stays the answer.
TEST(Inventory, CoinHightIsTheLowestSourceThatEverDeliveredCoins) {
  PackData pack;
  auto& coins = pack.GetCommodity(BoosterType::Coins);
  coins.Put(Source::Buy, 5);
  coins.Put(Source::Video, 0);
  EXPECT_EQ(pack.GetCoinHight(), Source::Buy);
  coins.Put(Source::Wheel, 1);
  coins.Use(6);
  EXPECT_EQ(pack.GetCoinHight(), Source::Wheel) << "totals count, not what is left";
}

// Kinds appear in the order they were first asked for. Undo was asked for before Rocket but leaves
// no trace, not even a separator.
TEST(Inventory, SummaryText) {
  PackData pack;
  EXPECT_EQ(pack.ToJson(), "");
  pack.GetCommodity(BoosterType::Wild).Put(Source::Buy, 2);
  pack.GetCommodity(BoosterType::Undo);  // no sources: nothing
  pack.GetCommodity(BoosterType::Wild).Put(Source::Free, 3);
  pack.GetCommodity(BoosterType::Rocket).Put(Source::Wheel, 1);
  EXPECT_EQ(pack.ToJson(), "Wild:Buy|2,Free|3;Rocket:Wheel|1;");
}

TEST(Inventory, PickedBoosters) {
  PackData pack;
  EXPECT_TRUE(pack.AddBoosterType(BoosterType::Wild));
  EXPECT_FALSE(pack.AddBoosterType(BoosterType::Wild));
  EXPECT_TRUE(pack.ContainsBooster(BoosterType::Wild));
  pack.RemoveBoosterType(BoosterType::Rocket);
  pack.RemoveBoosterType(BoosterType::Wild);
  EXPECT_TRUE(pack.boosters.empty());
}

// The result follows the order of the allowed list, not the order of picking, and includes Rocket
// although none is owned. One unit of each started kind is spent: Wild goes from 2 to 1, FullFlip
// from 1 to 0.
TEST(Inventory, LevelStartSpendsThePickedBoostersTheLevelAllows) {
  DataWorld w;
  w.data->LoadRecord();
  PackData& pack = w.Record().PackData;
  w.data->PutBoosterCommodity(BoosterType::Wild, Source::Buy, 2);
  w.data->PutBoosterCommodity(BoosterType::FullFlip, Source::Free, 1);
  pack.AddBoosterType(BoosterType::FullFlip);
  pack.AddBoosterType(BoosterType::Wild);
  pack.AddBoosterType(BoosterType::Rocket);  // picked, none owned
  pack.AddBoosterType(BoosterType::BurnRope);  // picked, not allowed here
  const auto started = pack.UseBoosters({BoosterType::Rocket, BoosterType::Wild, BoosterType::FullFlip});
  EXPECT_EQ(started, (std::vector<BoosterType>{BoosterType::Rocket, BoosterType::Wild, BoosterType::FullFlip}));
  EXPECT_EQ(pack.boosters, std::vector<BoosterType>{BoosterType::BurnRope}) << "kept for a later level";
  EXPECT_EQ(pack.GetValueBooster(BoosterType::Wild), 1);
  EXPECT_EQ(pack.GetValueBooster(BoosterType::FullFlip), 0);
  // No save is called here, so finding the new counts on the disk shows that UseBoosters stores
  // the record itself.
  EXPECT_NE(w.StoredOnDisk().find(R"({"boosterType":2,"sourceNumbers":[{"source":40,"total":2,"current":1}]})"),
            std::string::npos);
  pack.AddBoosterType(BoosterType::Wild);
  // The form for a single kind spends the last Wild and stores the record too, with only BurnRope
  // still picked.
  pack.UseBoosters(BoosterType::Wild);
  EXPECT_EQ(pack.GetValueBooster(BoosterType::Wild), 0);
  EXPECT_NE(w.StoredOnDisk().find(R"("boosters":[603])"), std::string::npos);
}

TEST(Inventory, PutAndUseThroughTheSaveRecord) {
  DataWorld w;
  w.data->LoadRecord();
  PackData& pack = w.Record().PackData;
  for (BoosterType unlimited : {BoosterType::UnlimitedPlay, BoosterType::UnlimitedDoubleStar}) {
    // With the stored text deleted first, a text found afterwards can only come from this put.
    w.prefs.Delete(GameDefine::DADIDIRUD_DATA);
    w.data->PutBoosterCommodity(unlimited, Source::Free, 30);
    EXPECT_TRUE(pack.commoditys.empty());
    EXPECT_NE(w.Stored(), "") << "saved all the same";
  }
  w.data->PutBoosterCommodity(BoosterType::FreePlay, Source::Free, 1);
  // One is held, so using 2 is refused and the count stays at 1.
  EXPECT_FALSE(w.data->UseBoosterCommodity(BoosterType::FreePlay, 2));
  EXPECT_EQ(pack.GetValueBooster(BoosterType::FreePlay), 1);
  EXPECT_TRUE(w.data->UseBoosterCommodity(BoosterType::FreePlay, 1));
  EXPECT_NE(w.StoredOnDisk().find(R"({"boosterType":0,"sourceNumbers":[{"source":10,"total":1,"current":0}]})"),
            std::string::npos);
}

// A refused put must not leave an empty entry either: one for Buy would show up in the final
// comparison. Using 0 succeeds without spending, while using -1 fails.
TEST(Inventory, NegativeCountsChangeNothing) {
  DataWorld w;
  w.data->LoadRecord();
  w.data->PutBoosterCommodity(BoosterType::Wild, Source::Free, 3);
  BoosterCommodity& wild = w.Record().PackData.GetCommodity(BoosterType::Wild);
  const auto before = Currents(wild);
  w.data->PutBoosterCommodity(BoosterType::Wild, Source::Free, -2);
  w.data->PutBoosterCommodity(BoosterType::Wild, Source::Buy, -1);
  wild.Set(Source::Free, -5);
  wild.ForceUse(-4);
  EXPECT_TRUE(w.data->UseBoosterCommodity(BoosterType::Wild, 0));
  EXPECT_FALSE(w.data->UseBoosterCommodity(BoosterType::Wild, -1));
  EXPECT_EQ(Currents(wild), before);
  EXPECT_EQ(wild.TotalUse(), 0);
}

// A new record holds 13000 coins and 3 diamonds, so spending 100 coin units leaves 12900. For the
// bank the call still returns true, so its result speaks for the units and not for the wallet.
TEST(Inventory, SpendingCoinAndBankUnitsAlsoPaysTheWallet) {
  DataWorld w;
  w.data->LoadRecord();
  w.data->PutBoosterCommodity(BoosterType::Coins, Source::Free, 100);
  w.data->PutBoosterCommodity(BoosterType::CoinBank, Source::Free, 5);
  EXPECT_TRUE(w.data->UseBoosterCommodity(BoosterType::Coins, 100));
  EXPECT_EQ(w.User().coin, 12900);
  EXPECT_TRUE(w.data->UseBoosterCommodity(BoosterType::CoinBank, 5));
  EXPECT_EQ(w.User().diamond, 3) << "5 diamonds are more than held: that payment is refused";
  EXPECT_EQ(w.Record().PackData.GetValueBooster(BoosterType::CoinBank), 0) << "the units are spent all the same";
}

}  // namespace
}  // namespace summit::testing
