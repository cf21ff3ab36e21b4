/*
 * Checks the ten-card game that opens by itself before certain levels, from its odds to its
 * payout. The table tests call the prize functions directly and need no world. The flow tests
 * share a fixture that wins levels, opens the island and then drives the game by button presses:
 * dismiss the tutorial, turn cards until the game is over, let it settle, and confirm the reward
 * dialog. Coins reach the player at that last press, so the tests read the balance just before it.
 */
#include <gtest/gtest.h>

#include <numeric>
#include <string>

#include "data/map_data.h"
#include "flow/flow_world.h"
#include "flow/island.h"
#include "flow/level_detail_dialog.h"
#include "flow/map_scenes.h"
#include "flow/top_user_ui.h"
#include "rewards/lucky_game.h"
#include "rewards/prizes.h"
#include "rewards/reward_dialog.h"

namespace {

using namespace summit;
using testing_flow::FlowWorld;

constexpr BoosterType kBooster = BoosterType::BurnRope;

TEST(LuckyPrizes, AmountsFollowTheTicketPrice) {
  struct Case {
    int ticket, small, big;
  };
  // The values fit a small prize of a quarter of the ticket, rounded down and capped at 500, and a
  // big prize of 500 plus half the ticket, capped at 1500. For 1999 that gives 499 and 500 + 999 =
  // 1499, just under both caps; 3000 would give 750 and 2000 and is cut to 500 and 1500. A ticket
  // of 0 still leaves a big prize of 500.
  for (auto [ticket, small, big] : {Case{400, 100, 700}, Case{3000, 500, 1500}, Case{0, 0, 500}, Case{1999, 499, 1499}}) {
    EXPECT_EQ(LuckySmallCoins(ticket), small) << ticket;
    EXPECT_EQ(LuckyBigCoins(ticket), big) << ticket;
    const auto table = LuckyPrizeTable(true, 0, ticket, kBooster);
    EXPECT_EQ(table[0].Rewards, small);
    EXPECT_EQ(table[1].Rewards, big);
  }
}

// Walks each r in [0, sum) instead of sampling, so a pass proves that index 4 cannot come up in
// these turns, whatever the random generator does.
TEST(LuckyPrizes, TheFirstFourTurnsCanNeverDrawTheBomb) {
  for (int turned = 0; turned < 4; ++turned) {
    const auto weights = Weights(LuckyPrizeTable(true, turned, 400, kBooster));
    const int sum = std::accumulate(weights.begin(), weights.end(), 0);
    for (int r = 0; r < sum; ++r) EXPECT_NE(WalkWeights(weights, r), 4) << "turn " << turned << ", r = " << r;
  }
  const auto fifth = LuckyPrizeTable(true, 4, 400, kBooster);
  // From the fifth turn the bomb can come: it weighs 90 of 225, which leaves 135 for the four
  // prizes before it.
  EXPECT_EQ(fifth[4], WheelData(BoosterType::None, 0, 90));
  EXPECT_EQ(std::accumulate(fifth.begin(), fifth.end(), 0, [](int s, const WheelData& w) { return s + w.Probality; }), 225);
}

TEST(LuckyPrizes, TablesByTurnsTakenWithTheFirstRowBeyondTheLast) {
  EXPECT_EQ(Weights(LuckyPrizeTable(true, 2, 400, kBooster)), (std::vector<int>{60, 50, 3, 5, 0}));
  // With ten cards turned the bomb weighs 800 of 840, so a prize is rare. A count of 11 has no row
  // of its own and falls back to the first row, where the bomb cannot be drawn.
  EXPECT_EQ(Weights(LuckyPrizeTable(true, 10, 400, kBooster)), (std::vector<int>{5, 5, 10, 20, 800}));
  EXPECT_EQ(LuckyPrizeTable(true, 11, 400, kBooster), LuckyPrizeTable(true, 0, 400, kBooster));
  const auto kinds = LuckyPrizeTable(true, 6, 400, kBooster);
  EXPECT_EQ(kinds[2].boosterType, BoosterType::Wild);
  EXPECT_EQ(kinds[3].boosterType, kBooster);
}

TEST(LuckyPrizes, TheRevealShowsBombsEarlyAndPrizesWithoutABombLater) {
  // With 0 or 2 cards turned the reveal has one entry, a bomb, and its weight of 10 has nothing to
  // compete with. With 3 turned the bomb is gone from the list and four prizes take its place.
  for (int turned : {0, 2}) EXPECT_EQ(LuckyPrizeTable(false, turned, 400, kBooster), (std::vector<WheelData>{WheelData(BoosterType::None, 1, 10)}));
  const auto later = LuckyPrizeTable(false, 3, 400, kBooster);
  EXPECT_EQ(Weights(later), (std::vector<int>{50, 40, 50, 50}));
  for (const WheelData& prize : later) EXPECT_NE(prize.boosterType, BoosterType::None);
}

// A map where level 10 is the next level: its lucky card game opens by itself.
class LuckyGameFlow : public ::testing::Test {
 protected:
  void SetUp() override {
    // Nine wins make level 10 the next one. They have to come before the island opens, because the
    // opening is what brings up the game.
    for (int l = 1; l < 10; ++l) w.Won(1, l);
    w.OpenIsland(1);
  }
  LuckyGame* Game() { return w.Shown<LuckyGame>(); }
  // Turns cards from the left until the game is over.
  void PlayToTheEnd() {
    // ASSERT_TRUE leaves only this helper when a press fails, so a caller that depends on the end
    // has to check isGameOver itself.
    for (int i = 0; i < LuckyGame::kCardCount && !Game()->isGameOver; ++i) ASSERT_TRUE(w.Press("card-" + std::to_string(i)));
  }
  long long Paid() {
    long long coins = 0;
    // Boosters and the bomb in rewards count as 0 here.
    for (const WheelData& prize : Game()->rewards) coins += prize.boosterType == BoosterType::Coins ? prize.Rewards : 0;
    return coins;
  }
  FlowWorld w;
};

TEST_F(LuckyGameFlow, LevelTenOffersTheGameWithItsTutorialOnTop) {
  ASSERT_NE(Game(), nullptr);
  EXPECT_EQ(Game()->schedule, ScheduleData(1, 0, 10));
  EXPECT_EQ(w.ShownPaths(), (std::vector<std::string>{LuckyGame::kPath, LuckyTutorial::kPath}));
  EXPECT_FALSE(w.Press("card-0")) << "the tutorial is in front";
  ASSERT_TRUE(w.Press("ok"));
  w.Settle();
  EXPECT_TRUE(w.Press("card-0"));
  // The top bar is lifted above the dialogs while the game is open; the payout test checks that it
  // drops back to kOrder.
  EXPECT_EQ(TopUserUI::Instance()->canvas->order, TopUserUI::kOverDialogs);
}

TEST_F(LuckyGameFlow, ATurnedCardCannotBeTurnedAgain) {
  ASSERT_TRUE(w.Press("ok"));
  w.Settle();
  ASSERT_TRUE(w.Press("card-3"));
  const WheelData first = *Game()->cards[3]->prize;
  // The second press still lands on the card, hence ASSERT_TRUE, but it must neither draw again
  // nor add to rewards.
  ASSERT_TRUE(w.Press("card-3"));
  EXPECT_EQ(Game()->rewards, std::vector<WheelData>{first});
  EXPECT_EQ(*Game()->cards[3]->prize, first);
}

TEST_F(LuckyGameFlow, TheBombEndsTheGameRevealsTheRestAndListsThePlayersPrizes) {
  ASSERT_TRUE(w.Press("ok"));
  w.Settle();
  PlayToTheEnd();
  ASSERT_TRUE(Game()->isGameOver);
  EXPECT_EQ(Game()->rewards.back().boosterType, BoosterType::None);
  // The bomb is itself the last entry of rewards, so four prizes and the bomb make at least 5.
  EXPECT_GE(Game()->rewards.size(), 5u) << "the first four turns are never the bomb";
  w.Settle();
  for (const LuckyCard* card : Game()->cards) {
    EXPECT_TRUE(card->isOpen);
    // Cards the player turned have isCollect set and stay active, while those opened by the reveal
    // end up inactive.
    EXPECT_EQ(card->ActiveSelf(), card->isCollect) << "revealed cards fly off";
  }
  auto* reward = w.Shown<RewardDialog>();
  ASSERT_NE(reward, nullptr);
  EXPECT_EQ(reward->Rewards(), MergeRewards(Game()->rewards));
  EXPECT_EQ(reward->txtTitle->label->text, "THANK YOU");
}

TEST_F(LuckyGameFlow, ThePayoutIsOneChangeMadeOnceThenTheDetailOpens) {
  ASSERT_TRUE(w.Press("ok"));
  w.Settle();
  PlayToTheEnd();
  w.Settle();
  // Both values are taken before the press: won is still owed here and not yet part of coins.
  const long long coins = w.Coins(), won = Paid();
  const std::string before = w.StoredText();
  EXPECT_EQ(before.find("\"LuckGames\":[10]"), std::string::npos) << "a stop before the payout pays nothing and offers the game again";
  ASSERT_TRUE(w.Press("ok"));
  EXPECT_EQ(w.Coins(), coins + won);
  EXPECT_NE(w.StoredText().find("\"LuckGames\":[10]"), std::string::npos);
  EXPECT_NE(w.StoredText().find("\"coin\":" + std::to_string(coins + won)), std::string::npos) << "paid and marked in one save";
  // Asks for the payout again and then closes the dialog again; neither may change the balance.
  Game()->ClickReward();
  auto* reward = w.Shown<RewardDialog>();
  if (reward) reward->OnCloseDialog();
  w.Settle();
  EXPECT_EQ(w.Coins(), coins + won) << "never paid twice";
  EXPECT_EQ(Game(), nullptr);
  auto* detail = w.Shown<LevelDetailDialog>();
  ASSERT_NE(detail, nullptr);
  EXPECT_EQ(detail->levelDetail->scheduleData.level, 10);
  auto* home = dynamic_cast<HomeScene*>(w.Manager().GetBaseScene());
  EXPECT_FALSE(home->island->FindLevel(10)->panelChest->ActiveSelf());
  EXPECT_EQ(TopUserUI::Instance()->canvas->order, TopUserUI::kOrder);
}

TEST_F(LuckyGameFlow, AGameOfALevelAlreadyMarkedPaysNothing) {
  // The mark is set after the game has opened, so it is the payout, not the offer, that has to
  // look it up. The cards still turn as usual.
  ASSERT_TRUE(MapData::Instance()->AddLuckyGame(10));
  ASSERT_TRUE(w.Press("ok"));
  w.Settle();
  PlayToTheEnd();
  w.Settle();
  const long long coins = w.Coins();
  ASSERT_TRUE(w.Press("ok"));
  w.Settle();
  EXPECT_EQ(w.Coins(), coins);
  EXPECT_NE(w.Shown<LevelDetailDialog>(), nullptr) << "the level still opens";
}

TEST_F(LuckyGameFlow, EveryCardTurnedWithoutABombEndsAsABombWould) {
  ASSERT_TRUE(w.Press("ok"));
  w.Settle();
  const WheelData coins(BoosterType::Coins, 25);
  for (LuckyCard* card : Game()->cards) {
    // OpenCard does not record the prize, so the test adds it to rewards by hand; ten cards of 25
    // give the 250 below.
    card->OpenCard(coins, true);
    Game()->rewards.push_back(coins);
  }
  // The prize passed in is coins, so only the lack of a card left to turn can end the game here.
  Game()->CheckOver(coins);
  EXPECT_TRUE(Game()->isGameOver);
  w.Settle();
  auto* reward = w.Shown<RewardDialog>();
  ASSERT_NE(reward, nullptr);
  EXPECT_EQ(reward->Rewards(), std::vector<WheelData>{WheelData(BoosterType::Coins, 250)});
  const long long before = w.Coins();
  ASSERT_TRUE(w.Press("ok"));
  EXPECT_EQ(w.Coins(), before + 250);
}

TEST(LuckyGameOffer, LevelTwentyHasNoTutorialAndAWonTenthLevelNoGame) {
  FlowWorld w;
  // The wins include level 10, so its chest is gone although its cards were never turned here.
  // Level 20 is now the next level and offers its own game.
  for (int l = 1; l < 20; ++l) w.Won(1, l);
  w.OpenIsland(1);
  auto* game = w.Shown<LuckyGame>();
  ASSERT_NE(game, nullptr);
  EXPECT_EQ(game->schedule.level, 20);
  EXPECT_EQ(w.Shown<LuckyTutorial>(), nullptr);
  auto* home = dynamic_cast<HomeScene*>(w.Manager().GetBaseScene());
  EXPECT_FALSE(home->island->FindLevel(10)->panelChest->ActiveSelf()) << "won";
  EXPECT_TRUE(home->island->FindLevel(20)->panelChest->ActiveSelf());
}

}  // namespace
