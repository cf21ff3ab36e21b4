#include <gtest/gtest.h>

#include "support/table.h"
#include "boosters/booster_effects.h"
#include "boosters/booster_manager.h"
#include "boosters/level_boosters.h"
#include "data/pack_data.h"
#include "engine/log.h"

namespace {

using namespace summit;
using testing_board::HoldBooster;
using testing_board::Logged;
using testing_board::NoChances;
using testing_board::Table;

// One log for the whole test program, so a test that reads it has to start from an empty one.
// BoosterClassesForTest clears it.
std::vector<std::string>& Calls() {
  static std::vector<std::string> calls;
  return calls;
}

// A booster that takes a second to start and doubles the streak.
class SlowDouble final : public BaseBooster {
 public:
  // The callback is held back for a second, which leaves a gap in which a test can see that the
  // next booster has not started. The lambda keeps its own copy, since the parameter is gone by
  // then.
  void OnStart(std::function<void()> action) override {
    Calls().push_back("slow start");
    Invoke("Started", 1, [action] {
      Calls().push_back("slow done");
      if (action) action();
    });
  }
  int MultipleStreaks() const override { return 2; }
  // Returning true reports that the booster acted, and that is what makes its banner show.
  bool OpenPoker() override {
    Calls().push_back("slow open");
    return true;
  }
  void ClosePoker() override { Calls().push_back("slow close"); }
};

// One that starts at once, triples the streak and never acts.
class QuickTriple final : public BaseBooster {
 public:
  // Calls back before returning, so the chain moves on within the same frame.
  void OnStart(std::function<void()> action) override {
    Calls().push_back("quick start");
    if (action) action();
  }
  int MultipleStreaks() const override { return 3; }
  void ClosePoker() override { Calls().push_back("quick close"); }
};

// Borrows two kinds that have no class of their own for the length of a test.
class BoosterClassesForTest {
 public:
  // Has to be in place before the boosters are created, because the manager picks the class from
  // this table at that moment.
  BoosterClassesForTest() {
    BoosterClasses::Table()[BoosterType::DoubleSeagull] = [] { return std::make_unique<SlowDouble>(); };
    BoosterClasses::Table()[BoosterType::NOContagion] = [] { return std::make_unique<QuickTriple>(); };
    Calls().clear();
  }
  // Erasing the two borrowed kinds is not enough when a test has also replaced a real one, as the
  // MultipleStreaks test does. Registering again puts the real class back.
  ~BoosterClassesForTest() {
    BoosterClasses::Table().erase(BoosterType::DoubleSeagull);
    BoosterClasses::Table().erase(BoosterType::NOContagion);
    RegisterBoosterClasses();  // any real kind lent out comes back
  }
};

TEST(BoosterManager, StartsThePickedBoostersOneAfterAnotherAndSpendsOnlyWhatItCreated) {
  Table table({.level = "board/pair.json", .chances = NoChances()});
  BoosterClassesForTest classes;
  ASSERT_TRUE(table.Play());
  for (BoosterType type : {BoosterType::DoubleSeagull, BoosterType::NumberGrowEliminate, BoosterType::NOContagion}) HoldBooster(type, 1);
  auto* manager = BoosterManager::Instance();
  bool started = false;
  engine::ClearLoggedLines();
  // The list is what the level offers. The boosters created are those both offered and picked, so
  // FullFlip is left out for want of a pick and NumberGrowEliminate for want of a class.
  manager->OnStart({BoosterType::DoubleSeagull, BoosterType::NumberGrowEliminate, BoosterType::NOContagion, BoosterType::FullFlip},
                   [&] { started = true; });
  EXPECT_TRUE(Logged("CREATE BOOSTER FAIL: NumberGrowEliminate"));
  EXPECT_EQ(Calls(), (std::vector<std::string>{"slow start"})) << "the second waits for the first";
  EXPECT_FALSE(started);
  table.Seconds(1.1);
  // Finishing the slow start runs the quick one in the same call, and the quick one's callback
  // then reports that the whole chain is done.
  EXPECT_EQ(Calls(), (std::vector<std::string>{"slow start", "slow done", "quick start"}));
  EXPECT_TRUE(started);
  ASSERT_EQ(manager->boosters.size(), 2u);
  EXPECT_TRUE(manager->IsHasBooster(BoosterType::DoubleSeagull));
  EXPECT_FALSE(manager->IsHasBooster(BoosterType::FullFlip)) << "offered, but not picked";
  // The factors multiply: 2 from the first and 3 from the second give 6, not 5.
  EXPECT_EQ(manager->MultipleStreaks(), 6);
  const PackData& pack = *PackData::Get();
  EXPECT_EQ(pack.Held(BoosterType::DoubleSeagull), 0);
  EXPECT_EQ(pack.Held(BoosterType::NOContagion), 0);
  EXPECT_EQ(pack.Held(BoosterType::NumberGrowEliminate), 1) << "a kind without a class keeps its unit";
  EXPECT_EQ(pack.boosters, std::vector<BoosterType>{BoosterType::NumberGrowEliminate}) << "and stays picked";

  // After the desk changes, once at the end of the frame: every booster closes, then each may act.
  Calls().clear();
  // Two changes in one frame lead to a single act step, so nothing is logged until the frame is
  // stepped. All boosters close before one opens, which is why quick close comes ahead of slow
  // open.
  table.Desk().DestopChanged();
  table.Desk().DestopChanged();
  EXPECT_TRUE(Calls().empty());
  table.Step();
  EXPECT_EQ(Calls(), (std::vector<std::string>{"slow close", "quick close", "slow open"}));
  EXPECT_TRUE(manager->boosters[0]->showing) << "the banner showed for the one that acted";
  EXPECT_FALSE(manager->boosters[1]->showing);
}

TEST(BoosterManager, TheLevelIsPlayableOnlyOnceTheLastPickedBoosterHasStarted) {
  Table table({.level = "board/pair.json", .chances = NoChances()});
  BoosterClassesForTest classes;
  // Swaps a real kind for the slow class, so that the first booster in the chain takes a full
  // second to start. It must happen before Load.
  BoosterClasses::Table()[BoosterType::MultipleStreaks] = [] { return std::make_unique<SlowDouble>(); };
  HoldBooster(BoosterType::MultipleStreaks, 1);
  HoldBooster(BoosterType::FullFlip, 1);
  HoldBooster(BoosterType::BellaBlessing, 1);
  table.Load();
  for (int i = 0; i < 60 * 10 && Calls().empty(); ++i) table.Step();  // the deal ends, the first booster starts
  ASSERT_FALSE(Calls().empty());
  EXPECT_EQ(BoosterManager::Instance()->boosters.size(), 3u) << "all three created and spent at once";
  EXPECT_TRUE(PackData::Get()->boosters.empty());
  // Just short of the one-second start. The level must still be waiting here, even though all
  // three units are already spent.
  table.Seconds(0.9);
  EXPECT_FALSE(table.Desk().IsPlaying) << "the slow one has not let the others start";
  EXPECT_FALSE(table.Desk().Pokers.front()->Config.IsOpen) << "full flip waits its turn";
  table.Seconds(1.5);
  EXPECT_TRUE(table.Desk().IsPlaying);
  EXPECT_TRUE(table.Desk().Pokers.front()->Config.IsOpen);
}

// The level's offer decides. A pick it does not offer is neither created nor spent, and it is
// still there for a later level.
TEST(BoosterManager, APickedBoosterTheLevelDoesNotOfferStaysPickedWithItsUnit) {
  Table table({.level = "board/pair.json", .chances = NoChances()});
  HoldBooster(BoosterType::BurnRope, 1);
  ASSERT_TRUE(table.Play());
  EXPECT_TRUE(BoosterManager::Instance()->boosters.empty());
  EXPECT_EQ(PackData::Get()->boosters, std::vector<BoosterType>{BoosterType::BurnRope});
  EXPECT_EQ(PackData::Get()->Held(BoosterType::BurnRope), 1);
}

TEST(BoosterManager, FromTheBarAKindWithoutAClassSpendsNothing) {
  Table table({.level = "board/pair.json", .chances = NoChances()});
  ASSERT_TRUE(table.Play());
  HoldBooster(BoosterType::CheeseTactics, 2);
  engine::ClearLoggedLines();
  // Creation comes before payment, so when no class is found both units stay with the player.
  BoosterManager::Instance()->PutBooster(BoosterType::CheeseTactics);
  EXPECT_TRUE(Logged("CREATE BOOSTER FAIL: CheeseTactics"));
  EXPECT_EQ(PackData::Get()->Held(BoosterType::CheeseTactics), 2);
  EXPECT_TRUE(BoosterManager::Instance()->boosters.empty());
}

TEST(BoosterManager, WithNothingPickedTheLevelStartsAtOnce) {
  Table table({.level = "board/pair.json", .chances = NoChances()});
  ASSERT_TRUE(table.Play());
  bool started = false;
  // With no boosters to wait for, the callback runs before OnStart returns. The streak factor of
  // an empty list is 1, which leaves the streak unchanged.
  BoosterManager::Instance()->OnStart({}, [&] { started = true; });
  EXPECT_TRUE(started);
  EXPECT_EQ(BoosterManager::Instance()->MultipleStreaks(), 1);
}

TEST(BoosterManager, EffectsOfSpecialCardsTakeNoPartInTheActStep) {
  Table table({.level = "board/pair.json", .chances = NoChances()});
  ASSERT_TRUE(table.Play());
  auto* manager = BoosterManager::Instance();
  // Effects added this way run under the manager but not in its boosters list, so they change
  // neither the streak factor nor the act step.
  auto* effect = manager->AppendNormalBooster<ColorMatchBooster>(1);
  EXPECT_EQ(effect->Number, 1);
  EXPECT_TRUE(manager->boosters.empty());
  EXPECT_EQ(manager->MultipleStreaks(), 1);
  table.Settle();
  EXPECT_TRUE(manager->FindInChildren<ColorMatchBooster>() == nullptr) << "it ended itself";
}

}  // namespace
