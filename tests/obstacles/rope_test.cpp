/*
 * Plays small fixture levels to find out who gets a match, or a hit by a special card, when the
 * target carries obstacles: the obstacle or the card itself. Each test builds a Table without
 * chances, lays out desk and hand through Play, plays a card against card 0 and then compares
 * desk, pile, links and quest reports. Some effects come at the tap and others only when a flying
 * card lands, so checks before and after Settle are not interchangeable.
 */
#include <gtest/gtest.h>

#include "support/table.h"
#include "obstacles/bomb_extra.h"
#include "obstacles/rope_extra.h"

namespace {

using namespace summit;
using testing_board::Code;
using testing_board::NoChances;
using testing_board::QuestReports;
using testing_board::Table;

// Cards still in the scene under the desk: a flying card that was used up is gone.
size_t CardsUnderDesk(Table& table) {
  size_t n = 0;
  // The cast yields null for children that are not cards, so only cards that still live are
  // counted. Equality with Pokers.size() then means that no used-up card is left behind in the
  // scene.
  for (const auto& child : table.Desk().Children()) n += dynamic_cast<BaseCard*>(child.get()) && !child->IsDestroyed() ? 1 : 0;
  return n;
}

TEST(Rope, AMatchTearsTheWebAndUsesUpTheMatchingCard) {
  Table table({.level = "obstacles/rope.json", .chances = NoChances()});
  QuestReports quests;
  ASSERT_TRUE(table.Play({{0, Code(5)}, {1, Code(9)}}, {Code(6), Code(4)}));
  table.TapDraw();  // a 4 onto the 6
  table.WaitReady();
  BaseCard* roped = table.Card(0);
  ASSERT_TRUE(roped->GetExtra<RopeExtra>());
  BaseCard* six = table.Collected().front();
  // Read before the tap, since the link's 10 coins are already paid when TapCard returns.
  const long long coins = table.Coins();
  table.TapCard(0);
  EXPECT_TRUE(roped->extras.empty()) << "out of the card's list at once";
  EXPECT_TRUE(table.Desk().IsUpper(roped)) << "the card stays on the desk";
  EXPECT_EQ(table.Top(), six) << "the 4 flies off";
  EXPECT_EQ(table.Steps().StepCount(), 0u);
  EXPECT_EQ(table.Streaks().RealLinkCount, 1);
  EXPECT_EQ(table.Coins(), coins + 10) << "a link like any collection";
  EXPECT_NEAR(table.Desk().BusyTime, 1.05f, 0.02f);
  EXPECT_EQ(quests.Count(QuestType::ClearRope), 0) << "the web tears when the card arrives";
  table.Settle();
  EXPECT_EQ(quests.Count(QuestType::ClearRope), 1);
  EXPECT_EQ(CardsUnderDesk(table), table.Desk().Pokers.size()) << "the used card is destroyed";

  // With the 4 gone, the 6 is on top again and the 5 is its neighbour, so this tap is an ordinary
  // collection.
  table.TapCard(0);  // the 5, now free of its web, onto the 6
  EXPECT_FALSE(table.Desk().IsOnDesk(roped));
  EXPECT_EQ(table.Top(), roped);
}

TEST(Rope, AGoldenCardClearsTheWebAndCollectsTheCard) {
  Table table({.level = "obstacles/rope.json", .chances = NoChances()});
  QuestReports quests;
  ASSERT_TRUE(table.Play({{0, Code(5)}, {1, Code(9)}}, {Code(2)}));
  BaseCard* two = table.Top();
  table.PutOnCollectedPile(CardType::Golden);
  BaseCard* roped = table.Card(0);
  table.TapCard(0);
  EXPECT_FALSE(table.Desk().IsOnDesk(roped));
  EXPECT_EQ(table.Top(), two) << "the golden card is used up";
  table.Settle();
  EXPECT_EQ(table.Collected(), (std::vector<BaseCard*>{two, roped}));
  EXPECT_TRUE(roped->extras.empty());
  EXPECT_EQ(roped->FrontPoker->FindInChildren<RopeExtra>(), nullptr) << "the web is destroyed";
  EXPECT_EQ(quests.Count(QuestType::ClearRope), 1);
  EXPECT_EQ(table.Streaks().RealLinkCount, 1);
  EXPECT_EQ(CardsUnderDesk(table), table.Desk().Pokers.size());
}

TEST(Rope, ARocketClearsTheWebAndTheNextRocketMayTakeTheCard) {
  Table table({.level = "obstacles/rope_wild.json", .chances = NoChances()});
  QuestReports quests;
  ASSERT_TRUE(table.Play({{0, Code(5)}}, {Code(9)}));
  BaseCard* roped = table.Card(0);
  table.PutOnCollectedPile(CardType::Rocket, 0, false);
  // This moment must lie between the two landings: the web is already off, but the card is still
  // on the desk. A longer wait would let the second rocket take the card and break the next check.
  table.Seconds(1.2);  // the first rocket has landed
  EXPECT_TRUE(table.Desk().IsOnDesk(roped));
  EXPECT_TRUE(roped->extras.empty());
  table.Settle();
  EXPECT_EQ(table.Top(), roped) << "the second rocket took it";
  EXPECT_EQ(quests.Count(QuestType::ClearRope), 1);
  EXPECT_EQ(table.Streaks().RealLinkCount, 2) << "a link for the web and one for the card";
  EXPECT_TRUE(table.Desk().IsClickEnable);
}

TEST(Obstacles, OnlyTheFirstObstacleInListOrderTakesTheMatch) {
  Table table({.level = "obstacles/rope_then_bomb.json", .chances = NoChances()});
  ASSERT_TRUE(table.Play({{0, Code(5)}, {1, Code(9)}}, {Code(9), Code(4)}));
  table.TapDraw();
  table.WaitReady();
  BaseCard* card = table.Card(0);
  ASSERT_EQ(card->extras.size(), 2u);
  // Kept by pointer because the index changes: once the rope at 0 is gone, the bomb moves from 1
  // to 0.
  BaseExtra* bomb = card->extras[1];
  table.TapCard(0);
  table.Settle(3);
  ASSERT_TRUE(table.Desk().IsOnDesk(card)) << "the rope took it, not the bomb";
  EXPECT_EQ(card->extras, (std::vector<BaseExtra*>{bomb}));
  EXPECT_TRUE(static_cast<BombExtra*>(bomb)->playing);
}

TEST(Obstacles, AKindWithATemplateButNoClassComesOffAndLetsTheCardBeCollected) {
  Table table({.level = "obstacles/lock.json", .chances = NoChances()});
  // A plain BaseExtra stands behind the Lock template, so the obstacle is created and gets its
  // kind but has no behaviour to hold the card back.
  table.World().GetResources().RegisterTemplate("Games/Extras/Lock", [] { return std::make_unique<BaseExtra>(); });
  ASSERT_TRUE(table.Play({{0, Code(5)}, {1, Code(9)}}, {Code(4)}));
  BaseCard* card = table.Card(0);
  ASSERT_EQ(card->extras.size(), 1u);
  EXPECT_EQ(card->extras[0]->extraType, ExtraType::Lock);
  table.TapCard(0);
  EXPECT_EQ(table.Top(), card);
  EXPECT_TRUE(card->extras.empty());
  EXPECT_EQ(table.Steps().StepCount(), 0u) << "an obstacle's take is never undone";
}

}  // namespace
