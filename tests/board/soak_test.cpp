#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "board/totem.h"
#include "support/table.h"

namespace {

using namespace summit;
using testing_board::Table;

bool In(const std::vector<BaseCard*>& list, const BaseCard* card) {
  return std::find(list.begin(), list.end(), card) != list.end();
}

// What must hold between any two frames: a card is in one place at a time, and nothing the desk
// or the piles hold has been destroyed.
void ExpectConsistent(Table& table, const std::string& when) {
  std::set<const BaseCard*> seen;
  for (const BaseCard* card : table.Desk().Pokers) {
    EXPECT_FALSE(card->IsDestroyed()) << when;
    EXPECT_TRUE(seen.insert(card).second) << when;
  }
  for (const BaseCard* card : table.Desk().Uppers) EXPECT_TRUE(In(table.Desk().Pokers, card)) << when;
  for (auto* pile : {&table.Draw(), &table.Collected()}) {
    for (const BaseCard* card : *pile) {
      EXPECT_FALSE(card->IsDestroyed()) << when;
      EXPECT_TRUE(seen.insert(card).second) << when << ": a card in two places";
    }
  }
}

// Random taps over a desk holding every kind of card and both obstacles, with every chance card
// in the draw pile: whatever the order, the table stays consistent and the level ends cleanly.
TEST(Soak, RandomPlayOverEveryKindKeepsTheTableConsistent) {
  static const HandConfig all{{{CardType::Fox, 0, 1}, {CardType::Golden, 0, 1}, {CardType::Color, 0, 1},
                               {CardType::Color, 1, 1}, {CardType::Rocket, 0, 1}},
                              {{CardType::Coin, 0, 1}}};
  for (uint64_t seed = 1; seed <= 12; ++seed) {
    Table table({.level = "cards/every_kind.json", .seed = seed, .chances = &all});
    ASSERT_TRUE(table.Play()) << seed;
    engine::Random choose(seed * 7919);
    for (int move = 0; move < 80 && !table.Desk().IsGameOver; ++move) {
      const std::string when = "seed " + std::to_string(seed) + " move " + std::to_string(move);
      const auto& uppers = table.Desk().Uppers;
      switch (choose.Range(0, 6)) {
        case 0: table.TapDraw(); break;
        case 1: table.Tap(*Totem::Instance()); break;
        case 2: table.Scene().ClickUndo(); break;
        case 3:
          if (table.Draw().empty()) table.Scene().ClickBuyStep();
          break;
        default:
          if (!uppers.empty()) table.Tap(*uppers[static_cast<size_t>(choose.Range(0, static_cast<int>(uppers.size())))]);
      }
      ExpectConsistent(table, when);
      table.Step(choose.Range(0, 50));
      ExpectConsistent(table, when + " later");
    }
    table.Settle(40);
    ExpectConsistent(table, "seed " + std::to_string(seed) + " at the end");
  }
}

}  // namespace
