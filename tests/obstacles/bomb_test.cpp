/*
 * Follows a bomb on a card from its thirty-second count to its end: running out, being defused, or
 * finding the level already won. Each test deals a small level, moves simulated time forward with
 * Seconds and reads TimeStep on the bomb itself. The count depends on the state of the desk, so
 * the tests cover and uncover the card, open a dialog or end the level, and check whether it goes
 * on. Where the outcome is seen in the log, the lines are cleared first so that older ones cannot
 * match.
 */
#include <gtest/gtest.h>

#include "support/table.h"
#include "board/card_manager.h"
#include "engine/log.h"
#include "flow/level_complete_dialog.h"
#include "obstacles/bomb_extra.h"
#include "shell/game_manager.h"

namespace {

using namespace summit;
using testing_board::Code;
using testing_board::Entry;
using testing_board::Logged;
using testing_board::NoChances;
using testing_board::QuestReports;
using testing_board::Table;

// Null when the card is gone or carries no bomb, so callers can assert on the result.
BombExtra* BombOf(Table& table, int entry) {
  BaseCard* card = table.Card(entry);
  return card ? card->GetExtra<BombExtra>() : nullptr;
}

std::string Shown(const BombExtra& bomb) { return bomb.txtTime->label->text; }

TEST(Bomb, ThirtySecondsCountedOnlyWhileItsCardLiesUncovered) {
  Table table({.level = "obstacles/bomb_covered.json", .chances = NoChances()});
  ASSERT_TRUE(table.Play({{0, Code(9)}, {1, Code(5)}, {2, Code(9)}}, {Code(4)}));
  BombExtra* bomb = BombOf(table, 0);
  ASSERT_TRUE(bomb);
  EXPECT_EQ(bomb->Index, 30) << "whatever the level file says";
  table.Seconds(10);
  EXPECT_FLOAT_EQ(bomb->TimeStep, 30) << "covered";
  EXPECT_EQ(Shown(*bomb), "30");

  table.TapCard(1);  // uncovers it
  table.Seconds(10);
  EXPECT_NEAR(bomb->TimeStep, 20, 0.05);
  // The label shows whole seconds cut off, not rounded: 19.97 reads 19.
  EXPECT_EQ(Shown(*bomb), std::to_string(static_cast<int>(bomb->TimeStep)));

  // A card laid back over it, as an undo would, pauses the count without resetting it.
  CardConfig cover = Entry(CardType::Number, Code(9));
  cover.Position = {-2.2f, 0};
  // High enough to lie over the cards of the level, so the desk counts the bomb's card as covered.
  cover.zIndex = 1000;
  BaseCard* over = CardManager::Instance()->GetBaseCard(cover, false);
  over->SetParent(&table.Desk(), false);
  const engine::Vec2 at = cover.GetPosition();
  over->SetLocalPosition({at.x, at.y, 0});
  table.Desk().Pokers.push_back(over);
  // The card was put into the list by hand, so the desk has to work out again which cards are
  // uncovered. The same call follows its removal below.
  table.Desk().CalcTopCard(nullptr);
  ASSERT_FALSE(table.Desk().IsUpper(table.Card(0)));
  const float paused = bomb->TimeStep;
  table.Seconds(10);
  EXPECT_FLOAT_EQ(bomb->TimeStep, paused);

  // Taken off the desk's list before it is destroyed, so that the list does not keep a dangling
  // pointer.
  table.Desk().RemoveCard(over);
  over->Destroy();
  table.Desk().CalcTopCard(nullptr);
  table.Seconds(5);
  EXPECT_NEAR(bomb->TimeStep, paused - 5, 0.05) << "and goes on from there";
  EXPECT_FALSE(table.Desk().IsGameOver);
}

TEST(Bomb, ADialogInFrontOfTheTablePausesTheCount) {
  Table table({.level = "obstacles/bomb_covered.json", .chances = NoChances()});
  ASSERT_TRUE(table.Play({{0, Code(9)}, {1, Code(5)}, {2, Code(9)}}, {Code(4)}));
  BombExtra* bomb = BombOf(table, 0);
  ASSERT_TRUE(bomb);
  table.TapCard(1);  // uncovers it
  table.Seconds(5);
  const float before = bomb->TimeStep;
  // Proves that the count was running before the dialog came; otherwise a bomb that never started
  // would pass.
  ASSERT_LT(before, 30);
  // Registers a bare dialog under a path of its own, so the pause is tested without the behaviour
  // of a real one.
  table.World().GetResources().RegisterTemplate("Tests/Dialog", [] { return std::make_unique<BaseDialog>("Dialog"); });
  BaseDialog* dialog = GameManager::Instance()->OnShowDialog("Tests/Dialog");
  ASSERT_TRUE(dialog);
  table.Seconds(5);
  EXPECT_FLOAT_EQ(bomb->TimeStep, before) << "the player cannot reach the table";
  GameManager::Instance()->OnHideDialog(dialog);
  table.Seconds(2);
  EXPECT_NEAR(bomb->TimeStep, before - 2, 0.05);
}

TEST(Bomb, RunningOutLosesTheLevel) {
  Table table({.level = "obstacles/bomb_open.json", .chances = NoChances()});
  ASSERT_TRUE(table.Play({}, {Code(4)}));
  BombExtra* bomb = BombOf(table, 0);
  const double left = bomb->TimeStep;
  EXPECT_FLOAT_EQ(left, 30) << "it counts from the moment play begins, not while the first card is drawn";
  // Stops a tenth of a second short of the end; the 0.2 seconds below then carry the count past
  // zero.
  table.Seconds(left - 0.1);
  EXPECT_FALSE(table.Desk().IsGameOver);
  engine::ClearLoggedLines();
  table.Seconds(0.2);
  EXPECT_TRUE(table.Desk().IsGameOver);
  EXPECT_FALSE(table.Desk().IsPlaying);
  EXPECT_TRUE(Logged("......Game Over.: a bomb went off, so the level is lost"));
  EXPECT_EQ(Shown(*bomb), "0");
  table.Settle();
  EXPECT_TRUE(Logged("ASDSADSA: the level is lost; its result opens")) << "the losing result";
  // The manager keeps dialogs by their base type, so the result is picked out with a cast.
  const LevelCompleteDialog* result = nullptr;
  for (auto* dialog : GameManager::Instance()->Dialogs()) {
    if (auto* shown = dynamic_cast<LevelCompleteDialog*>(dialog)) result = shown;
  }
  ASSERT_TRUE(result);
  EXPECT_EQ(result->LossHint(), LevelCompleteDialog::kBombWentOff) << "the player is told why";
}

TEST(Bomb, TwoBombsCountOnTheirOwnAndTheFirstToRunOutEndsTheLevel) {
  Table table({.level = "obstacles/two_bombs.json", .chances = NoChances()});
  ASSERT_TRUE(table.Play({{0, Code(9)}, {1, Code(9)}, {2, Code(5)}, {3, Code(9)}}, {Code(4)}));
  BombExtra* a = BombOf(table, 0);
  BombExtra* b = BombOf(table, 1);
  table.Seconds(10);
  table.TapCard(2);  // uncovers B
  // Uncovered ten seconds after A, B still starts from its full time.
  EXPECT_FLOAT_EQ(b->TimeStep, 30);
  const double aLeft = a->TimeStep;
  EXPECT_NEAR(aLeft, 30 - 10, 0.05);
  // A has about 20 seconds left; the small extra carries it past zero. B has then used the same 20
  // and stands near 10.
  table.Seconds(aLeft + 0.05);
  EXPECT_TRUE(table.Desk().IsGameOver);
  EXPECT_LE(a->TimeStep, 0);
  EXPECT_NEAR(b->TimeStep, 30 - aLeft, 0.1);
  const float bLeft = b->TimeStep;
  table.Seconds(5);
  EXPECT_FLOAT_EQ(b->TimeStep, bLeft) << "nothing ticks on once the level is over";
}

// Each way of taking a bomb's card defuses it: the card falls off the screen and is destroyed,
// it never reaches the collected pile, and the card used to take it (if any) is used up.
TEST(Bomb, DefusedByMatchGoldenOrRocket) {
  enum class Way { Match, Golden, Rocket };
  for (Way way : {Way::Match, Way::Golden, Way::Rocket}) {
    Table table({.level = "obstacles/bomb_open.json", .chances = NoChances()});
    // Created before any card is taken, so that it hears the report of the cleared bomb.
    QuestReports quests;
    ASSERT_TRUE(table.Play({{0, Code(5)}}, {Code(4), Code(9)}));
    // In a plain match this is the card the bomb is taken with; the other two ways replace it
    // below.
    BaseCard* used = table.Top();
    BaseCard* card = table.Card(0);
    BombExtra* bomb = BombOf(table, 0);
    switch (way) {
      case Way::Match: table.TapCard(0); break;
      case Way::Golden:
        used = table.PutOnCollectedPile(CardType::Golden);
        table.TapCard(0);
        break;
      case Way::Rocket:
        // The rocket takes the bomb's card without a tap, so time is let pass instead, and there
        // is no used card to look for afterwards.
        table.PutOnCollectedPile(CardType::Rocket, 0, false);
        used = nullptr;
        table.Seconds(1.15);
        break;
    }
    const int w = static_cast<int>(way);
    EXPECT_FALSE(table.Desk().IsOnDesk(card)) << w;
    if (way != Way::Rocket) {
      EXPECT_FALSE(bomb->playing) << w << ": it stops at once";
    }
    table.Settle();
    EXPECT_EQ(quests.Count(QuestType::ClearBomb), 1) << w;
    EXPECT_EQ(table.Streaks().RealLinkCount, 1) << w << ": a link for the bomb card";
    for (BaseCard* c : table.Collected()) {
      // After the table has settled both cards may be destroyed, so their pointers are compared
      // and must not be followed.
      EXPECT_NE(c, card) << w;
      if (used) {
        EXPECT_NE(c, used) << w << ": the card it was taken with is used up";
      }
    }
    // Counts the desk's children, not its list of cards, so a card dropped from the list but still
    // hanging on the desk would be noticed.
    size_t onDesk = 0;
    for (const auto& child : table.Desk().Children()) onDesk += dynamic_cast<BaseCard*>(child.get()) ? 1 : 0;
    EXPECT_EQ(onDesk, 1u) << w << ": only the wild card is left";
    // Longer than a full count of 30, so a bomb that was still running would have ended the level
    // by now.
    table.Seconds(31);
    EXPECT_FALSE(table.Desk().IsGameOver) << w;
  }
}

TEST(Bomb, AnExplosionFindingAWonLevelDoesNothing) {
  Table table({.level = "obstacles/bomb_open.json", .chances = NoChances()});
  ASSERT_TRUE(table.Play({}, {Code(4)}));
  BombExtra* bomb = BombOf(table, 0);
  BaseCard* wild = table.Card(1);
  table.Desk().LevelCompleted();  // as the developer key does: what is left is collected
  table.Seconds(1);
  engine::ClearLoggedLines();
  // Called directly to bring about the late explosion, since the count does not go on once a level
  // is over.
  bomb->LifeOver();
  table.Settle();
  EXPECT_FALSE(Logged("ASDSADSA")) << "no losing result";
  // Where the cards end up tells the two endings apart: a win lets them fall below the table, a
  // loss would send them upward.
  EXPECT_LT(wild->WorldPosition().y, -5) << "the collected pile dropped away as at a win, it did not fly up";
}

}  // namespace
