// The three lessons on the card table, and the introductions of card and obstacle kinds.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "board/base_extra.h"
#include "board/streaks.h"
#include "support/table.h"
#include "tutorial/common_guide.h"
#include "tutorial/tip_manager.h"
#include "tutorial/tutorail_card.h"
#include "tutorial/tutorial.h"

namespace {

using namespace summit;
using testing_board::Code;
using testing_board::Table;

// The instance is looked up anew at each call, since each test builds a table of its own and a
// kept reference could outlast it.
CommonGuide& Guide() { return *TipManager::Instance()->common; }
TipManager& Tips() { return *TipManager::Instance(); }

// Searches below the desk for a lesson of the given type; the result is null when the level has
// none, which is why the tests assert on it before use.
template <class Lesson>
Lesson* Attached(Table& table) {
  return table.Desk().FindInChildren<Lesson>();
}

// Lesson 0 on a row of six open cards; a 6 is turned over as play begins.
class FirstLesson : public ::testing::Test {
 protected:
  // Loading comes before Play so that the counter is already listening when the first card is
  // turned over; that card is one of the four taps counted later. An empty hand leaves the draw
  // pile as the lesson fixed it.
  bool Play(std::vector<int> hand) {
    table_.Load();
    table_.Desk().OnClickCardChange += [this](bool) { ++tapsHeard_; };
    return table_.Play({{0, Code(6)}, {1, Code(8)}, {2, Code(10)}, {3, Code(11)}, {4, Code(10, 2)}, {5, Code(11, 2)}},
                       std::move(hand));
  }
  // Waiting for the table to be ready lets the move finish, so the checks that follow see its
  // outcome and the next tap is not refused.
  void Take(int entry) {
    table_.TapCard(entry);
    table_.WaitReady();
  }
  void Draw() {
    table_.TapDraw();
    table_.WaitReady();
  }
  Table table_{{.level = "board/row.json", .key = {1, 0, 0}, .chances = testing_board::NoChances()}};
  int tapsHeard_ = 0;
};

TEST_F(FirstLesson, WelcomesWithTheMarkersAndFixesTheDrawPile) {
  ASSERT_TRUE(Play({}));
  Tutorial00* lesson = Attached<Tutorial00>(table_);
  ASSERT_TRUE(lesson);
  // Ten cards of the pile's codes, consumed from the front: the tenth is turned over first.
  const std::vector<int>& pile = *LessonDrawPile(0);
  EXPECT_EQ(table_.Top()->Config.Index, pile[9]);
  // One of the ten cards was turned over, and cards leave from the back of Draw(), so the front
  // still holds the pile's first code.
  ASSERT_EQ(table_.Draw().size(), 9u);
  EXPECT_EQ(table_.Draw().front()->Config.Index, pile[0]);
  table_.Seconds(0.3);
  EXPECT_EQ(Guide().Text(), Tutorial00::kTexts.welcome);
  EXPECT_TRUE(Guide().IsShown());
  EXPECT_TRUE(Tips().IsTipShown());
}

TEST_F(FirstLesson, ADrawBeforeAnyDeskCardIsTakenDoesNotMoveTheLessonOn) {
  // The second code is another 6: after the draw the 7 still fits, and the same card can later
  // move the lesson on.
  ASSERT_TRUE(Play({Code(5), Code(5, 2)}));
  table_.Seconds(0.3);
  Draw();
  // Four seconds outlast the three-second delay before markers, so a step started wrongly by the
  // draw would have shown by now.
  table_.Seconds(4);
  Tutorial00* lesson = Attached<Tutorial00>(table_);
  EXPECT_EQ(lesson->index, 0);
  EXPECT_FALSE(lesson->IsInvoking("OpenTip"));
  EXPECT_EQ(Guide().Text(), Tutorial00::kTexts.welcome);
  Take(0);  // the 7 onto the second 6: the lesson goes on
  EXPECT_GE(lesson->index, 1);
  // Going on schedules the markers as a delayed call, looked up here by its name.
  EXPECT_TRUE(lesson->IsInvoking("OpenTip"));
}

TEST_F(FirstLesson, TheLessonOnDrawingIsGivenOnceAndLaterOnlyTheMarkersCome) {
  // A 6 and then an 8. The 7 goes on the 6 and leaves 9, jacks and queens, none of which fits a 7;
  // the 8 then lets the 9 go, and the remaining jacks and queens do not fit a 9.
  ASSERT_TRUE(Play({Code(5), Code(7)}));
  table_.Seconds(0.3);
  Take(0);  // the 7: nothing else fits a 7
  Tutorial00* lesson = Attached<Tutorial00>(table_);
  EXPECT_TRUE(lesson->handing);
  EXPECT_EQ(Guide().Text(), Tutorial00::kTexts.stuck);
  EXPECT_TRUE(Tips().IsDrawMarked()) << "the draw pile is marked at once";
  table_.Seconds(0.3);
  Draw();  // an 8: the 9 fits
  EXPECT_EQ(Guide().Text(), Tutorial00::kTexts.gotIt);
  // The time covers the swap to the last text, its three seconds on show and the closing fold.
  table_.Seconds(4.1);
  EXPECT_FALSE(Guide().IsShown()) << "three seconds of the last word, then the bubble folds away";

  Take(1);  // the 9: stuck again
  // Checked shortly after getting stuck, because the first time both the bubble and the draw
  // marker came at once; now nothing may appear before the delay is over.
  table_.Seconds(0.5);
  EXPECT_FALSE(Guide().IsShown());
  EXPECT_FALSE(Tips().IsTipShown());
  table_.Seconds(3);
  EXPECT_TRUE(Tips().IsDrawMarked()) << "the markers after three seconds";
  EXPECT_FALSE(Guide().IsShown());
}

// The lesson removes its listener by owner while the event is in use. The counter was added
// without an owner, so it must survive each removal and hear every tap.
TEST_F(FirstLesson, StoppingToListenLeavesEveryOtherListenerListening) {
  ASSERT_TRUE(Play({Code(5), Code(7)}));
  table_.Seconds(0.3);
  Take(0);  // the lesson stops listening to taps, then listens again for the next one
  table_.Seconds(0.3);
  Draw();   // and stops again
  Take(1);
  EXPECT_EQ(tapsHeard_, 4) << "the first card turned over, two cards taken and a draw";
  EXPECT_FALSE(table_.Desk().OnClickCardChange.Has(Attached<Tutorial00>(table_)));
  EXPECT_FALSE(table_.Desk().OnClickCardChange.Empty());
}

TEST(SecondLesson, PraisesTheFirstCardAndTeachesDrawingWithItsOwnWords) {
  Table table({.level = "board/row.json", .key = {1, 0, 1}, .chances = testing_board::NoChances()});
  // Only the 7 fits the opening 6, and afterwards nothing in the row fits a 7. The praise is
  // therefore followed by the lesson on drawing without another move.
  ASSERT_TRUE(table.Play({{0, Code(6)}, {1, Code(8)}, {2, Code(10)}, {3, Code(11)}, {4, Code(10, 2)}, {5, Code(11, 2)}},
                         {Code(5), Code(7)}));
  ASSERT_TRUE(Attached<Tutorial01>(table));
  table.Seconds(0.3);
  EXPECT_EQ(Guide().Text(), Tutorial01::kTexts.welcome);
  table.TapCard(0);
  table.WaitReady();
  EXPECT_EQ(Guide().Text(), Tutorial01::kTexts.afterFirstCard);
  table.Seconds(1);
  EXPECT_EQ(Guide().Text(), Tutorial01::kTexts.stuck) << "after the praise, the desk-change step finds nothing to take";
}

TEST(ThirdLesson, FollowsTheStreakToItsStar) {
  Table table({.level = "board/row.json", .key = {1, 0, 2}, .chances = testing_board::NoChances()});
  // The row runs 3, 4, 5, 6, 7 above an opening 2, so five cards can be taken in a row without a
  // draw, enough for the first grade.
  ASSERT_TRUE(table.Play({{0, Code(2)}, {1, Code(3)}, {2, Code(4)}, {3, Code(5)}, {4, Code(6)}, {5, Code(11)}}, {Code(1)}));
  ASSERT_TRUE(Attached<Tutorial02>(table));
  table.Seconds(0.3);
  EXPECT_EQ(Guide().Text(), Tutorial02::kStart);
  auto take = [&](int entry) {
    table.TapCard(entry);
    table.WaitReady();
  };
  take(0);
  EXPECT_EQ(Guide().Text(), Tutorial02::kStart);
  take(1);
  EXPECT_EQ(Guide().Text(), Tutorial02::kGoingOn);
  take(2);
  take(3);
  take(4);
  EXPECT_EQ(table.Streaks().StreaksGrade, 1);
  EXPECT_EQ(Guide().Text(), Tutorial02::kFirstGrade);
  // Six cards cannot make fifteen in a row, so the grade is written directly. Its event then has
  // to be raised by hand, after the new value is in place for listeners to read.
  table.Streaks().StreaksGrade = 3;  // as after fifteen in a row
  table.Streaks().StreaksGradeChanged.Invoke();
  EXPECT_EQ(Guide().Text(), Tutorial02::kStar);
  // The bubble is still up 4.6 s after the star text came and gone by 5.1 s, which brackets the
  // moment it closes.
  table.Seconds(0.8 + 3.8);
  EXPECT_TRUE(Guide().IsShown());
  table.Seconds(0.5);
  EXPECT_FALSE(Guide().IsShown());
}

TEST(Lessons, OnlyTheFirstThreeLevelsOfTheFirstIslandHaveOne) {
  // One level just past the three lessons, one with a lesson's number on another island and one
  // further along the first island: the island and the level both have to match.
  for (ScheduleData key : {ScheduleData(1, 0, 3), ScheduleData(2, 0, 1), ScheduleData(1, 0, 12)}) {
    Table table({.level = "board/pair.json", .key = key});
    ASSERT_TRUE(table.Play());
    EXPECT_FALSE(table.Desk().FindInChildren<Tutorial>()) << key.level;
    EXPECT_FALSE(Guide().IsShown());
  }
}

// The introductions, with a catalogue of their own.
testing_board::TableOptions Intro(const char* level, ScheduleData key) {
  // The files entry replaces the game's catalogue with the test's own, so which kind is introduced
  // depends on the key given here and on that catalogue.
  return {.level = level, .key = key, .chances = testing_board::NoChances(),
          .files = {{"Games/Configs/AppearNodeConfig.json", "tutorial/catalogue.json"}}};
}

// Adds 14 and wraps within 1 to 52: a code of 5 gives 19, 39 gives 1 and 52 gives 14. With
// thirteen codes to a suit that is one rank up in another suit, so the result fits the card it was
// made from.
int TakingCode(int code) { return (code + 13) % 52 + 1; }

// The card needs two taps, one to tear the web and one to take it, which is why two matching cards
// are put into the pile. The lock on the draw pile has to last through the first tap and end with
// the second.
TEST(Introduction, ACobwebBringsTwoCardsThatTakeItAndTheDrawPileWaitsUntilItIsTaken) {
  Table table(Intro("obstacles/rope.json", {1, 0, 17}));
  ASSERT_TRUE(table.Play({{0, Code(4)}, {1, Code(10)}}));
  const int taking = TakingCode(Code(4));
  EXPECT_EQ(table.Top()->Config.Index, taking) << "the first card turned over takes the card";
  EXPECT_EQ(table.Draw().back()->Config.Index, taking) << "and the next one does it again";
  EXPECT_EQ(table.Draw().size() + table.Collected().size(), 12u) << "ten cards and two more";
  EXPECT_FALSE(table.Hand().IsClickEnable);
  EXPECT_EQ(Tips().TargetEntries(), std::vector<int>{0});
  table.Seconds(0.3);
  EXPECT_EQ(Guide().Text(), "Webs!");
  const size_t collected = table.Collected().size();
  // The refusal is checked by an actual tap as well as by the flag, as the collected pile must not
  // grow.
  table.TapDraw();
  table.WaitReady();
  EXPECT_EQ(table.Collected().size(), collected) << "the draw pile refuses taps";
  table.TapCard(0);
  table.Settle(3);
  ASSERT_TRUE(table.Card(0)) << "the web tears, the card stays";
  EXPECT_EQ(table.Top()->Config.Index, taking);
  EXPECT_FALSE(table.Hand().IsClickEnable);
  table.TapCard(0);
  table.Settle(3);
  EXPECT_FALSE(table.Card(0));
  EXPECT_TRUE(table.Hand().IsClickEnable);
  EXPECT_FALSE(Guide().IsShown());
  EXPECT_TRUE(Tips().TargetEntries().empty());
}

TEST(Introduction, ABombBringsOneCardThatTakesIt) {
  Table table(Intro("obstacles/bomb_open.json", {4, 0, 64}));
  ASSERT_TRUE(table.Play({{0, Code(4)}}));
  EXPECT_EQ(table.Top()->Config.Index, TakingCode(Code(4)));
  // Ten cards and a single extra one, since a bomb card leaves with the first tap.
  EXPECT_EQ(table.Draw().size() + table.Collected().size(), 11u);
  table.Seconds(0.3);
  EXPECT_EQ(Guide().Text(), "Bombs!");
  EXPECT_FALSE(table.Hand().IsClickEnable);
  table.TapCard(0);
  table.WaitReady();
  EXPECT_TRUE(table.Hand().IsClickEnable);
}

TEST(Introduction, TheDrawPileTakesTapsAgainAsSoonAsNothingOnTheDeskFits) {
  // A 10 first: the jack fits it, the coin card (a 5) does not.
  Table table(Intro("tutorial/coin_intro.json", {1, 0, 13}));
  // The empty first list leaves the level's own cards on the desk. The 10 is turned over first and
  // the ace follows it.
  ASSERT_TRUE(table.Play({}, {Code(9), Code(0)}));
  EXPECT_EQ(Tips().TargetEntries(), std::vector<int>{0});
  EXPECT_FALSE(table.Hand().IsClickEnable);
  table.TapCard(1);
  table.WaitReady();
  // A locked pile with no card to take would leave the player without a move. The lock therefore
  // gives way as soon as nothing fits, even though the introduction goes on.
  EXPECT_TRUE(table.Hand().IsClickEnable) << "nothing fits the jack";
  EXPECT_TRUE(Tips().IsDrawMarked()) << "and the hint shows where to go";
  EXPECT_EQ(Tips().TargetEntries(), std::vector<int>{0}) << "the coin card is still being introduced";
  table.TapDraw();
  table.WaitReady();
  EXPECT_FALSE(Tips().IsDrawMarked()) << "the hint leaves with the move";

  Table stuck(Intro("tutorial/coin_intro.json", {1, 0, 13}));
  ASSERT_TRUE(stuck.Play({}, {Code(0)}));
  stuck.WaitReady();
  EXPECT_TRUE(stuck.Hand().IsClickEnable) << "an ace first fits nothing: the pile never locks";
}

TEST(Introduction, AColourObstacleGetsItsOwnWords) {
  Table table(Intro("tutorial/colour_obstacles.json", {2, 0, 25}));
  // A plain BaseExtra takes the place of the colour obstacle's template, and it has to be
  // registered before Play builds the level.
  table.World().GetResources().RegisterTemplate("Games/Extras/Color", [] { return std::make_unique<BaseExtra>(); });
  ASSERT_TRUE(table.Play({}, {Code(5)}));  // a 6: the 5 and the 7 fit
  EXPECT_EQ(Tips().TargetEntries(), std::vector<int>{0});
  table.Seconds(1.5);
  EXPECT_EQ(Guide().Text(), "Colours!");
  // The catalogue's words come first; after a move with colour cards still open the bubble turns
  // to the text made for colour obstacles.
  table.TapCard(1);  // the 7 goes; the colour cards are still open
  table.WaitReady();
  EXPECT_EQ(Guide().Text(), TutorailCard::kColourText);
}

TEST(Introduction, NoneOnALevelTheCatalogueDoesNotName) {
  // The same board as the cobweb test under another level number. The pile stays at ten cards and
  // takes taps, so the extra cards and the lock come from the catalogue entry and not from the
  // web.
  Table table(Intro("obstacles/rope.json", {1, 0, 18}));
  ASSERT_TRUE(table.Play());
  EXPECT_TRUE(table.Hand().IsClickEnable);
  EXPECT_TRUE(Tips().TargetEntries().empty());
  EXPECT_EQ(table.Draw().size() + table.Collected().size(), 10u);
}

}  // namespace
