/*
 * Plays small levels through Table and checks what the special cards match, what they take from
 * the desk, whether they stay on the collected pile and whether their step can be taken back.
 * After Play deals known codes, a special card is laid on a pile or tapped, time runs with
 * Seconds, WaitReady or Settle, and the piles, streaks and step count are read. Entry numbers name
 * the desk's cards, so they have to agree with the level file.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>

#include "board/fork_snake.h"
#include "board/number_card.h"
#include "board/card_kinds.h"
#include "board/totem.h"
#include "engine/tween.h"
#include "support/table.h"

namespace {

using namespace summit;
using testing_board::Code;
using testing_board::Entry;
using testing_board::NoChances;
using testing_board::QuestReports;
using testing_board::Table;

std::vector<int> Entries(const std::vector<BaseCard*>& cards) {
  std::vector<int> out;
  for (const BaseCard* card : cards) out.push_back(card->entry);
  return out;
}

TEST(SpecialCards, EachKindMatchesStaysAndShowsItsFace) {
  Table table({.level = "board/pair.json", .chances = NoChances()});
  table.Load();
  // The rank in Code counts from 0: Code(4, 1) shows face b5 below, which makes Code(3) a 4 and
  // Code(7) an 8. A 5 therefore goes on the 4 as its neighbour and not on the 8.
  BaseCard* four = table.Hand().GetBaseCard(Entry(CardType::Number, Code(3)));
  BaseCard* eight = table.Hand().GetBaseCard(Entry(CardType::Number, Code(7)));
  struct Case {
    CardType type;
    bool onFour, onEight, golden, stays;
    const char* face;
  };
  // The number kinds are a 5 of hearts; the others have code 19, which makes a colour card red.
  for (auto c : {Case{CardType::Wild, true, true, true, true, "Prefabs/Pokers/WildPoker"},
                 Case{CardType::Color, true, true, true, false, "Games/Cards/Extras/red"},
                 Case{CardType::Scarecrow, true, false, true, true, "b5"},
                 Case{CardType::Fork, false, false, false, true, "Prefabs/Pokers/ForkPoker"},
                 Case{CardType::Snake, false, false, false, true, "Prefabs/Pokers/SnakePoker"},
                 Case{CardType::Fox, true, true, true, false, "Prefabs/Pokers/FoxPoker"},
                 Case{CardType::Golden, true, true, true, true, "Prefabs/Pokers/GoldenPoker"},
                 Case{CardType::Rocket, true, true, true, false, "Prefabs/Pokers/RocketPoker"},
                 Case{CardType::SellRocket, true, true, true, false, "Prefabs/Pokers/RocketPoker"},
                 Case{CardType::Coin, true, false, true, true, "b5"},
                 Case{CardType::Swallowed, true, false, true, true, "b5"}}) {
    const bool numberKind = c.type == CardType::Scarecrow || c.type == CardType::Coin || c.type == CardType::Swallowed;
    BaseCard* card = table.Hand().GetBaseCard(Entry(c.type, numberKind ? Code(4, 1) : 19));
    const std::string name = CardTypeName(c.type);
    ASSERT_TRUE(card) << name;
    EXPECT_EQ(card->CalcClickMatch(four), c.onFour) << name << " on a 4";
    EXPECT_EQ(card->CalcClickMatch(eight), c.onEight) << name << " on an 8";
    EXPECT_EQ(card->IsApplyGloden(), c.golden) << name;
    // StayInTop is false for the colour card, the fox and both rockets. The tests below show it in
    // play for the colour card and the fox, which leave the collected pile once their work is
    // done.
    EXPECT_EQ(card->StayInTop(), c.stays) << name;
    card->SetSprite(true, card->Config.Index);
    EXPECT_EQ(card->FrontPoker->sprite->image, c.face) << name;
  }
  // Wild and golden cards carry no face code; a colour card's colour is its code's parity.
  EXPECT_EQ(table.Hand().GetBaseCard(Entry(CardType::Wild, 7))->Config.Index, -100);
  EXPECT_EQ(table.Hand().GetBaseCard(Entry(CardType::Golden, 7))->Config.Index, -100);
  // Code 0 is even and gives the black face with colour 0, while the odd 19 in the table above
  // gave the red one.
  BaseCard* black = table.Hand().GetBaseCard(Entry(CardType::Color, 0));
  EXPECT_EQ(black->GetColor(), 0);
  EXPECT_EQ(black->GetNumber(), -10);
  EXPECT_EQ(black->GetFont(), "Games/Cards/Extras/black");
  BaseCard* coin = table.Hand().GetBaseCard(Entry(CardType::Coin, 3));
  EXPECT_EQ(coin->BackgroundPoker->sprite->image, "Prefabs/Pokers/CoinBackgroundPoker") << "its own back, not the player's";
}

// On top of the collected pile a golden card takes any tapped card, a wild card any free one by
// match; either serves one tap, and only the wild card's match can be taken back.
TEST(SpecialCards, AGoldenOrWildTopTakesTheNextTappedCardOnce) {
  struct Case {
    CardType top;
    size_t undo;
  };
  for (auto [top, undo] : {Case{CardType::Golden, 0}, Case{CardType::Wild, 1}}) {
    Table table({.level = "board/pair.json", .chances = NoChances()});
    // No two of the ranks 9, 2 and 5 are neighbours, so the first card taken from the desk leaves
    // through the special card alone.
    ASSERT_TRUE(table.Play({{0, Code(9)}, {1, Code(2)}}, {Code(5)}));
    BaseCard* special = table.PutOnCollectedPile(top);
    BaseCard* nine = table.Card(0);
    table.TapCard(0);
    EXPECT_FALSE(table.Desk().IsOnDesk(nine)) << CardTypeName(top);
    EXPECT_EQ(table.Top(), nine);
    EXPECT_EQ(table.Collected()[table.Collected().size() - 2], special) << "it lies under the card it took";
    table.WaitReady();
    EXPECT_EQ(table.Steps().StepCount(), undo) << CardTypeName(top);
    table.TapCard(1);  // a 2 on the 9: no
    EXPECT_TRUE(table.Card(1)) << CardTypeName(top) << " served one tap";
  }
}

TEST(SpecialCards, GoldenAndWildNeverActOnForkOrSnake) {
  for (CardType top : {CardType::Golden, CardType::Wild}) {
    // The only snake is covered: a fork has nothing to eat and shakes.
    Table alone({.level = "cards/fork_covered_snake.json", .chances = NoChances()});
    ASSERT_TRUE(alone.Play({{3, Code(9)}, {2, Code(9)}}, {Code(5)}));
    BaseCard* special = alone.PutOnCollectedPile(top);
    alone.TapCard(0);
    EXPECT_TRUE(alone.Card(0)) << CardTypeName(top);
    // The shake shows that the tap reached the fork and was refused; the card still being there
    // would also fit a tap that missed.
    EXPECT_TRUE(engine::tween::IsTweening(alone.Card(0)->ShakeId()));
    EXPECT_EQ(alone.Top(), special);

    // With a snake in sight the fork eats it, and the special card stays for the next tap.
    Table paired({.level = "cards/fork_snake.json", .chances = NoChances()});
    ASSERT_TRUE(paired.Play({{3, Code(9)}}, {Code(5)}));
    special = paired.PutOnCollectedPile(top);
    paired.TapCard(0);
    EXPECT_FALSE(paired.Card(0)) << CardTypeName(top);
    // The eaten pair passes the collected pile by, so the special card is neither used up nor
    // covered.
    EXPECT_EQ(paired.Top(), special);
  }
}

TEST(ForkAndSnake, ThePairIsTheFirstFreePartnerInUncoveredOrder) {
  struct Case {
    int tapped;
    std::vector<int> gone;
    int left;  // the snake that stays
  };
  // The fork is entry 0 and the snakes are 1 and 2. Tapping the fork takes snake 1, the first in
  // Uppers; tapping snake 2 takes the fork, and snake 1 is left.
  for (const auto& c : {Case{0, {0, 1}, 2}, Case{2, {0, 2}, 1}}) {
    Table table({.level = "cards/fork_snake.json", .chances = NoChances()});
    QuestReports quests;
    ASSERT_TRUE(table.Play({{3, Code(9)}}, {Code(5)}));
    EXPECT_EQ(Entries(table.Desk().Uppers), (std::vector<int>{0, 1, 2, 3}));
    const size_t collected = table.Collected().size();
    table.TapCard(c.tapped);
    for (int entry : c.gone) EXPECT_FALSE(table.Card(entry)) << "tap " << c.tapped << ", entry " << entry;
    EXPECT_TRUE(table.Card(c.left));
    EXPECT_EQ(quests.Count(QuestType::ClearSnake), 1);
    EXPECT_EQ(table.Streaks().RealLinkCount, 1) << "one link for the pair";
    EXPECT_NEAR(table.Desk().BusyTime, 1.5f, 0.02f) << "the eating animation";
    EXPECT_EQ(table.Collected().size(), collected) << "neither reaches the collected pile";
    // Runs past the 1.5 seconds of the animation, so that the desk is free again for the next tap.
    table.Seconds(1.6);
    EXPECT_EQ(table.Desk().BusyTime, 0);

    // The snake left behind has no fork to meet: it shakes and stays.
    table.TapCard(c.left);
    EXPECT_TRUE(table.Card(c.left));
    EXPECT_EQ(quests.Count(QuestType::ClearSnake), 1);
  }
}

TEST(Fox, DrawnAsTheLastCardItBringsThreeCardsBeforeThePileIsSeenEmpty) {
  Table table({.level = "cards/one_in_hand.json", .chances = NoChances()});
  ASSERT_TRUE(table.Play({{0, Code(9)}, {1, Code(9)}}, {Code(5)}));
  // The fox has to be the last card of the pile for this test, so the pile must be empty before
  // the fox is laid on it.
  ASSERT_TRUE(table.Draw().empty());
  BaseCard* five = table.Top();
  table.PutOnDrawPile(CardType::Fox);
  table.TapDraw();
  // Read straight after the tap with no time run in between: the three cards must be there at
  // once, before anything can take the pile for empty.
  EXPECT_EQ(table.Draw().size(), 3u) << "the fox's cards are in the pile already";
  EXPECT_EQ(table.Steps().StepCount(), 0u) << "a fox cannot be taken back";
  table.Seconds(0.8);
  EXPECT_EQ(table.Top(), five) << "the fox has left the collected pile";
  table.Settle();
  // After a colour card leaves, the next card is drawn; after the fox none is, or the pile would
  // be down to 2.
  EXPECT_EQ(table.Draw().size(), 3u) << "nothing drawn after the fox left: the 5 stays on top";
  EXPECT_EQ(table.Collected().size(), 1u);
  EXPECT_FLOAT_EQ(table.Scene().CloseButton->LocalPosition().y, GameScene::kHiddenHeight)
      << "with cards in the pile again the end-of-pile buttons go away";
}

TEST(Fox, CollectedAsTheLastDeskCardItBringsNothing) {
  Table table({.level = "cards/fox_alone.json", .chances = NoChances()});
  ASSERT_TRUE(table.Play({}, {Code(5)}));
  const size_t pile = table.Draw().size();
  table.TapCard(0);
  // The fox was the desk's last card, so the tap ends the game, and the pile must not gain the
  // three cards a drawn fox brings.
  EXPECT_TRUE(table.Desk().IsGameOver);
  EXPECT_EQ(table.Draw().size(), pile);
}

TEST(CoinCard, PaysTheLinksCoinsOneBelowPlusHalfTheTicket) {
  struct Case {
    std::map<int, int> codes;  // the coin card is entry 0, a number card entry 1; the top is a 5
    std::vector<int> taps;
    int64_t paid;  // with T = [0, 10, 20, 30] and a ticket of 100
  };
  // A coin card is paid for the link before its own. As first link it gets T[0] = 0 plus half the
  // ticket, 50. As second link it gets T[1] = 10 plus 50, after the number card has paid T[1] =
  // 10, which makes 70.
  for (const auto& c : {Case{{{0, Code(5)}, {1, Code(9)}}, {0}, 0 + 50},                  // first of a run
                        Case{{{0, Code(6)}, {1, Code(5)}}, {1, 0}, 10 + (10 + 50)}}) {  // second
    Table table({.level = "cards/coin.json", .chances = NoChances()});
    ASSERT_TRUE(table.Play(c.codes, {Code(4)}));
    const long long before = table.Coins();
    for (int entry : c.taps) table.TapCard(entry);
    EXPECT_EQ(table.Coins() - before, c.paid) << c.taps.size();
    EXPECT_EQ(table.Streaks().StreaksCoins, c.paid);
    EXPECT_EQ(table.Steps().TotalStreaksCount, static_cast<int>(c.taps.size()));
    EXPECT_EQ(table.Streaks().RealLinkCount, static_cast<int>(c.taps.size()));
    EXPECT_EQ(table.Steps().StepCount(), 0u) << "a coin card cannot be taken back";
    EXPECT_TRUE(dynamic_cast<CoinCard*>(table.Top()));
  }
}

TEST(ColorCard, TakesTheOpenNumberCardsOfItsColourHalfASecondApart) {
  Table table({.level = "board/row.json", .chances = NoChances()});
  // Red (suit 1) at entries 0, 2, 4; black at 1, 3, 5; the top matches none.
  ASSERT_TRUE(table.Play({{0, Code(2, 1)}, {1, Code(2, 0)}, {2, Code(2, 1)}, {3, Code(2, 0)}, {4, Code(2, 1)}, {5, Code(2, 0)}},
                         {Code(8), Code(8)}));
  table.PutOnCollectedPile(CardType::Color, 1, false);
  // Read with no time run since the card was laid down, so both must lock taps in that same step.
  EXPECT_FALSE(table.Desk().IsClickEnable) << "no taps while it works";
  EXPECT_FALSE(table.Hand().IsClickEnable);
  // Cards go at about 0.5, 1.0 and 1.5 seconds. At 0.45 all six are left, at 0.55 five, and at
  // 1.55 the three black ones.
  table.Seconds(0.45);
  EXPECT_EQ(table.Desk().Pokers.size(), 6u);
  table.Seconds(0.1);
  EXPECT_EQ(table.Desk().Pokers.size(), 5u);
  table.Seconds(1.0);
  EXPECT_EQ(Entries(table.Desk().Pokers), (std::vector<int>{1, 3, 5}));
  table.Settle();
  EXPECT_TRUE(table.Desk().IsClickEnable);
  EXPECT_TRUE(table.Hand().IsClickEnable);
  EXPECT_EQ(table.Steps().StepCount(), 0u);
}

TEST(ColorCard, WithNoCardOfItsColourItEndsAndTheNextCardIsDrawn) {
  Table table({.level = "board/pair.json", .chances = NoChances()});
  // Both desk cards are black and the colour card is red, so it finds nothing to take.
  ASSERT_TRUE(table.Play({{0, Code(2, 0)}, {1, Code(3, 0)}}, {Code(8), Code(8)}));
  const size_t pile = table.Draw().size();
  table.PutOnCollectedPile(CardType::Color, 1, false);
  table.Settle();
  EXPECT_EQ(table.Desk().Pokers.size(), 2u);
  EXPECT_EQ(table.Draw().size(), pile - 1) << "a colour card does not stay on top";
  EXPECT_TRUE(dynamic_cast<NumberCard*>(table.Top()));
  EXPECT_TRUE(table.Desk().IsClickEnable);
}

TEST(RocketCard, FiresAtEachOpenTargetAndThenGivesTheTableBack) {
  Table table({.level = "cards/rocket_targets.json", .chances = NoChances()});
  ASSERT_TRUE(table.Play({{0, Code(9)}, {1, Code(9)}}, {Code(5)}));
  table.PutOnCollectedPile(CardType::Rocket, 0, false);
  EXPECT_FALSE(table.Desk().IsClickEnable);
  // The first hit falls between 1.05 and 1.15 seconds after the rocket card is laid down: three
  // cards are left before it and two after.
  table.Seconds(1.05);
  EXPECT_EQ(table.Desk().Pokers.size(), 3u) << "the first rocket is still on its way";
  table.Seconds(0.1);
  EXPECT_EQ(table.Desk().Pokers.size(), 2u);
  table.Settle();
  EXPECT_EQ(Entries(table.Desk().Pokers), (std::vector<int>{2})) << "no rocket for the wild card";
  EXPECT_TRUE(table.Desk().IsClickEnable);
  EXPECT_TRUE(table.Hand().IsClickEnable);
  EXPECT_EQ(table.Steps().StepCount(), 0u);
  EXPECT_EQ(table.Streaks().RealLinkCount, 2);
}

TEST(RocketCard, AForkAndASnakeAreBothTargets) {
  Table table({.level = "cards/fork_snake_wild.json", .chances = NoChances()});
  ASSERT_TRUE(table.Play({}, {Code(5)}));
  table.PutOnCollectedPile(CardType::Rocket, 0, false);
  table.Settle();
  EXPECT_EQ(Entries(table.Desk().Pokers), (std::vector<int>{2}));
  EXPECT_TRUE(table.Desk().IsClickEnable);
}

TEST(Totem, TakesOneNumberCardFromTheCollectedPileOnce) {
  Table table({.level = "board/pair.json", .chances = NoChances()});
  // The second list deals the hand: Code(5) opens the collected pile and Code(7) is the first card
  // drawn.
  ASSERT_TRUE(table.Play({{0, Code(9)}, {1, Code(9)}}, {Code(5), Code(7)}));
  Totem& totem = *Totem::Instance();
  BaseCard* golden = table.PutOnCollectedPile(CardType::Golden);
  table.Tap(totem);
  EXPECT_FALSE(totem.IsCompleted) << "a golden card is not for the totem";
  EXPECT_TRUE(engine::tween::IsTweening(totem.ShakeId()));
  EXPECT_EQ(table.Top(), golden);

  table.TapDraw();  // a 7 onto the golden card; that draw could be taken back
  table.WaitReady();
  ASSERT_EQ(table.Steps().StepCount(), 1u);
  BaseCard* seven = table.Top();
  table.Settle();
  table.Tap(totem);
  EXPECT_TRUE(totem.IsCompleted);
  EXPECT_EQ(table.Top(), golden);
  // The draw had left one step to take back. Taking its card away must drop that step, because
  // undoing it would need the card.
  EXPECT_EQ(table.Steps().StepCount(), 0u) << "the taken card cannot come back";
  table.Settle();
  // Searches the whole pile by pointer, so that the card cannot merely have slipped under the top.
  EXPECT_TRUE(std::none_of(table.Collected().begin(), table.Collected().end(), [&](BaseCard* c) { return c == seven; }));

  const size_t collected = table.Collected().size();
  table.Tap(totem);
  EXPECT_EQ(table.Collected().size(), collected) << "once per level";
  // Called directly as well, so the refusal is seen to come from the totem itself.
  EXPECT_FALSE(totem.OnClick());
}

}  // namespace
