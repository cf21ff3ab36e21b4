/*
 * Checks what entering a level costs and where a player goes after leaving one: which ticket or
 * coins are spent, what comes back when a level fails to load, what is announced between islands
 * and where a returning player lands. The fee tests open a detail dialog and press play, while the
 * leaving tests win a level through WinAndLeave and follow one of the result's buttons. Table
 * cases each build a fresh FlowWorld, so spending and results do not carry over from one case to
 * the next.
 */
#include <gtest/gtest.h>

#include "app/bootstrap.h"
#include "board/desk.h"
#include "data/local_data_json.h"
#include "flow/island.h"
#include "flow/islands.h"
#include "flow/join_game_helper.h"
#include "flow/level_detail_dialog.h"
#include "flow/map_scenes.h"
#include "flow_world.h"
#include "rewards/lucky_game.h"
#include "shell/message_box.h"
#include "shell/notification.h"

namespace {

using namespace summit;
using testing_flow::FlowOptions;
using testing_flow::FlowWorld;

constexpr long long kTicket = 100;  // the worked economics' ticket price

// Returns at the first entry of the type, so it counts on the pack keeping one entry per type. A
// type without an entry counts as 0.
long long Held(FlowWorld& w, BoosterType type) {
  for (const auto& c : w.Data().GetDadidirudLocalData().PackData.commoditys) {
    if (c.boosterType == type) return c.GetTotal();
  }
  return 0;
}

// The island map with `level`'s detail dialog open on it.
LevelDetailDialog* OpenDetail(FlowWorld& w, int world, int level) {
  w.OpenIsland(world);
  auto* home = dynamic_cast<HomeScene*>(w.Manager().GetBaseScene());
  // A missing scene or level gives null instead of a failed check, so callers assert on the
  // result.
  if (!home) return nullptr;
  LevelItem* item = home->island->FindLevel(level);
  if (!item) return nullptr;
  // A new player's map opens no dialog by itself, so the level is asked for directly.
  item->JoinGame();
  w.Settle();
  return w.Shown<LevelDetailDialog>();
}

TEST(EntryFee, AFreePlayFirstThenAnExpiringOneThenCoins) {
  struct Case {
    int freePlays, expiring;
    long long coins;
    BoosterType spent;  // None: coins
    bool enters;
  };
  // A free play goes before an expiring one, and coins go only when there is neither. Exactly 100
  // coins still pay the fee and leave 0, 99 do not, and a free play gets in with no coins at all.
  for (auto c : {Case{1, 1, 13000, BoosterType::FreePlay, true}, Case{0, 2, 13000, BoosterType::ExpiredPlay, true},
                 Case{0, 0, 13000, BoosterType::None, true}, Case{0, 0, kTicket, BoosterType::None, true},
                 Case{0, 0, kTicket - 1, BoosterType::None, false}, Case{1, 0, 0, BoosterType::FreePlay, true}}) {
    FlowWorld w;
    if (c.freePlays) w.GiveTickets(BoosterType::FreePlay, c.freePlays);
    if (c.expiring) w.GiveTickets(BoosterType::ExpiredPlay, c.expiring);
    w.Data().GetUser().coin = c.coins;
    LevelDetailDialog* detail = OpenDetail(w, 1, 1);
    ASSERT_NE(detail, nullptr);
    const bool ticket = c.spent != BoosterType::None;
    EXPECT_EQ(detail->txtCostLabel->label->text, ticket ? "Free" : "100") << c.freePlays << c.expiring;
    EXPECT_EQ(detail->freePlayUI->panel->ActiveSelf(), ticket);
    ASSERT_TRUE(w.Press("play"));
    // The comparison counts as 0 or 1, so only the spent type drops: with one of each, the free
    // plays go to 0 and the expiring ones stay at 1.
    EXPECT_EQ(Held(w, BoosterType::FreePlay), c.freePlays - (c.spent == BoosterType::FreePlay));
    EXPECT_EQ(Held(w, BoosterType::ExpiredPlay), c.expiring - (c.spent == BoosterType::ExpiredPlay));
    // The fee goes at the press and not on arrival, which is why the balances are read before
    // Settle. A refused entry, or one paid with a ticket, leaves the coins alone.
    EXPECT_EQ(w.Coins(), c.coins - (c.enters && !ticket ? kTicket : 0));
    w.Settle();
    EXPECT_EQ(w.Scene(), c.enters ? SceneName::DADIDIRUD : SceneName::HOME) << c.coins;
    if (!c.enters) {
      EXPECT_NE(w.Shown<LevelDetailDialog>(), nullptr) << "short of coins, the dialog stays open";
    }
  }
}

TEST(EntryFee, PlayPaysOncePerShowing) {
  FlowWorld w;
  ASSERT_NE(OpenDetail(w, 1, 1), nullptr);
  ASSERT_TRUE(w.Press("play"));
  w.Step(10);  // the curtain is closing
  // Ten frames on, the dialog still exists and its handler can run again. Only one fee may go:
  // 13000 - 100 = 12900.
  w.Shown<LevelDetailDialog>()->ClickPlay();
  EXPECT_EQ(w.Coins(), 13000 - kTicket);
}

TEST(EntryFee, ALevelThatCannotBeLoadedGivesItsFeeBack) {
  struct Case {
    bool ticket;
  };
  for (auto [ticket] : {Case{false}, Case{true}}) {
    // With the file of level 1 left out, the table scene still comes up, but with loadError set.
    FlowWorld w({.missingLevelFiles = {1}});
    if (ticket) w.GiveTickets(BoosterType::FreePlay, 1);
    ASSERT_NE(OpenDetail(w, 1, 1), nullptr);
    ASSERT_TRUE(w.Press("play"));
    w.Settle();
    ASSERT_EQ(w.Scene(), SceneName::DADIDIRUD);
    EXPECT_FALSE(GameDesk::Instance()->loadError.empty());
    // The fee returns in the form it was paid: the 100 coins make 13000 again, or the free play is
    // back at 1.
    EXPECT_EQ(w.Coins(), 13000);
    EXPECT_EQ(Held(w, BoosterType::FreePlay), ticket ? 1 : 0);
    ASSERT_NE(w.Message(), nullptr);
    EXPECT_NE(w.Message()->content.find("given back"), std::string::npos);
    ASSERT_TRUE(w.Press("ok"));
    w.Settle();
    EXPECT_EQ(w.Scene(), SceneName::HOME);
  }
}

TEST(EntryFee, ALevelJoinedWithoutFeeHasNothingToGiveBack) {
  FlowWorld w({.missingLevelFiles = {2}});
  // Enters past the dialog and its payment, so the failed load must neither add coins nor speak of
  // a refund.
  JoinGameHelper::Instance()->JoinWithoutFee(ScheduleData(1, 0, 2));
  w.Settle();
  ASSERT_NE(w.Message(), nullptr);
  EXPECT_EQ(w.Message()->content, "This level could not be loaded.");
  EXPECT_EQ(w.Coins(), 13000);
}

// Wins `level` (recording the levels before it) and leaves the result with `button`.
void WinAndLeave(FlowWorld& w, int world, int level, const char* button) {
  // Each level is recorded on its own island: before level 40, levels 1 to 20 go to island 1 and
  // 21 to 39 to island 2.
  for (int l = 1; l < level; ++l) w.Won(Islands::WorldOfLevel(l), l);
  // A failed ASSERT leaves only this helper, not the test that called it, so callers still check
  // what they find.
  ASSERT_TRUE(w.PlayLevel(world, level));
  w.Win(0);
  // Press is false when the button is not there, so a dialog that did not come up is simply passed
  // over.
  if (w.Press("later")) w.Settle();  // the rate dialog after a tenth level
  ASSERT_TRUE(w.Press(button)) << button;
  w.Settle();
  if (w.Press("continue")) w.Settle();  // the quest screen, once quests are unlocked
}

TEST(LeavingAResult, TheLastLevelOfAnIslandAnnouncesTheNextOne) {
  struct Case {
    int world, level;
    const char* button;
    bool message;
  };
  // Levels 20 and 40 end their islands, so next announces a new one, while 19 and 41 do not.
  // Replay on 21, the first level of island 2, announces it as well; close on 25 goes straight to
  // the map.
  for (auto c : {Case{1, 20, "next", true}, Case{1, 19, "next", false}, Case{2, 40, "next", true},
                 Case{3, 41, "next", false}, Case{2, 21, "replay", true}, Case{2, 25, "close", false}}) {
    // Three islands, so that level 40 also has a following island to announce.
    FlowWorld w({.islands = 3});
    WinAndLeave(w, c.world, c.level, c.button);
    const MessageBox* box = w.Message();
    // Stopping here on a mismatch also keeps box from being read below when it is null.
    ASSERT_EQ(box != nullptr, c.message) << c.level << " " << c.button;
    if (!c.message) {
      EXPECT_EQ(w.Scene(), SceneName::HOME);
      continue;
    }
    EXPECT_EQ(box->title, "Congratulations");
    EXPECT_EQ(box->content, "Unlock new pyramid!");
  }
}

TEST(LeavingAResult, NextAfterTwentyGoesThroughTheChooserToIslandTwo) {
  FlowWorld w;
  WinAndLeave(w, 1, 20, "next");
  ASSERT_TRUE(w.Press("ok"));
  w.Settle();
  // The chooser moves the marker to island 2 by itself, and island 2's map offers level 21.
  EXPECT_EQ(w.Scene(), SceneName::HOME);
  EXPECT_EQ(JoinGameHelper::Instance()->GetSchedule().world, 2);
  EXPECT_FALSE(JoinGameHelper::Instance()->IsJoinIsLand);
  auto* detail = w.Shown<LevelDetailDialog>();
  ASSERT_NE(detail, nullptr);
  EXPECT_EQ(detail->levelDetail->scheduleData, ScheduleData(2, 0, 21));
}

TEST(LeavingAResult, NextAfterNineteenOffersTwentyOnTheSameIsland) {
  FlowWorld w;
  WinAndLeave(w, 1, 19, "next");
  auto* game = w.Shown<LuckyGame>();
  ASSERT_NE(game, nullptr) << "level 20 offers its lucky card game before its detail";
  // The card game carries the schedule of the level it leads to, so the step from 19 to 20 is
  // checked through it.
  EXPECT_EQ(game->schedule, ScheduleData(1, 0, 20));
}

TEST(LeavingAResult, AfterTheLastShippedIslandMoreIslandsAreComing) {
  // With a single island shipped nothing follows level 20, so ok leads back to island 1 instead of
  // through the chooser.
  FlowWorld w({.islands = 1});
  WinAndLeave(w, 1, 20, "next");
  ASSERT_NE(w.Message(), nullptr);
  EXPECT_EQ(w.Message()->content, JoinGameHelper::kMoreIslandsText);
  ASSERT_TRUE(w.Press("ok"));
  w.Settle();
  EXPECT_EQ(w.Scene(), SceneName::HOME);
  EXPECT_EQ(JoinGameHelper::Instance()->GetSchedule().world, 1);
  EXPECT_EQ(w.Shown<LevelDetailDialog>(), nullptr) << "no level of an island not shipped is offered";
}

TEST(ReEntry, APlayerPastAnIslandReentersTheNextOneOrTheLastShipped) {
  struct Case {
    int islands, best, world;
    bool notice;
  };
  // Twenty wins lead on to island 2 when it is shipped; with one island the player stays on 1 and
  // sees the notice. Seven wins stay on island 1 without it.
  for (auto c : {Case{2, 20, 2, false}, Case{1, 20, 1, true}, Case{2, 7, 1, false}}) {
    FlowWorld w({.islands = c.islands});
    for (int l = 1; l <= c.best; ++l) w.Won(1, l);
    w.Data().JoinGame();
    w.Settle();
    EXPECT_EQ(w.Scene(), SceneName::HOME);
    // The level in the schedule is the best one won, even when the island moves on: twenty wins
    // with two islands give island 2 together with level 20.
    EXPECT_EQ(JoinGameHelper::Instance()->GetSchedule(), ScheduleData(c.world, 0, c.best)) << c.islands << " " << c.best;
    auto* banner = w.Manager().GetNotification();
    // The banner may be absent or show another notice; only the coming-soon text counts.
    EXPECT_EQ(banner && banner->content == JoinGameHelper::kComingSoonNotice, c.notice);
  }
}

}  // namespace
