// Hints for every player: on request, free and as often as asked; and by themselves after a pause
// on the first islands.
#include <gtest/gtest.h>

#include <memory>

#include "support/table.h"
#include "tutorial/guide_timing.h"
#include "tutorial/hint_helper.h"
#include "tutorial/tip_manager.h"

namespace {

using namespace summit;
using testing_board::Code;
using testing_board::Table;

TipManager& Tips() { return *TipManager::Instance(); }

// A row of open cards on an ordinary level of `key`; a 6 is turned over, a 7 lies open.
class Hints : public ::testing::Test {
 protected:
  void Play(ScheduleData key) {
    table_.reset();  // one world at a time
    table_ = std::make_unique<Table>(testing_board::TableOptions{.level = "board/row.json", .key = key,
                                                                 .chances = testing_board::NoChances()});
    ASSERT_TRUE(table_->Play({{0, Code(6)}, {1, Code(8)}, {2, Code(10)}, {3, Code(11)}, {4, Code(10, 2)}, {5, Code(11, 2)}},
                             {Code(5), Code(5, 2), Code(5, 3)}));
  }
  void PressHint() { table_->Scene().HintButton->Click(); }
  std::unique_ptr<Table> table_;
};

TEST_F(Hints, TheHintButtonShowsTheMarkersForThreeSecondsFreeAndAsOftenAsAsked) {
  Play({3, 0, 50});
  const long long coins = table_->Coins();
  for (int ask = 0; ask < 3; ++ask) {
    PressHint();
    ASSERT_EQ(Tips().Marks().size(), 1u) << "ask " << ask;
    EXPECT_EQ(Tips().Marks()[0].entry, 0);
    EXPECT_EQ(Tips().Marks()[0].label, "7-1");
    table_->Seconds(2.9);
    EXPECT_TRUE(Tips().IsTipShown());
    table_->Seconds(0.2);
    EXPECT_FALSE(Tips().IsTipShown());
  }
  EXPECT_EQ(table_->Coins(), coins);
}

TEST_F(Hints, AMoveTakesTheHintAway) {
  Play({3, 0, 50});
  PressHint();
  table_->TapDraw();
  EXPECT_FALSE(Tips().IsTipShown());
}

TEST_F(Hints, OnTheFirstIslandsTheyComeByThemselvesAfterTenQuietSeconds) {
  struct Case {
    ScheduleData key;
    bool idle;
  };
  for (auto [key, idle] : {Case{{1, 0, 12}, true}, Case{{2, 0, 30}, true}, Case{{3, 0, 50}, false}}) {
    Play(key);
    table_->Seconds(9.5);
    EXPECT_FALSE(Tips().IsTipShown()) << key.world;
    table_->Seconds(0.6);
    EXPECT_EQ(Tips().IsTipShown(), idle) << key.world;
    if (!idle) continue;
    table_->Seconds(5);
    EXPECT_TRUE(Tips().IsTipShown()) << "they stay until the next move";
    table_->TapDraw();
    table_->WaitReady();
    EXPECT_FALSE(Tips().IsTipShown());
    table_->Seconds(9);
    EXPECT_FALSE(Tips().IsTipShown()) << "the wait starts again with every move";
    table_->Seconds(1.2);
    EXPECT_TRUE(Tips().IsTipShown());
  }
}

TEST(HintsOfALesson, StayWhenAHintIsAskedFor) {
  Table table({.level = "board/row.json", .key = {1, 0, 0}, .chances = testing_board::NoChances()});
  ASSERT_TRUE(table.Play({{0, Code(6)}}, {Code(5)}));
  table.Seconds(0.5);
  ASSERT_TRUE(Tips().IsTipShown()) << "the lesson's welcome comes with the markers";
  table.Scene().HintButton->Click();
  table.Seconds(3.5);
  EXPECT_TRUE(Tips().IsTipShown()) << "the hint asked for does not take the lesson's markers away";
}

// The first table a new player sees waits for them: its markers and hand move for a while after
// they show and after each input, then hold still, so that a window showing it goes idle.
TEST(HintsOfALesson, PulseAfterTheyShowAndAfterInputAndOtherwiseHoldStill) {
  Table table({.level = "board/row.json", .key = {1, 0, 0}, .chances = testing_board::NoChances()});
  ASSERT_TRUE(table.Play({{0, Code(6)}}, {Code(5)}));
  table.Seconds(0.3);
  ASSERT_TRUE(Tips().IsTipShown());
  ASSERT_EQ(Tips().tips.size(), 2u) << "a marker and the hand";
  const engine::Node& glow = *Tips().tips[0]->FindChild("frame");
  const engine::Node& hand = *Tips().tips[1];
  engine::World& world = table.World();
  const float handShown = hand.LocalPosition().x;
  EXPECT_LT(glow.alpha, 0.99f) << "just shown, the glow swells";
  EXPECT_TRUE(world.HasDecoration());
  table.Seconds(2 * GuideTiming::kMarkerPulseFor);  // to the end of their swings
  const float handAtRest = hand.LocalPosition().x;
  EXPECT_NE(handAtRest, handShown) << "the hand nudged, and has come back";
  auto expectStill = [&](const char* when) {
    EXPECT_FLOAT_EQ(glow.alpha, 1) << when;
    EXPECT_FLOAT_EQ(hand.LocalPosition().x, handAtRest) << when;
    EXPECT_FALSE(world.HasDecoration()) << when;
  };
  expectStill("a while after they showed");
  table.Seconds(20);
  expectStill("while nobody plays");
  world.NoteInput();
  table.Seconds(0.3);
  EXPECT_LT(glow.alpha, 0.99f) << "after input";
  EXPECT_GT(hand.LocalPosition().x, handAtRest) << "after input";
  EXPECT_TRUE(world.HasDecoration()) << "after input";
  table.Seconds(2 * GuideTiming::kMarkerPulseFor);
  expectStill("a while after the input");
}

}  // namespace
