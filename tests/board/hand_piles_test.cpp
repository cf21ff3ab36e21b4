/*
 * These cases cover the draw pile's layout, what is dealt into it and how desk cards first turn
 * over. The pile is stored from bottom to top: index 0 is the bottom card, at the left end of the
 * fan, and the card drawn next is at the back. Checks on order and position all rest on that
 * direction.
 */
#include <gtest/gtest.h>

#include "board/base_card.h"
#include "support/table.h"

namespace {

using namespace summit;
using testing_board::Code;
using testing_board::Table;

TEST(DrawPile, TheFanStopsGrowingAtSixUnits) {
  const LeftHandGroup pile;
  struct Case {
    int depth;
    float x;
  };
  // Each card shifts the fan by 0.2, so depth 29 is at -5.8 and depth 30 reaches the limit of -6,
  // where deeper cards stay.
  for (auto [depth, x] : {Case{0, 0}, Case{1, -0.2f}, Case{29, -5.8f}, Case{30, -6}, Case{45, -6}}) {
    EXPECT_NEAR(pile.GetPositionX(depth), x, 1e-5) << depth;
  }
}

TEST(DrawPile, BoughtCardsJoinAtTheBottomLeftOfTheFan) {
  Table table({.level = "board/row.json"});
  ASSERT_TRUE(table.Play());
  // This has to be a copy, because the purchase changes the pile that Draw refers to.
  const std::vector<BaseCard*> before = table.Draw();
  table.Scene().ClickBuyStep();
  const auto& pile = table.Draw();
  ASSERT_EQ(pile.size(), before.size() + 5);
  // The five new cards go in at the front, so the old ones start at index 5 in unchanged order.
  EXPECT_TRUE(std::equal(before.begin(), before.end(), pile.begin() + 5)) << "the old cards keep the top";
  table.Settle();
  for (size_t i = 0; i + 1 < pile.size(); ++i) {
    EXPECT_LT(pile[i]->LocalPosition().x, pile[i + 1]->LocalPosition().x + 1e-5f) << "fanned to the left, bottom last";
    EXPECT_FALSE(pile[i]->Config.IsOpen);
  }
}

TEST(DrawPile, AChanceSpecialCardIsNeverTheBottomNorTheFirstDrawn) {
  // Every chance wins: the five special cards take the place of five plain ones.
  static const HandConfig all{{{CardType::Fox, 0, 1}, {CardType::Golden, 0, 1}, {CardType::Color, 0, 1},
                               {CardType::Color, 1, 1}, {CardType::Rocket, 0, 1}},
                              {}};
  for (uint64_t seed = 1; seed <= 20; ++seed) {
    Table table({.level = "board/row.json", .seed = seed, .chances = &all});
    ASSERT_TRUE(table.Play());
    const auto& pile = table.Draw();
    // Five specials and five plain cards still make 10, so a special replaces a plain card.
    ASSERT_EQ(pile.size() + table.Collected().size(), 10u) << "specials count against the pile's size";
    int specials = 0;
    for (size_t i = 0; i < pile.size(); ++i) {
      if (pile[i]->Config.CardType == CardType::Number) continue;
      ++specials;
      EXPECT_NE(i, 0u) << "seed " << seed;
    }
    EXPECT_EQ(specials, 5) << "seed " << seed;
    ASSERT_EQ(table.Collected().size(), 1u);
    EXPECT_EQ(table.Top()->Config.CardType, CardType::Number) << "the first card turned, seed " << seed;
  }
}

TEST(DrawPile, LessonsDealNoChanceCard) {
  static const HandConfig all{{{CardType::Golden, 0, 1}, {CardType::Rocket, 0, 1}}, {{CardType::Coin, 0, 1}}};
  Table table({.level = "board/row.json", .key = {1, 0, 1}, .chances = &all});
  ASSERT_TRUE(table.Play());
  for (const BaseCard* card : table.Draw()) EXPECT_EQ(card->Config.CardType, CardType::Number);
  for (const BaseCard* card : table.Desk().Pokers) EXPECT_EQ(card->Config.CardType, CardType::Number);
}

TEST(TurningOver, ACardAuthoredOpenTurnsAtOnceTheFirstTime) {
  Table table({.level = "board/open_card.json"});
  table.Load();
  EXPECT_FALSE(table.Card(0)->Config.IsOpen) << "every desk card starts face down";
  bool checked = false;
  // The handler must be added before Play, because the busy states hold only at the moment play
  // becomes ready. The flag proves that it ran at all.
  table.Desk().OnReadyPlayChanged += [&] {
    EXPECT_FALSE(table.Card(0)->IsBusy()) << "no flip for the open card";
    EXPECT_TRUE(table.Card(1)->IsBusy()) << "the other one flips";
    checked = true;
  };
  ASSERT_TRUE(table.Play());
  EXPECT_TRUE(checked);
  EXPECT_TRUE(table.Card(0)->Config.IsOpen);
}

}  // namespace
