/*
 * Plays short games on a real table to check what spending a held booster does to the desk, the
 * collected pile, the streaks and the stock. A test lays out its cards through Table, then either
 * stocks boosters with HoldBooster and spends them through Use, or puts an effect card straight
 * onto the collected pile. WaitReady brings the table to where the next booster is accepted, while
 * Settle lets the running effects finish. Results that belong to a running effect are therefore
 * read before Settle, the final ones after it.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "board/card_kinds.h"
#include "boosters/booster_effects.h"
#include "boosters/booster_manager.h"
#include "data/pack_data.h"
#include "support/table.h"

namespace {

using namespace summit;
using testing_board::Code;
using testing_board::HoldBooster;
using testing_board::NoChances;
using testing_board::Table;

// One fixed point serves for each use of a booster; no expectation reads it back.
constexpr engine::Vec3 kButton{5, -3, 0};

bool Use(BoosterType type) { return BoosterManager::Instance()->UserBooster(type, kButton); }

TEST(StoreBoosters, TheLastRocketIsUsedOnceAndItsCardFiresTheRockets) {
  Table table({.level = "cards/rocket_targets.json", .chances = NoChances()});
  ASSERT_TRUE(table.Play({{0, Code(9)}, {1, Code(9)}}, {Code(5)}));
  HoldBooster(BoosterType::Rocket, 1, false);
  EXPECT_TRUE(Use(BoosterType::Rocket));
  EXPECT_EQ(PackData::Get()->Held(BoosterType::Rocket), 0);
  // An empty stock and a running effect would each refuse this tap. The busy table is tested alone
  // in ActOnlyWhileTheDeskTakesTaps, where two wilds are held.
  EXPECT_FALSE(Use(BoosterType::Rocket)) << "a second tap finds none, and the table busy";
  EXPECT_TRUE(dynamic_cast<SellRocketCard*>(table.Top()));
  table.Settle();
  ASSERT_EQ(table.Desk().Pokers.size(), 1u) << "both number cards taken by its rockets";
  // Play gave entries 0 and 1 a number face, so the survivor with entry 2 shows that the rockets
  // passed over it.
  EXPECT_EQ(table.Desk().Pokers[0]->entry, 2);
  EXPECT_EQ(table.Steps().StepCount(), 0u);
}

TEST(StoreBoosters, EachCardTakenReportsItsQuestOnce) {
  Table table({.level = "board/pair.json", .chances = NoChances()});
  ASSERT_TRUE(table.Play({{0, Code(2, 0)}, {1, Code(3, 0)}}, {Code(8), Code(8)}));
  testing_board::QuestReports reports;
  HoldBooster(BoosterType::Wild, 1, false);
  HoldBooster(BoosterType::Rocket, 1, false);
  EXPECT_TRUE(Use(BoosterType::Wild));
  // Without this wait the rocket could meet a table still busy with the wild, be refused, and
  // report no quest.
  table.WaitReady();
  EXPECT_TRUE(Use(BoosterType::Rocket));
  table.Settle();
  EXPECT_EQ(reports.Count(QuestType::UseWild), 1);
  EXPECT_EQ(reports.Count(QuestType::UseRocket), 1);
}

TEST(StoreBoosters, ActOnlyWhileTheDeskTakesTaps) {
  Table table({.level = "board/pair.json", .chances = NoChances()});
  ASSERT_TRUE(table.Play({{0, Code(2, 0)}, {1, Code(3, 0)}}, {Code(8), Code(8)}));
  HoldBooster(BoosterType::Wild, 2, false);
  table.PutOnCollectedPile(CardType::Color, 1, false);  // its effect holds the table
  EXPECT_FALSE(Use(BoosterType::Wild));
  // A refused use costs nothing: the stock stays at 2 here and drops to 1 only after the accepted
  // use below.
  EXPECT_EQ(PackData::Get()->Held(BoosterType::Wild), 2);
  table.Settle();
  EXPECT_TRUE(Use(BoosterType::Wild));
  table.WaitReady();
  EXPECT_TRUE(dynamic_cast<WildCard*>(table.Top()));
  EXPECT_EQ(PackData::Get()->Held(BoosterType::Wild), 1);
  table.TapCard(0);
  EXPECT_FALSE(table.Desk().IsOnDesk(table.Card(0))) << "any open card goes onto the wild";
}

TEST(StoreBoosters, TwoRocketEffectsNeverCollectACardTwice) {
  Table table({.level = "boosters/one_target.json", .chances = NoChances()});
  ASSERT_TRUE(table.Play({{0, Code(9)}}, {Code(5), Code(5)}));
  BaseCard* target = table.Card(0);
  // Both effects are started before either has run, so they compete for the single target.
  table.PutOnCollectedPile(CardType::Rocket, 0, false);
  table.PutOnCollectedPile(CardType::Rocket, 0, false);
  table.Settle();
  EXPECT_EQ(std::count(table.Collected().begin(), table.Collected().end(), target), 1);
  EXPECT_EQ(table.Streaks().RealLinkCount, 1);
  // Off the desk, every way of taking it does nothing.
  target->DestoryByRocket();
  target->DestoryByColor();
  target->DestoryByGolden();
  target->DestoryByMatch(table.Top());
  table.Settle();
  EXPECT_EQ(std::count(table.Collected().begin(), table.Collected().end(), target), 1);
  EXPECT_EQ(table.Streaks().RealLinkCount, 1);
  // Calls that take nothing must not leave the desk or the hand locked either.
  EXPECT_TRUE(table.Desk().IsClickEnable);
  EXPECT_TRUE(table.Hand().IsClickEnable);
}

TEST(StoreBoosters, TapsComeBackOnlyWhenTheLastEffectEnds) {
  Table table({.level = "board/three_peaks.json", .chances = NoChances()});
  ASSERT_TRUE(table.Play());
  table.PutOnCollectedPile(CardType::Color, 0, false);
  table.PutOnCollectedPile(CardType::Rocket, 0, false);
  auto* manager = BoosterManager::Instance();
  // At most 600 steps, so a colour effect that never ends fails the next assertion instead of
  // hanging the test.
  for (int i = 0; i < 60 * 10 && manager->FindInChildren<ColorMatchBooster>(); ++i) table.Step();
  ASSERT_FALSE(manager->FindInChildren<ColorMatchBooster>()) << "the colour effect is over";
  // The overlap is what gives the test its meaning: if the rockets had ended too, the two checks
  // below would say nothing about the last effect.
  ASSERT_TRUE(manager->FindInChildren<RocketBooster>()) << "while rockets still fly";
  EXPECT_FALSE(table.Desk().IsClickEnable);
  EXPECT_FALSE(table.Hand().IsClickEnable);
  table.Settle();
  EXPECT_TRUE(table.Desk().IsClickEnable);
  EXPECT_TRUE(table.Hand().IsClickEnable);
}

}  // namespace
