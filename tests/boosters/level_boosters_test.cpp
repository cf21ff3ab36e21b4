/*
 * Plays one level or more for each booster and checks its effect on the desk, the draw pile or the
 * streak. A booster gets in by one of two ways: HoldBooster picks it before Play, so it starts
 * with the level, or PutBooster uses it from the bar in mid-level. Quest reports count each web,
 * snake or bomb cleared, which shows that nothing is cleared twice. NoChances keeps chance cards
 * out of the draw pile, so a special card found there comes from the booster.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <string>

#include "board/number_card.h"
#include "boosters/booster_manager.h"
#include "data/pack_data.h"
#include "obstacles/bomb_extra.h"
#include "obstacles/rope_extra.h"
#include "support/table.h"

namespace {

using namespace summit;
using testing_board::Code;
using testing_board::HoldBooster;
using testing_board::NoChances;
using testing_board::QuestReports;
using testing_board::Table;

// The catalogue that introduces the snake (with its booster) and the bomb (with its own) on level 12.
const std::map<std::string, std::string> kIntroductions = {{"Games/Configs/AppearNodeConfig.json", "config/catalogue.json"}};

// Gives null when the kind is not running, so tests check the result before reading its banner.
BaseBooster* Active(BoosterType type) {
  for (BaseBooster* booster : BoosterManager::Instance()->boosters) {
    if (booster->boosterType == type) return booster;
  }
  return nullptr;
}

// Where the special cards of the draw pile lie, from its bottom.
std::vector<size_t> SpecialPlaces(const std::vector<BaseCard*>& pile) {
  // Index 0 is the bottom of the pile and the last index is the next card drawn. Whatever is not a
  // NumberCard counts as special.
  std::vector<size_t> places;
  for (size_t i = 0; i < pile.size(); ++i) {
    if (!dynamic_cast<NumberCard*>(pile[i])) places.push_back(i);
  }
  return places;
}

TEST(MultipleStreaks, EachCollectedCardAdvancesTheStreakAndTheLinkByItsFactor) {
  struct Case {
    bool picked;
    int step;
  };
  for (auto [picked, step] : {Case{false, 1}, Case{true, 2}}) {
    Table table({.level = "board/pair.json", .chances = NoChances()});
    if (picked) HoldBooster(BoosterType::MultipleStreaks, 1);
    ASSERT_TRUE(table.Play({{0, Code(4)}, {1, Code(9)}}, {Code(5)}));
    // Read after the deal and before the tap, so the test compares changes and does not depend on
    // where the counters start.
    const int level = table.Streaks().StreaksLevel, link = table.Steps().TotalStreaksCount;
    table.TapCard(0);
    EXPECT_EQ(table.Streaks().StreaksLevel - level, step) << picked;
    EXPECT_EQ(table.Steps().TotalStreaksCount - link, step) << picked;
  }
}

TEST(FullFlip, EveryDeskCardShowsItsFaceFromTheStartAndCoveredOnesStillWait) {
  Table table({.level = "board/three_peaks.json", .chances = NoChances()});
  HoldBooster(BoosterType::FullFlip, 1);
  ASSERT_TRUE(table.Play());
  ASSERT_TRUE(Active(BoosterType::FullFlip));
  EXPECT_TRUE(Active(BoosterType::FullFlip)->showing) << "its banner";
  BaseCard* covered = nullptr;
  for (BaseCard* card : table.Desk().Pokers) {
    EXPECT_TRUE(card->Config.IsOpen) << card->entry;
    // Keeps the last covered card found. Its face is showing, but it must still refuse a tap.
    if (!table.Desk().IsUpper(card)) covered = card;
  }
  ASSERT_TRUE(covered);
  table.Tap(*covered);
  table.WaitReady();
  EXPECT_TRUE(table.Desk().IsOnDesk(covered));
}

TEST(BurnRope, OpenWebsBurnASecondAfterAChangeAndACoveredOneOnceItsCardIsUncovered) {
  Table table({.level = "boosters/ropes.json", .chances = NoChances()});
  QuestReports quests;
  ASSERT_TRUE(table.Play({{0, Code(9)}, {1, Code(9)}, {2, Code(4)}, {3, Code(11)}}, {Code(5)}));
  HoldBooster(BoosterType::BurnRope, 1, false);
  // Putting the booster in counts as a change to the desk, so the one-second wait for the open web
  // starts here.
  BoosterManager::Instance()->PutBooster(BoosterType::BurnRope);
  BaseCard* open = table.Card(0);
  BaseCard* covered = table.Card(1);
  table.Seconds(0.9);
  EXPECT_TRUE(open->GetExtra<RopeExtra>()) << "a second after the change";
  // This makes 1.5 seconds in all, enough for the open web to burn. The covered one stays until
  // its card is uncovered.
  table.Seconds(0.6);
  EXPECT_FALSE(open->GetExtra<RopeExtra>());
  EXPECT_TRUE(covered->GetExtra<RopeExtra>()) << "its card is still covered";
  EXPECT_TRUE(Active(BoosterType::BurnRope)->showing);
  table.TapCard(2);  // the 5 onto the 6 uncovers the other web
  // The tap starts a new one-second wait, so at 0.8 seconds the newly uncovered web is still
  // there.
  table.Seconds(0.8);
  EXPECT_TRUE(covered->GetExtra<RopeExtra>());
  table.Settle();
  EXPECT_FALSE(covered->GetExtra<RopeExtra>());
  EXPECT_TRUE(table.Desk().IsOnDesk(open)) << "burning takes the web, not the card";
  EXPECT_EQ(quests.Count(QuestType::ClearRope), 2) << "each web once";
}

TEST(BurnRope, WithoutWebsItNeitherActsNorShowsItsBanner) {
  Table table({.level = "board/pair.json", .chances = NoChances()});
  ASSERT_TRUE(table.Play());
  HoldBooster(BoosterType::BurnRope, 1, false);
  BoosterManager::Instance()->PutBooster(BoosterType::BurnRope);
  // A draw changes the desk and gives the booster an occasion to act. With no web to burn, its
  // banner stays hidden.
  table.TapDraw();
  table.Settle();
  EXPECT_FALSE(Active(BoosterType::BurnRope)->showing);
  EXPECT_EQ(PackData::Get()->Held(BoosterType::BurnRope), 0) << "used all the same";
}

TEST(BellaBlessing, PickedItDealsOneSpecialCardIntoTheDrawPile) {
  Table table({.level = "board/pair.json", .chances = NoChances()});
  HoldBooster(BoosterType::BellaBlessing, 1);
  ASSERT_TRUE(table.Play());
  const auto places = SpecialPlaces(table.Draw());
  ASSERT_EQ(places.size(), 1u);
  EXPECT_EQ(table.Draw().size(), 5u) << "five cards and the blessing, one of them drawn";
  // One special card at a place above 0, with a number card turned over first, means the blessing
  // landed between the two ends of the pile.
  EXPECT_GT(places[0], 0u) << "never the bottom card";
  EXPECT_TRUE(dynamic_cast<NumberCard*>(table.Top())) << "never the first card turned over";
}

TEST(BellaBlessing, FromTheBarItAddsItsCardAsTheDealWouldAndOnTopOfAnEmptyPile) {
  Table table({.level = "board/pair.json", .chances = NoChances()});
  ASSERT_TRUE(table.Play({{0, Code(9)}, {1, Code(9)}}));
  HoldBooster(BoosterType::BellaBlessing, 2, false);
  const size_t before = table.Draw().size();
  BoosterManager::Instance()->PutBooster(BoosterType::BellaBlessing);
  ASSERT_EQ(table.Draw().size(), before + 1);
  const auto places = SpecialPlaces(table.Draw());
  ASSERT_EQ(places.size(), 1u);
  EXPECT_GT(places[0], 0u) << "not the bottom card";
  // With 4 cards before, the pile now holds 5, and the blessing may lie at 1, 2 or 3. Place 0 is
  // the bottom and place 4 would be drawn next.
  EXPECT_LT(places[0], before) << "nor the next one turned over";
  EXPECT_EQ(PackData::Get()->Held(BoosterType::BellaBlessing), 1);

  // Empties the pile, blessing included. The limit of 20 draws ends the loop even if a tap has no
  // effect, and the assertion after it then fails.
  for (int i = 0; i < 20 && !table.Draw().empty(); ++i) {
    table.TapDraw();
    table.Settle();
  }
  ASSERT_TRUE(table.Draw().empty());
  BoosterManager::Instance()->PutBooster(BoosterType::BellaBlessing);
  // A pile of one card has no middle, so the rule about the ends cannot apply and the card simply
  // becomes the whole pile.
  ASSERT_EQ(table.Draw().size(), 1u);
  EXPECT_EQ(SpecialPlaces(table.Draw()), std::vector<size_t>{0}) << "alone, on top";
}

TEST(SnakeEliminate, EveryForkAndSnakeLeavesTheDeskAtTheStartCoveredOrNot) {
  // The replacement catalogue is needed because it ties the snake to the booster that removes it.
  Table table({.level = "cards/fork_covered_snake.json", .chances = NoChances(), .files = kIntroductions});
  QuestReports quests;
  HoldBooster(BoosterType::SnakeEliminate, 1);
  ASSERT_TRUE(table.Play());
  table.Settle();
  std::vector<int> left;
  for (const BaseCard* card : table.Desk().Pokers) left.push_back(card->entry);
  std::sort(left.begin(), left.end());
  // Entries 2 and 3 are neither forks nor snakes, so they stay. Clearing the rest also has to
  // report one snake, covered or not.
  EXPECT_EQ(left, (std::vector<int>{2, 3}));
  EXPECT_EQ(quests.Count(QuestType::ClearSnake), 1);
  EXPECT_EQ(PackData::Get()->Held(BoosterType::SnakeEliminate), 0);
}

TEST(SnakeEliminate, ADeskOfNothingButForksAndSnakesIsWonWhenPlayBegins) {
  Table table({.level = "boosters/fork_snake_only.json", .chances = NoChances(), .files = kIntroductions});
  HoldBooster(BoosterType::SnakeEliminate, 1);
  // The level may be over as soon as it begins, so the test loads it and lets time pass instead of
  // calling Play and requiring its success.
  table.Load();
  table.Seconds(6);
  EXPECT_TRUE(table.Desk().Pokers.empty());
  EXPECT_TRUE(table.Desk().IsGameOver);
  // IsGameOver is also true after a win, so this check is what tells the cleared desk from one
  // lost to a bomb.
  EXPECT_FALSE(table.Desk().BombWentOff);
}

TEST(BombEliminate, EveryBombOnTheDeskIsDefusedAtTheStartAndItsCardGoesWithIt) {
  Table table({.level = "obstacles/bomb_covered.json", .chances = NoChances(), .files = kIntroductions});
  QuestReports quests;
  HoldBooster(BoosterType::BombEliminate, 1);
  ASSERT_TRUE(table.Play());
  // The bomb's card was covered and could not have been tapped, so the booster must reach cards
  // that the player cannot.
  EXPECT_FALSE(table.Card(0)) << "the covered bomb's card";
  EXPECT_EQ(quests.Count(QuestType::ClearBomb), 1);
  // Lets 35 seconds pass, so that a bomb removed from sight but still counting would have a chance
  // to end the level.
  table.Seconds(35);
  EXPECT_FALSE(table.Desk().IsGameOver) << "nothing is left to go off";
}

}  // namespace
