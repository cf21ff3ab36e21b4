/*
 * Tests the prize wheel on three levels: the segment table with the draw over it, the angles and
 * easing of the turning wheel, and the dialog that joins them. In the dialog a spin takes its
 * price at the click, and OnFinishSpin pays the prize and opens the reward dialog when the turn
 * ends. Some tests set result themselves and call OnFinishSpin, which reaches a chosen prize
 * without a draw. The reward dialog ends up in front of the wheel, so the tests hide it before
 * they go on.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "data/pack_data.h"
#include "flow/flow_world.h"
#include "rewards/lucky_wheel.h"
#include "rewards/reward_dialog.h"

namespace {

using namespace summit;
using testing_flow::FlowWorld;

TEST(LuckyWheel, EightSegmentsWithTheirWeights) {
  using B = BoosterType;
  // The order counts: segment i lies 45 × i degrees round the wheel, and other tests pick a prize
  // by its index, such as 7 for the wheel ticket. The weights add up to 144.
  const std::vector<WheelData> expected = {WheelData(B::Wild, 1, 3),          WheelData(B::Coins, 2000, 22),
                                           WheelData(B::FreePlay, 1, 20),      WheelData(B::FreeSlotsPlay, 1, 22),
                                           WheelData(B::CoinBank, 1, 15),      WheelData(B::Coins, 2000, 22),
                                           WheelData(B::FreePlay, 1, 20),      WheelData(B::FreeWheelPlay, 1, 20)};
  EXPECT_EQ(WheelLuckyGame::Segments(), expected);
}

TEST(LuckyWheel, EveryDrawBelowTheSumFallsOnASegmentByItsShare) {
  const auto segments = WheelLuckyGame::Segments();
  struct Range {
    int from, to, segment;  // draws in [from, to)
  };
  // Each range ends at the running sum of the weights: 3, 3 + 22 = 25, 25 + 20 = 45 and so on up
  // to 144. The upper end is exclusive, so r = 3 already belongs to segment 1 and each segment
  // gets exactly as many draws as its weight.
  for (auto [from, to, segment] : {Range{0, 3, 0}, Range{3, 25, 1}, Range{25, 45, 2}, Range{45, 67, 3}, Range{67, 82, 4},
                                   Range{82, 104, 5}, Range{104, 124, 6}, Range{124, 144, 7}}) {
    for (int r = from; r < to; ++r) EXPECT_EQ(WheelLuckyGame::SegmentAt(segments, r), segment) << "r = " << r;
  }
}

TEST(WheelCircle, RestsOnTheSegmentAndTheNextSpinStartsFromThere) {
  WheelCircle circle;
  // Seven whole turns are −2520 degrees and segment 2 lies 2 × 45 = 90 degrees in, so the wheel
  // ends at −2520 + 90 = −2430. fmod keeps the sign of its first argument: −2430 + 6 × 360 = −270.
  EXPECT_EQ(circle.FinalAngleFor(2, -1, 7), -2430.0f);
  EXPECT_EQ(std::fmod(circle.FinalAngleFor(2, -1, 7), 360.0f), -270.0f);
  for (int segment = 0; segment < 8; ++segment) {
    // Turning the wheel by the final angle brings segment i, drawn 45 × i degrees clockwise from
    // the top, under the pointer.
    const float rest = std::fmod(circle.FinalAngleFor(segment, -1, 6) - 45.0f * static_cast<float>(segment), 360.0f);
    // Only whole turns remain once the segment's own angle is taken off. The remainder may be −0,
    // which compares equal to 0.
    EXPECT_EQ(rest, 0.0f) << segment;
  }
  EXPECT_EQ(WheelCircle::Ease(0), 0.0f);
  EXPECT_EQ(WheelCircle::Ease(0.5f), 0.5f);
  EXPECT_EQ(WheelCircle::Ease(1), 1.0f);
  // Progress beyond the end of the turn still gives the final value.
  EXPECT_EQ(WheelCircle::Ease(2), 1.0f);
}

class WheelDialog : public ::testing::Test {
 protected:
  WheelLuckyGame& Open() {
    auto* wheel = w.Manager().OnShowDialog<WheelLuckyGame>(WheelLuckyGame::kPath);
    EXPECT_NE(wheel, nullptr);
    return *wheel;
  }
  long long Tickets() { return PackData::Get()->GetValueBooster(BoosterType::FreeWheelPlay); }
  FlowWorld w;
};

TEST_F(WheelDialog, ATurnTakesEightSecondsAndEndsExactlyOnTheDrawnSegment) {
  WheelLuckyGame& wheel = Open();
  // The click starts the turn and locks the button in the same call, before a frame has run.
  wheel.OnClickSpin();
  ASSERT_TRUE(wheel.IsSpinning());
  EXPECT_FALSE(wheel.buttons[0]->interactable);
  w.Seconds(7.9);
  EXPECT_TRUE(wheel.IsSpinning());
  EXPECT_EQ(w.Shown<RewardDialog>(), nullptr);
  // One long frame jumps from 7.9 to 8.9 seconds. The angle must still equal FinalAngle() and not
  // lie past it, and the next spin starts from that angle without its whole turns.
  w.World().Step(1.0f);  // a frame that pushes the turn past eight seconds
  EXPECT_FALSE(wheel.IsSpinning());
  EXPECT_EQ(wheel.wheelCircle->LocalEuler().z, wheel.wheelCircle->FinalAngle());
  EXPECT_EQ(wheel.wheelCircle->StartAngle(), std::fmod(wheel.wheelCircle->FinalAngle(), 360.0f));
  EXPECT_TRUE(wheel.buttons[0]->interactable);
  auto* reward = w.Shown<RewardDialog>();
  ASSERT_NE(reward, nullptr);
  EXPECT_EQ(reward->txtTitle->label->text, "YOU GOT");
  const WheelData& won = wheel.WheelDatas[static_cast<size_t>(wheel.resultIndex)];
  // The dialog gets only the kind and the amount, so the expected prize is built without the
  // segment's weight.
  EXPECT_EQ(reward->Rewards(), std::vector<WheelData>{WheelData(won.boosterType, won.Rewards)});
}

TEST_F(WheelDialog, ATicketPaysTheSpinBeforeCoinsDoAndAWonTicketShowsAtOnce) {
  w.GiveTickets(BoosterType::FreeWheelPlay, 1);
  WheelLuckyGame& wheel = Open();
  EXPECT_TRUE(wheel.panelFree->ActiveSelf());
  const long long coins = w.Coins();
  // The ticket goes at the click, not at the end of the turn: the count is 0 and the price panel
  // is back before time has moved.
  wheel.OnClickSpin();
  EXPECT_EQ(w.Coins(), coins);
  EXPECT_EQ(Tickets(), 0);
  EXPECT_FALSE(wheel.panelFree->ActiveSelf());
  EXPECT_TRUE(wheel.panelCost->ActiveSelf());
  w.Settle();
  // Whatever the turn drew, a wheel ticket won shows the free panel again.
  w.Manager().OnHideDialog(w.Shown<RewardDialog>());
  // Segment 7 is the wheel ticket. The turn above may have won one too, so the shown count is
  // compared with Tickets() and not with 1.
  wheel.result = wheel.WheelDatas[7];
  wheel.OnFinishSpin();
  EXPECT_EQ(wheel.ticket, Tickets());
  EXPECT_TRUE(wheel.panelFree->ActiveSelf());
  wheel.OnClickSpin();
  EXPECT_EQ(w.Coins(), coins) << "the won ticket pays the next spin";
}

TEST_F(WheelDialog, WithoutTicketsASpinCostsTwentyFiveHundredCoinsAndShortCoinsTurnNothing) {
  WheelLuckyGame& wheel = Open();
  const long long coins = w.Coins();
  wheel.OnClickSpin();
  // Checked before Settle(), because the end of the turn may pay coins.
  EXPECT_EQ(w.Coins(), coins - WheelLuckyGame::kSpinPrice);
  w.Settle();
  w.Manager().OnHideDialog(w.Shown<RewardDialog>());
  // Taking away all but 2499 leaves the same balance whatever the first turn paid, one coin short
  // of a spin.
  w.Data().ForceSubMoney(w.Coins() - 2499);
  wheel.OnClickSpin();
  EXPECT_FALSE(wheel.IsSpinning());
  EXPECT_EQ(w.Coins(), 2499);
}

TEST_F(WheelDialog, EachKindOfPrizeIsPaidWhereItBelongs) {
  WheelLuckyGame& wheel = Open();
  struct Case {
    int segment;
    long long coins, diamonds;
    // None stands for prizes that go straight to the user's balance: coins, or the coin bank,
    // which pays one diamond.
    BoosterType booster;
  };
  for (auto [segment, coins, diamonds, booster] : {Case{1, 2000, 0, BoosterType::None}, Case{4, 0, 1, BoosterType::None},
                                                   Case{0, 0, 0, BoosterType::Wild}, Case{3, 0, 0, BoosterType::FreeSlotsPlay},
                                                   Case{6, 0, 0, BoosterType::FreePlay}}) {
    // Read afresh in each pass, because the prizes pile up in one world.
    const long long coinsBefore = w.Coins(), diamondsBefore = w.Data().GetUser().diamond;
    const long long unitsBefore = booster == BoosterType::None ? 0 : PackData::Get()->GetValueBooster(booster);
    wheel.result = wheel.WheelDatas[static_cast<size_t>(segment)];
    wheel.OnFinishSpin();
    EXPECT_EQ(w.Coins(), coinsBefore + coins) << segment;
    EXPECT_EQ(w.Data().GetUser().diamond, diamondsBefore + diamonds) << segment;
    if (booster != BoosterType::None) {
      EXPECT_EQ(PackData::Get()->GetValueBooster(booster), unitsBefore + 1) << segment;
      EXPECT_NE(w.StoredText().find("\"source\":" + std::to_string(static_cast<int>(CommoditySource::Wheel))), std::string::npos);
    }
    w.Manager().OnHideDialog(w.Shown<RewardDialog>());
  }
}

TEST_F(WheelDialog, TheDialogStaysWhileTheWheelTurns) {
  WheelLuckyGame& wheel = Open();
  wheel.OnClickSpin();
  EXPECT_FALSE(w.Press("close"));
  // Calls the close directly, past the button, so the dialog itself has to refuse it while the
  // wheel turns. The second that follows gives a closing time to show.
  wheel.OnCloseDialog();
  w.Seconds(1);
  EXPECT_NE(w.Shown<WheelLuckyGame>(), nullptr);
  w.Settle();
  w.Manager().OnHideDialog(w.Shown<RewardDialog>());
  EXPECT_TRUE(w.Press("close"));
}

}  // namespace
