/*
 * Each case builds a Table from a level file, brings it to the state it needs, acts on it and then
 * reads back the desk, the draw pile and the collected pile. Load only opens the level, while Play
 * also runs the deal and reports whether play began. Play can be given faces by desk entry and a
 * list of pile codes in drawing order, the first of which ends up as the card to match. Taps are
 * refused while cards are in motion, so cases that go on playing call WaitReady or Settle between
 * actions. A few cases read the log, since some outcomes show only there.
 */
#include <gtest/gtest.h>

#include <set>

#include "board/number_card.h"
#include "engine/log.h"
#include "engine/tween.h"
#include "flow/join_game_helper.h"
#include "shell/game_manager.h"
#include "shell/shell_types.h"
#include "support/table.h"

namespace {

using namespace summit;
using testing_board::Code;
using testing_board::Logged;
using testing_board::Table;
using testing_board::TableOptions;

std::vector<int> Entries(const std::vector<BaseCard*>& cards) {
  std::vector<int> out;
  for (const BaseCard* card : cards) out.push_back(card->entry);
  return out;
}

TEST(DeskLayering, WorkedExample) {
  // A (height 0, x 0), B (height 1, x 1, over A), C (height 0, x 5, alone).
  Table table({.level = "board/worked_layering.json"});
  // The 4 is the card to match. B's 5 fits it, so B can be taken later; A's 6 and C's 9 do not.
  ASSERT_TRUE(table.Play({{0, Code(6)}, {1, Code(5)}, {2, Code(9)}}, {Code(4)}));
  GameDesk& desk = table.Desk();
  // Desk order goes by height first and by x within a height: A (x 0), C (x 5), then B, which is
  // higher although it lies at x 1.
  EXPECT_EQ(Entries(desk.Pokers), (std::vector<int>{0, 2, 1}));
  std::vector<int> heights;
  for (const BaseCard* card : desk.Pokers) heights.push_back(card->Config.zIndex);
  // A card's zIndex is its place in that order times ten, not the height from the level file.
  EXPECT_EQ(heights, (std::vector<int>{0, 10, 20}));
  // Uppers keeps desk order too, and lacks A because B lies over it.
  EXPECT_EQ(Entries(desk.Uppers), (std::vector<int>{2, 1}));
  EXPECT_FALSE(table.Card(0)->Config.IsOpen);

  // Taking B removes the only card over A, so A joins Uppers and is opened by the same tap, with
  // no waiting in between.
  table.TapCard(1);
  EXPECT_EQ(Entries(desk.Uppers), (std::vector<int>{0, 2}));
  EXPECT_TRUE(table.Card(0)->Config.IsOpen);
}

TEST(DeskLayering, OverlappingCardsOfEqualHeightShareALayerAndTheRightOneCovers) {
  Table table({.level = "board/equal_heights.json"});
  ASSERT_TRUE(table.Play());
  // With equal heights neither card is authored as the upper one, so the order from left to right
  // decides: the later card gets zIndex 10 and leaves its neighbour out of Uppers.
  EXPECT_EQ(Entries(table.Desk().Pokers), (std::vector<int>{0, 1}));
  EXPECT_EQ(table.Card(1)->Config.zIndex, 10);
  EXPECT_EQ(Entries(table.Desk().Uppers), (std::vector<int>{1}));
}

TEST(DeskLayering, ScreensNarrowerThan16By9ShrinkTheDeskAndKeepThePilesOnTheBottomEdge) {
  struct Case {
    int width, height;
    float scale, pileY;
  };
  // The piles' cards end 0.12 above the bottom edge (-5.4), whatever their scale.
  for (auto c : {Case{1920, 1080, 1, -4.05f}, Case{2560, 1080, 1, -4.05f}, Case{1440, 1080, 0.75f, -4.3575f}}) {
    // 1440 by 1080 is 1.333, three quarters of 16:9, hence the scale 0.75; the wider 2560 stays at
    // 1 and is not enlarged. The pile's y is -5.28 plus 1.23 times the scale: -4.05 at full size
    // and -5.28 + 0.9225 = -4.3575 at 0.75.
    Table table({.level = "board/pair.json", .width = c.width, .height = c.height});
    table.Load();
    EXPECT_NEAR(table.Desk().LocalScale().x, c.scale, 1e-4) << c.width;
    EXPECT_NEAR(table.Hand()._LeftHandGroup->LocalScale().x, c.scale, 1e-4) << c.width;
    EXPECT_NEAR(table.Hand()._RightHandGroup->LocalPosition().y, c.pileY, 1e-4) << c.width;
  }
}

TEST(FaceCodes, RankSuitColourAndFace) {
  struct Case {
    int code, rank, suit, colour;
    const char* face;
  };
  // Codes run through the suits in blocks of 13: code 27 is 26 past the first, so suit 2 and rank
  // 0. Colour alternates with the suit, and the face name counts ranks from 1. Code 0 lies below
  // the range and must give rank -1 with suit 0, just as (code - 1) % 13 and (code - 1) / 13 do
  // when C++ truncates towards zero.
  for (auto c : {Case{1, 0, 0, 0, "a1"}, Case{13, 12, 0, 0, "a13"}, Case{14, 0, 1, 1, "b1"}, Case{27, 0, 2, 0, "c1"},
                 Case{52, 12, 3, 1, "d13"}, Case{0, -1, 0, 0, ""}}) {
    EXPECT_EQ(NumberCard::Rank(c.code), c.rank) << c.code;
    EXPECT_EQ(NumberCard::Suit(c.code), c.suit) << c.code;
    EXPECT_EQ(NumberCard::Colour(c.code), c.colour) << c.code;
    if (*c.face) {
      EXPECT_EQ(CardPoker::NumberSpriteName(c.code), c.face);
    }
  }
}

TEST(NumberCardMatch, NeighbourRanksAndKingAce) {
  struct Case {
    int top, card;
    bool match;
  };
  // These are ranks from 0 to 12, not codes. King (12) and ace (0) join the ends into a ring, and
  // equal ranks do not match. Rank -1, which code 0 yields, still counts as the neighbour of 0 but
  // not of 1.
  for (auto [top, card, match] : {Case{12, 0, true}, Case{12, 11, true}, Case{0, 1, true}, Case{0, 12, true},
                                  Case{0, 2, false}, Case{5, 5, false}, Case{4, 6, false}, Case{0, -1, true},
                                  Case{1, -1, false}}) {
    EXPECT_EQ(NumberCard::Matches(top, card), match) << top << " on " << card;
  }
}

TEST(NumberCardMatch, OnlyANumberCardOnTopIsMatchedByRank) {
  Table table({.level = "board/pair.json"});
  table.Load();
  NumberCard card;
  card.Config.Index = Code(5);
  NumberCard neighbour;
  neighbour.Config.Index = Code(4, 3);  // suit plays no part
  // It carries the same rank as the neighbour above, so the two refusals below come from the
  // card's class and not from its number.
  BaseCard special;
  special.Config.Index = Code(4);
  EXPECT_TRUE(card.CalcClickMatch(&neighbour));
  EXPECT_FALSE(card.CalcClickMatch(&special));
  EXPECT_FALSE(special.CalcClickMatch(&card));
}

TEST(Deal, AnOrdinaryLevelHoldsEachOfThe52CodesOnce) {
  for (uint64_t seed : {1, 2, 3, 4, 5}) {
    Table table({.level = "board/three_peaks.json", .seed = seed});
    ASSERT_TRUE(table.Play());
    std::multiset<int> codes;
    for (const BaseCard* card : table.Desk().Pokers) codes.insert(card->Config.Index);
    for (const BaseCard* card : table.Draw()) codes.insert(card->Config.Index);
    for (const BaseCard* card : table.Collected()) codes.insert(card->Config.Index);
    // The multiset counts every card and the set drops repeats, so a code dealt twice would still
    // give 52 here but at most 51 in the next check.
    EXPECT_EQ(codes.size(), 52u);
    EXPECT_EQ(std::set<int>(codes.begin(), codes.end()).size(), 52u) << "seed " << seed;
  }
}

TEST(Deal, OrdinaryDealsChangeWithEveryStartWhileLessonsKeepTheirFaces) {
  auto desk = [](Table& table) {
    std::vector<int> codes;
    // An entry that is no longer on the desk is noted as -1, because Card returns null for it;
    // this happens when the entry was dealt into no desk card or has been taken.
    for (int entry = 0; entry < 4; ++entry) codes.push_back(table.Card(entry) ? table.Card(entry)->Config.Index : -1);
    return codes;
  };
  for (ScheduleData key : {ScheduleData(1, 0, 12), ScheduleData(1, 0, 1)}) {
    Table table({.level = "board/lesson.json", .key = key});
    table.Load();
    const auto first = desk(table);
    // The scene is loaded again inside the same Table, so both deals belong to one run of the
    // game.
    table.World().LoadSceneNow(SceneName::DADIDIRUD);  // the level starts again
    table.Step();
    const auto second = desk(table);
    if (key.level == 1) {
      EXPECT_EQ(first[0], 5);
      EXPECT_EQ(first[2], 20);
      EXPECT_EQ(first[3], 33);
      EXPECT_EQ(second[0], 5);
      // Entry 1 has no fixed face to compare with, so it only has to hold a real code; entries 0,
      // 2 and 3 keep theirs.
      EXPECT_GE(second[1], 1);
      EXPECT_LE(second[1], 52);
    } else {
      EXPECT_NE(first, second);
    }
  }
}

TEST(Deal, SomeOrdinaryDealsTurnABottomCardIntoACoinCardButLessonsNever) {
  int ordinary = 0, lessons = 0;
  for (uint64_t seed = 1; seed <= 40; ++seed) {
    for (ScheduleData key : {ScheduleData(1, 0, 12), ScheduleData(1, 0, 2)}) {
      Table table({.level = "board/three_peaks.json", .key = key, .seed = seed});
      table.Load();
      for (const BaseCard* card : table.Desk().Pokers) {
        if (card->Config.CardType != CardType::Coin) continue;
        (key.level == 2 ? lessons : ordinary) += 1;
        EXPECT_LT(card->entry, 10) << "only the bottom row can hold the coin card";
        EXPECT_TRUE(dynamic_cast<const CoinCard*>(card));
      }
      // The coin card takes the place of a plain card, so the desk still holds 28 and not 29.
      EXPECT_EQ(table.Desk().Pokers.size(), 28u);
    }
  }
  // The two bounds allow 1 to 11 coin cards over 40 ordinary deals, so the chance must be real but
  // small. The seeds are fixed, so the count repeats from run to run.
  EXPECT_GT(ordinary, 0);
  EXPECT_LT(ordinary, 12) << ordinary;
  EXPECT_EQ(lessons, 0);
}

TEST(TapRule, ACoveredCardTakesNoTap) {
  Table table({.level = "board/worked_layering.json"});
  // A's 5 would fit the 4 on top, so only the cover by B can be the reason for refusing it.
  ASSERT_TRUE(table.Play({{0, Code(5)}, {1, Code(9)}, {2, Code(9)}}, {Code(4)}));
  BaseCard* covered = table.Card(0);
  // False means the tap was not consumed, unlike the tap on a turning card in
  // TapsWaitForMovingAndTurningCards, which returns true.
  EXPECT_FALSE(table.Desk().OnFindObjects({covered}));
  table.TapCard(0);  // through the input path too: A's centre lies clear of B
  EXPECT_TRUE(table.Desk().IsOnDesk(covered));
  EXPECT_EQ(table.Collected().size(), 1u);
}

TEST(TapRule, AMissShakesTheCardAndLeavesItOnTheDesk) {
  Table table({.level = "board/worked_layering.json"});
  ASSERT_TRUE(table.Play({{2, Code(9)}}, {Code(4)}));
  BaseCard* card = table.Card(2);
  table.TapCard(2);
  EXPECT_TRUE(table.Desk().IsOnDesk(card));
  EXPECT_TRUE(engine::tween::IsTweening(card->ShakeId()));
  EXPECT_EQ(table.Collected().size(), 1u);
  // The shake must be over before the pose is read; during it the angles differ from the resting
  // ones.
  table.Seconds(1);
  EXPECT_EQ(card->PokerTransform->LocalEuler(), (engine::Vec3{0, 180, 0})) << "the shake ends where it began";
}

TEST(TapRule, TapsWaitForMovingAndTurningCards) {
  Table table({.level = "board/worked_layering.json"});
  // The 4 is turned up by the deal and the 8 stays in the pile for the draw. C's 9 fits the 8 but
  // not the 4.
  ASSERT_TRUE(table.Play({{0, Code(6)}, {1, Code(5)}, {2, Code(9)}}, {Code(4), Code(8)}));
  table.TapDraw();  // an 8 comes up; the desk is busy while it flies
  EXPECT_GT(table.Desk().BusyTime, 0);
  table.TapCard(2);
  EXPECT_TRUE(table.Desk().IsOnDesk(table.Card(2))) << "refused while the drawn card flies";
  table.WaitReady();
  table.TapCard(2);
  EXPECT_FALSE(table.Card(2)) << "the 9 goes onto the 8";

  // B is a 5 on nothing that matches; A under it turns only after a collection.
  Table second({.level = "board/worked_layering.json"});
  ASSERT_TRUE(second.Play({{0, Code(6)}, {1, Code(5)}, {2, Code(9)}}, {Code(4)}));
  second.TapCard(1);
  BaseCard* a = second.Card(0);
  ASSERT_TRUE(a->IsBusy()) << "A is turning face up";
  // Consumed does not mean taken: the call returns true, yet A has to stay on the desk, as the
  // next check shows.
  EXPECT_TRUE(second.Desk().OnFindObjects({a})) << "a tap on a turning card is consumed";
  EXPECT_TRUE(second.Desk().IsOnDesk(a));
}

TEST(TapRule, NothingIsTakenBeforePlayBegins) {
  Table table({.level = "board/pair.json"});
  table.Load();
  // Half a second falls within the deal, so the cards exist but IsPlaying is still false, and both
  // the desk and the hand must turn the tap down.
  table.Seconds(0.5);
  EXPECT_FALSE(table.Desk().IsPlaying);
  EXPECT_FALSE(table.Desk().OnFindObjects({table.Card(0)}));
  EXPECT_FALSE(table.Hand().InsertClick({table.Card(0)}));
}

TEST(Win, TheLevelIsWonTheMomentTheDeskIsEmpty) {
  Table table({.level = "board/pair.json"});
  ASSERT_TRUE(table.Play({{0, Code(5)}, {1, Code(6)}}, {Code(4)}));
  // The 5 goes onto the 4 and then the 6 onto the 5, which empties the desk in two taps.
  table.TapCard(0);
  EXPECT_FALSE(table.Desk().IsGameOver);
  table.TapCard(1);
  EXPECT_TRUE(table.Desk().IsGameOver);
  EXPECT_FALSE(table.Desk().IsPlaying);
  EXPECT_TRUE(table.Desk().Pokers.empty());
  // The result is decided when the card leaves the desk, not when it lands, so code that runs
  // after a win can still find cards in motion.
  EXPECT_TRUE(table.World().Tweens().IsTweening(table.Top()->MoveId())) << "the last card is still flying";
  table.Settle();
  const auto& dialogs = summit::GameManager::Instance()->Dialogs();
  ASSERT_EQ(dialogs.size(), 1u);
  EXPECT_EQ(dialogs.front()->resourcePath, "Games/Dialogs/LevelComplete");
}

TEST(Win, TheFirstLessonPaysItsCoinsAndGoesOnToLevelOne) {
  Table table({.level = "board/pair.json", .key = {1, 0, 0}});
  ASSERT_TRUE(table.Play({{0, Code(5)}, {1, Code(6)}}, {Code(4)}));
  table.TapCard(0);
  table.TapCard(1);
  ASSERT_TRUE(table.Desk().IsGameOver);
  // Two cards were taken but only the first left a step behind, so there is nothing that could
  // undo the win.
  EXPECT_EQ(table.Steps().StepCount(), 1u) << "the winning card records no step";
  // Read after the winning tap and before Settle, so the difference below holds only what is paid
  // out once the level is won.
  const long long coins = table.Coins();
  engine::ClearLoggedLines();
  table.Settle();
  const auto lines = engine::TakeLoggedLines();
  auto logged = [&](const std::string& text) {
    return std::any_of(lines.begin(), lines.end(), [&](const std::string& l) { return l.find(text) != std::string::npos; });
  };
  EXPECT_EQ(table.Coins(), coins + 60 + 5000) << "the draw pile's cards, then the lesson's reward";
  EXPECT_EQ(JoinGameHelper::Instance()->GetSchedule(), ScheduleData(1, 0, 1));
  EXPECT_TRUE(logged("KHONG LOAD DC LEVEL INFO DATA: level 1-0-1 has no economics record, so it is not joined"))
      << "this table has no level 1 to go on to";
  EXPECT_FALSE(logged("Games/Dialogs/LevelComplete")) << "no result dialog after the first lesson";
}

TEST(GiveUp, EndingTheGameLosesTheLevel) {
  Table table({.level = "board/pair.json"});
  // The first 4 becomes the card to match and four more stay in the pile. Neither 9 fits a 4, so
  // the desk cannot change while the pile runs out.
  ASSERT_TRUE(table.Play({{0, Code(9)}, {1, Code(9)}}, {Code(4), Code(4), Code(4), Code(4), Code(4)}));
  // Each drawn card must land before the next tap, or that tap could come while the desk is busy.
  while (!table.Draw().empty()) {
    table.TapDraw();
    table.WaitReady();
  }
  table.Scene().ClickEndGame();
  EXPECT_TRUE(table.Desk().IsGameOver);
  EXPECT_FALSE(table.Desk().IsPlaying);
  engine::ClearLoggedLines();
  table.Seconds(2.1);
  const auto lines = engine::TakeLoggedLines();
  EXPECT_NE(std::find(lines.begin(), lines.end(), "ASDSADSA: the level is lost; its result opens"), lines.end());
  // The screen's bottom edge is at -5.4, so a height above 10 is well past its top.
  EXPECT_GT(table.Card(0)->WorldPosition().y, 10) << "the desk cards fly away";
}

#ifdef SUMMIT_DEVELOPER
TEST(Win, TheDeveloperKeyCollectsWhatIsLeftAndWins) {
  Table table({.level = "board/pair.json"});
  ASSERT_TRUE(table.Play({{0, Code(9)}, {1, Code(9)}}, {Code(4)}));
  // The 9s do not fit the 4, so the key has to collect them without the match rule. The game is
  // over after one step, while the desk is checked only half a second later.
  table.World().PressKey('x');
  table.Step();
  EXPECT_TRUE(table.Desk().IsGameOver);
  table.Seconds(0.5);
  EXPECT_TRUE(table.Desk().Pokers.empty());
  // The dealt 4 and the two desk cards make three.
  EXPECT_EQ(table.Collected().size(), 3u);
}
#endif

}  // namespace
