#include <gtest/gtest.h>

#include "support/table.h"
#include "boosters/booster_effects.h"
#include "boosters/booster_manager.h"
#include "engine/log.h"

namespace {

using namespace summit;
using testing_board::Logged;
using testing_board::NoChances;
using testing_board::Table;

std::vector<std::string>& Calls() {
  static std::vector<std::string> calls;
  return calls;
}

// A booster that takes a second to start and doubles the streak.
class SlowDouble final : public BaseBooster {
 public:
  void OnStart(std::function<void()> action) override {
    Calls().push_back("slow start");
    Invoke("Started", 1, [action] {
      Calls().push_back("slow done");
      if (action) action();
    });
  }
  int MultipleStreaks() const override { return 2; }
  bool OpenPoker() override {
    Calls().push_back("slow open");
    return true;
  }
  void ClosePoker() override { Calls().push_back("slow close"); }
};

// One that starts at once, triples the streak and never acts.
class QuickTriple final : public BaseBooster {
 public:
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
  BoosterClassesForTest() {
    BoosterClasses::Table()[BoosterType::DoubleSeagull] = [] { return std::make_unique<SlowDouble>(); };
    BoosterClasses::Table()[BoosterType::NOContagion] = [] { return std::make_unique<QuickTriple>(); };
    Calls().clear();
  }
  ~BoosterClassesForTest() {
    BoosterClasses::Table().erase(BoosterType::DoubleSeagull);
    BoosterClasses::Table().erase(BoosterType::NOContagion);
  }
};

TEST(BoosterManager, StartsThePickedBoostersOneAfterAnother) {
  BoosterClassesForTest classes;
  Table table({.level = "board/pair.json", .chances = NoChances()});
  ASSERT_TRUE(table.Play());
  auto* manager = BoosterManager::Instance();
  bool started = false;
  engine::ClearLoggedLines();
  manager->OnStart({BoosterType::DoubleSeagull, BoosterType::SnakeEliminate, BoosterType::NOContagion}, [&] { started = true; });
  EXPECT_TRUE(Logged("CREATE BOOSTER FAIL: SnakeEliminate"));
  EXPECT_EQ(Calls(), (std::vector<std::string>{"slow start"})) << "the second waits for the first";
  EXPECT_FALSE(started);
  table.Seconds(1.1);
  EXPECT_EQ(Calls(), (std::vector<std::string>{"slow start", "slow done", "quick start"}));
  EXPECT_TRUE(started);
  ASSERT_EQ(manager->boosters.size(), 2u);
  EXPECT_TRUE(manager->IsHasBooster(BoosterType::DoubleSeagull));
  EXPECT_FALSE(manager->IsHasBooster(BoosterType::SnakeEliminate));
  EXPECT_EQ(manager->MultipleStreaks(), 6);

  // After the desk changes, once at the end of the frame: every booster closes, then each may act.
  Calls().clear();
  table.Desk().DestopChanged();
  table.Desk().DestopChanged();
  EXPECT_TRUE(Calls().empty());
  table.Step();
  EXPECT_EQ(Calls(), (std::vector<std::string>{"slow close", "quick close", "slow open"}));
  EXPECT_TRUE(manager->boosters[0]->showing) << "the banner showed for the one that acted";
  EXPECT_FALSE(manager->boosters[1]->showing);
}

TEST(BoosterManager, WithNothingPickedTheLevelStartsAtOnce) {
  Table table({.level = "board/pair.json", .chances = NoChances()});
  ASSERT_TRUE(table.Play());
  bool started = false;
  BoosterManager::Instance()->OnStart({}, [&] { started = true; });
  EXPECT_TRUE(started);
  EXPECT_EQ(BoosterManager::Instance()->MultipleStreaks(), 1);
}

TEST(BoosterManager, EffectsOfSpecialCardsTakeNoPartInTheActStep) {
  Table table({.level = "board/pair.json", .chances = NoChances()});
  ASSERT_TRUE(table.Play());
  auto* manager = BoosterManager::Instance();
  auto* effect = manager->AppendNormalBooster<ColorMatchBooster>(1);
  EXPECT_EQ(effect->Number, 1);
  EXPECT_TRUE(manager->boosters.empty());
  EXPECT_EQ(manager->MultipleStreaks(), 1);
  table.Settle();
  EXPECT_TRUE(manager->FindInChildren<ColorMatchBooster>() == nullptr) << "it ended itself";
}

}  // namespace
