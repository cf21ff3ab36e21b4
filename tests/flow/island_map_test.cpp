/*
 * Plays through the island map and the island chooser in a simulated game and checks what a player
 * would see: open levels, stars, chests, the marker's place and the dialog that follows it.
 * Earlier wins are recorded with Won before the map is opened, because the map is built from the
 * stored results. Frames then pass through Step, Seconds or Settle, and the choice matters: Step
 * and Seconds stop in the middle of a jump, Settle runs it out. Scenes are replaced on a change,
 * so their objects are looked up again afterwards.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "flow/island.h"
#include "flow/join_game_helper.h"
#include "flow/level_detail_dialog.h"
#include "flow/marker.h"
#include "flow/map_scenes.h"
#include "flow/world_item.h"
#include "flow_world.h"
#include "shell/character_utility.h"
#include "shell/message_box.h"
#include "tutorial/guide_timing.h"

namespace {

using namespace summit;
using testing_flow::FlowOptions;
using testing_flow::FlowWorld;

// The home scene must already be the base scene. The reference belongs to that scene, so fetch it
// again after a scene change.
IsLand& Island(FlowWorld& w) {
  auto* home = dynamic_cast<HomeScene*>(w.Manager().GetBaseScene());
  EXPECT_NE(home, nullptr);
  return *home->island;
}

// Keeps the order of island.levels, so comparing with a literal vector checks the order of the
// levels as well as which are open.
std::vector<int> OpenLevels(IsLand& island) {
  std::vector<int> open;
  for (LevelItem* item : island.levels) {
    if (!item->isLock) open.push_back(item->level);
  }
  return open;
}

// -1 stands for a marker without a target, or with a target that is no LevelItem, such as the
// WorldItem it points at in the chooser.
int MarkerLevel() {
  auto* item = dynamic_cast<LevelItem*>(Marker::Target());
  return item ? item->level : -1;
}

TEST(IslandMap, ANewPlayerHasOnlyLevelOneOpenAndNothingOpensByItself) {
  FlowWorld w;
  w.OpenIsland(1);
  IsLand& island = Island(w);
  EXPECT_EQ(OpenLevels(island), std::vector<int>{1});
  EXPECT_EQ(MarkerLevel(), 1);
  EXPECT_EQ(w.Shown<LevelDetailDialog>(), nullptr);
  EXPECT_TRUE(island.FindLevel(2)->panelLock->ActiveSelf());
  EXPECT_FALSE(island.FindLevel(1)->levelStars->panel->ActiveSelf()) << "no stars before a win";
}

TEST(IslandMap, AfterAWinTheMarkerJumpsToTheNextLevelAndOffersIt) {
  FlowWorld w;
  // The third argument adds a star and is true for even levels, which gives level 6 the second
  // star checked below.
  for (int l = 1; l <= 7; ++l) w.Won(1, l, l % 2 == 0);
  // The new map may take the old one's address: scenes are told apart by their ids.
  const uint64_t before = w.Manager().GetBaseScene()->Id();
  JoinGameHelper::Instance()->JoinWorld(1);
  // Stops at the first frame of the new map, while the marker still has its jump ahead; Settle
  // would run past that moment. The cap of 300 frames, five seconds, turns a change that never
  // comes into failed checks instead of an endless loop.
  for (int i = 0; i < 60 * 5 && w.Manager().GetBaseScene()->Id() == before; ++i) w.Step();
  w.Step(2);  // the map sets itself up one frame after it is built
  IsLand& island = Island(w);
  EXPECT_EQ(OpenLevels(island), (std::vector<int>{1, 2, 3, 4, 5, 6, 7, 8}));
  EXPECT_EQ(island.FindLevel(6)->levelStars->LevelStars[1]->panelStar->ActiveSelf(), true);
  EXPECT_EQ(MarkerLevel(), 8) << "on its way to level 8";
  EXPECT_TRUE(Marker::IsJumping());
  // At 0.6 s the jump is still under way, so a dialog here would have come too early. The Settle
  // below lets the marker land and the dialog open.
  w.Seconds(0.6);
  EXPECT_EQ(w.Shown<LevelDetailDialog>(), nullptr) << "the dialog waits for the jump";
  w.Settle();
  auto* detail = w.Shown<LevelDetailDialog>();
  ASSERT_NE(detail, nullptr);
  EXPECT_EQ(detail->levelDetail->scheduleData, ScheduleData(1, 0, 8));
  EXPECT_EQ(detail->txtLevelLabel->label->text, "LEVEL: 8");
  EXPECT_TRUE(w.World().Tweens().IsTweening(island.FindLevel(8)->bg)) << "the offered level pulses";
}

TEST(IslandMap, IslandTwoWithoutResultsOffersLevelTwentyOne) {
  FlowWorld w;
  // Level numbers run on across islands: island 1 holds 1 to 20, so island 2 starts at 21, the one
  // level open there without results.
  for (int l = 1; l <= 20; ++l) w.Won(1, l);
  w.OpenIsland(2);
  auto* detail = w.Shown<LevelDetailDialog>();
  ASSERT_NE(detail, nullptr);
  EXPECT_EQ(detail->levelDetail->scheduleData, ScheduleData(2, 0, 21));
  EXPECT_EQ(OpenLevels(Island(w)), std::vector<int>{21});
}

TEST(IslandMap, TenthLevelsCarryAChestUntilWon) {
  FlowWorld w;
  for (int l = 1; l <= 10; ++l) w.Won(1, l);
  w.OpenIsland(1);
  IsLand& island = Island(w);
  EXPECT_FALSE(island.FindLevel(10)->panelChest->ActiveSelf()) << "won";
  EXPECT_TRUE(island.FindLevel(20)->panelChest->ActiveSelf());
  // The neighbours of 10 and 20 catch a rule for tenth levels that is off by one.
  for (int l : {1, 9, 11, 19}) EXPECT_FALSE(island.FindLevel(l)->panelChest->ActiveSelf()) << l;
}

TEST(IslandMap, TappingALevelJumpsTheMarkerThereUnlessItIsLocked) {
  FlowWorld w;
  for (int l = 1; l <= 3; ++l) w.Won(1, l);
  w.OpenIsland(1);
  ASSERT_TRUE(w.Press("close"));  // level 4's detail opened by itself
  w.Settle();
  IsLand& island = Island(w);
  // Three wins open levels 1 to 4, so level 6 is locked. The tap itself is accepted, yet the
  // marker stays on 4 and no dialog comes.
  ASSERT_TRUE(w.Tap(*island.FindLevel(6)->bg));
  w.Settle();
  EXPECT_EQ(w.Shown<LevelDetailDialog>(), nullptr) << "a locked level does nothing";
  EXPECT_EQ(MarkerLevel(), 4);
  ASSERT_TRUE(w.Tap(*island.FindLevel(2)->bg));
  EXPECT_EQ(MarkerLevel(), 2);
  // No Settle lies between the two taps, so this one arrives during the jump to level 2. It must
  // not redirect the marker: the dialog that opens is for 2, not 3.
  ASSERT_TRUE(w.Tap(*island.FindLevel(3)->bg)) << "a second tap while the marker jumps";
  w.Settle();
  auto* detail = w.Shown<LevelDetailDialog>();
  ASSERT_NE(detail, nullptr);
  EXPECT_EQ(detail->levelDetail->scheduleData.level, 2);
  const engine::Vec3 marker = CharacterUtility::Instance()->character->WorldPosition();
  const engine::Vec3 button = island.FindLevel(2)->MarkerPosition();
  // The marker reaches its place through an animation in floats, hence the tolerance of 0.001.
  EXPECT_NEAR(marker.x, button.x, 1e-3);
  EXPECT_NEAR(marker.y, button.y, 1e-3);
}

TEST(IslandMap, TheFreePlayPanelShowsTicketsAndTheTimeToMidnight) {
  FlowWorld w;
  w.GiveTickets(BoosterType::FreePlay, 2);
  w.OpenIsland(1);
  // Fixes the time left before the dialog is opened: from 10:00:00 to midnight is 14 hours, shown
  // as 14:0:0 because the parts are not padded with zeros.
  w.World().Clock().Set(engine::ToTicks(*engine::ParseDateTime("2024-03-05 10:00:00")));
  Island(w).FindLevel(1)->JoinGame();
  // Read straight after JoinGame, without Settle, since a second gone by would already lower the
  // countdown.
  auto* detail = w.Shown<LevelDetailDialog>();
  ASSERT_NE(detail, nullptr);
  EXPECT_EQ(detail->txtCostLabel->label->text, "Free");
  EXPECT_TRUE(detail->freePlayUI->panel->ActiveSelf());
  EXPECT_EQ(detail->freePlayUI->txtTicket->label->text, "x2");
  EXPECT_EQ(detail->freePlayUI->txtTimeRemain->label->text, "14:0:0");
  w.Seconds(1.05);  // a second of frames, summed in floats
  EXPECT_EQ(detail->freePlayUI->txtTimeRemain->label->text, "13:59:59");

  // Closed, the dialog counts no more, so that nothing wakes the waiting map each second.
  ASSERT_TRUE(w.Press("close"));
  w.Settle();
  w.Seconds(1.05);
  EXPECT_FALSE(detail->freePlayUI->IsInvoking("CountDown"));
  // An infinite time means that no timed event is pending. A countdown left running would be due
  // within a second and give a finite number.
  EXPECT_FALSE(std::isfinite(w.World().SecondsUntilNextEvent())) << w.World().SecondsUntilNextEvent();
}

// The ISLAND scene has to be loaded and settled first, or the base scene is not a chooser.
IsLandScene& Chooser(FlowWorld& w) {
  auto* chooser = dynamic_cast<IsLandScene*>(w.Manager().GetBaseScene());
  EXPECT_NE(chooser, nullptr);
  return *chooser;
}

TEST(WorldChooser, ListsTheShippedIslandsWithTheirStarsAndStates) {
  FlowWorld w({.islands = 3});
  // A win is worth one star, the third argument a second and the fourth a third. Twenty levels
  // with two stars and five of them with one more make 20 * 2 + 5 = 45 of 60; the single full win
  // on island 2 makes 3 of 60.
  for (int l = 1; l <= 20; ++l) w.Won(1, l, true, l <= 5);
  w.Won(2, 21, true, true);
  w.Manager().OnLoadScene(SceneName::ISLAND);
  w.Settle();
  IsLandScene& chooser = Chooser(w);
  ASSERT_EQ(chooser.items.size(), 3u);
  struct Case {
    int world;
    bool unlocked, complete;
    const char* stars;
  };
  for (auto c : {Case{1, true, true, "45/60"}, Case{2, true, false, "3/60"}, Case{3, false, false, "0/60"}}) {
    WorldItem* item = chooser.FindWorld(c.world);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->isUnlock, c.unlocked) << c.world;
    EXPECT_EQ(item->isComplete, c.complete) << c.world;
    EXPECT_EQ(item->txtTotalStar->label->text, c.stars) << c.world;
    EXPECT_EQ(item->panelLock->ActiveSelf(), !c.unlocked);
    EXPECT_EQ(item->panelLine->ActiveSelf(), c.complete);
  }
  EXPECT_NE(chooser.FindDeep("ComingSoonItem"), nullptr);
  // Island 2 is the furthest one unlocked, so the marker stands there and not on the completed
  // island 1.
  EXPECT_EQ(dynamic_cast<WorldItem*>(Marker::Target()), chooser.FindWorld(2));

  ASSERT_TRUE(w.Tap(*chooser.FindWorld(3)->bg));
  w.Settle();
  EXPECT_EQ(w.Scene(), SceneName::ISLAND) << "a locked island does not open";
  ASSERT_TRUE(w.Tap(*chooser.FindWorld(1)->bg));
  w.Settle();
  EXPECT_EQ(w.Scene(), SceneName::HOME);
  // The tapped island decides where the player goes, even though the marker stood on island 2.
  EXPECT_EQ(JoinGameHelper::Instance()->GetSchedule().world, 1);
}

TEST(WorldChooser, ReplayingTheFirstLevelOfAnIslandLeadsBackToThatIsland) {
  FlowWorld w;
  for (int l = 1; l <= 20; ++l) w.Won(1, l);
  w.Won(2, 21);
  // Level 21 is already recorded as won, so this is a repeat win, and replaying it still brings up
  // the unlock message.
  ASSERT_TRUE(w.PlayLevel(2, 21));
  w.Win(0);
  ASSERT_TRUE(w.Press("replay"));
  w.Settle();
  ASSERT_TRUE(w.Press("continue")) << "the quest screen comes between levels";
  w.Settle();
  ASSERT_NE(w.Message(), nullptr);
  EXPECT_EQ(w.Message()->content, "Unlock new pyramid!");
  ASSERT_TRUE(w.Press("ok"));
  w.Settle();
  EXPECT_EQ(w.Scene(), SceneName::HOME);
  EXPECT_EQ(JoinGameHelper::Instance()->GetSchedule().world, 2);
  EXPECT_FALSE(JoinGameHelper::Instance()->IsJoinIsLand);
  auto* detail = w.Shown<LevelDetailDialog>();
  ASSERT_NE(detail, nullptr);
  // With 21 won, the furthest open level of island 2 is 22, and the map offers that one rather
  // than the level replayed.
  EXPECT_EQ(detail->levelDetail->scheduleData, ScheduleData(2, 0, 22));
}

TEST(WorldChooser, HomeIconsLeadBetweenTheChooserTheChaptersAndTheMap) {
  FlowWorld w;
  w.OpenIsland(1);
  ASSERT_TRUE(w.Press("home"));
  w.Settle();
  EXPECT_EQ(w.Scene(), SceneName::ISLAND);
  ASSERT_TRUE(w.Press("home"));
  w.Settle();
  EXPECT_EQ(w.Scene(), SceneName::CHAPTER);
  ASSERT_TRUE(w.Press("back"));
  w.Settle();
  EXPECT_EQ(w.Scene(), SceneName::ISLAND);
  // Press answers false when no button with that command can be pressed, which is how the hidden
  // icon shows here.
  EXPECT_FALSE(w.Press("quests")) << "icons of features still to come stay hidden";
}

}  // namespace

namespace {

// What a window would be asked for once a scene has settled: the maps move only decoration
// (the marker's bob, the offered level's pulse, the clouds) and wait for nothing; a table of the
// first islands waits only for its idle hint, a later one for nothing at all.
TEST(IslandMap, SettledScenesMoveOnlyDecorationAndWaitForNoTimedEvent) {
  FlowWorld w({.islands = 3});
  constexpr double kNever = std::numeric_limits<double>::infinity();
  // Settles before measuring, so the checks describe a scene at rest. kNever demands exactly
  // infinity; another value is an upper bound, and 0 is excluded because an event already due
  // would mean the scene is not at rest.
  auto expectIdle = [&](const char* scene, bool decoration, double upToNextEvent) {
    w.Settle();
    EXPECT_EQ(w.Scene(), scene);
    EXPECT_FALSE(w.World().NeedsFrames()) << scene;
    EXPECT_EQ(w.World().HasDecoration(), decoration) << scene;
    const double next = w.World().SecondsUntilNextEvent();
    if (upToNextEvent == kNever) {
      EXPECT_EQ(next, kNever) << scene;
    } else {
      EXPECT_GT(next, 0) << scene;
      EXPECT_LE(next, upToNextEvent) << scene;
    }
  };
  w.OpenIsland(1);
  expectIdle(summit::SceneName::HOME, true, kNever);
  w.Manager().OnLoadScene(summit::SceneName::ISLAND);
  expectIdle(summit::SceneName::ISLAND, true, kNever);
  ASSERT_TRUE(w.PlayLevel(1, 12));
  // The hint's delay is only an upper bound, since part of it may have run down while the table
  // settled.
  expectIdle(summit::SceneName::DADIDIRUD, false, summit::GuideTiming::kIdleHintDelay);
  w.Manager().OnLoadScene(summit::SceneName::HOME);
  w.Settle();
  ASSERT_TRUE(w.PlayLevel(3, 50));
  expectIdle(summit::SceneName::DADIDIRUD, false, kNever);
}

}  // namespace
