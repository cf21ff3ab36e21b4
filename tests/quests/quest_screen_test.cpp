/*
 * Plays the quest screen through a simulated game: a FlowWorld loads fixture configs, wins levels
 * until the map shows the quest button, presses buttons by command name and reads back labels,
 * quest data and scenes. Cases that need a complete or nearly expired quest write it straight into
 * QuestData before the dialog opens, because the dialog lists what the data holds at that moment.
 * After a press, Settle lets the opening or closing finish before the next lookup. Screen items
 * and stored quests are checked separately, since an item can outlive the quest it shows.
 */
#include <gtest/gtest.h>

#include <string>

#include "flow/flow_world.h"
#include "flow/join_game_helper.h"
#include "flow/level_detail_dialog.h"
#include "quests/quest_dialog.h"
#include "quests/quest_helper.h"
#include "shell/notification.h"

namespace {

using namespace summit;
using testing_flow::FlowOptions;
using testing_flow::FlowWorld;

// Quest deadlines are counted in engine ticks, so the tests write them as multiples of this.
constexpr int64_t kSecond = engine::kTicksPerSecond;

FlowOptions QuestContent() {
  return {.islands = 1,
          .now = "2024-03-05 10:00:00",  // a Tuesday: no event quest in the fixture calendar
          .files = {{"Games/Configs/DailyConfig.json", "quests/daily.json"},
                    {"Games/Configs/BonusConfig.json", "quests/bonus.json"},
                    {"Games/Configs/Quests/QuestConfigGroup.json", "quests/calendar.json"}}};
}

QuestData& Quests(FlowWorld& w) { return w.Data().GetQuestData(); }

// A player past level 13 on island 1's map, where the quest icon shows.
void OnTheMap(FlowWorld& w) {
  // Fourteen wins, because the icon needs a level above 13.
  for (int level = 1; level <= 14; ++level) w.Won(1, level);
  w.OpenIsland(1);
  // Opening the island can bring up the next level's dialog, which is closed here so that tests
  // start from the bare map. A failed ASSERT leaves only this helper; the calling test runs on.
  if (w.Shown<LevelDetailDialog>()) {
    ASSERT_TRUE(w.Press("close"));
    w.Settle();
  }
}

QuestDialog* OpenQuests(FlowWorld& w) {
  // A refused press and a dialog that fails to appear both give nullptr, so one check in the
  // caller covers both.
  if (!w.Press("quests")) return nullptr;
  w.Settle();
  return w.Shown<QuestDialog>();
}

// A held daily quest of winning games, which the fixture's pool also hands out.
QuestInfo& HoldDaily(FlowWorld& w, int64_t deadlineFromNow, int current = 0) {
  QuestConfig rule;
  rule.identifier = "held";
  rule.QuestType = static_cast<int>(QuestType::WinGame);
  rule.NeedCount = 2;
  rule.BoosterType = BoosterType::Coins;
  rule.RewardCount = 1500;
  rule.Hours = 24;
  QuestData& quests = Quests(w);
  QuestInfo& held = quests.AppendQuest(QuestStyle::Daily, rule, NowTicks());
  // Replaces the deadline AppendQuest set from the 24-hour rule. A negative offset gives a quest
  // that is already past its time.
  held.Ticks = NowTicks() + deadlineFromNow;
  held.CurrentCount = current;
  quests.QuestOpen = true;      // today's quests are set up
  quests.QuestBonusCount = 1;  // and today's bonus quest is gone
  return held;
}

std::string Text(const engine::Node* node) { return node->label->text; }

TEST(QuestScreen, TheMapsIconOpensItOnceQuestsAreUnlockedAndTwoOpeningsListTheQuestsOnce) {
  FlowWorld w(QuestContent());
  w.OpenIsland(1);
  EXPECT_FALSE(w.Press("quests")) << "hidden until a level above 13 is won";
  OnTheMap(w);
  QuestDialog* screen = OpenQuests(w);
  ASSERT_NE(screen, nullptr);
  ASSERT_EQ(screen->ShownQuests().size(), 2u) << "the easy daily quest and the bonus quest";
  EXPECT_EQ(Text(screen->ShownQuests()[0]->DescriptionLabel), "Collect 20 Spades Cards");
  EXPECT_EQ(Text(screen->ShownQuests()[0]->ButtonLabel), "DO IT");
  EXPECT_EQ(Text(screen->ShownQuests()[1]->DescriptionLabel), "Play 3 Game");
  EXPECT_EQ(Text(screen->ShownQuests()[1]->RewardLable), "x2");
  ASSERT_TRUE(w.Press("close"));
  w.Settle();
  // Comparing pointers shows that the same dialog object came back. Refilling it without clearing
  // it first would list four quests instead of two.
  ASSERT_EQ(OpenQuests(w), screen) << "the dialog is kept and shown again";
  EXPECT_EQ(screen->ShownQuests().size(), 2u);
  EXPECT_EQ(Quests(w).quests.size(), 2u);
}

TEST(QuestScreen, ACompleteQuestShowsCollectAndPaysOnceHoweverOftenItIsTapped) {
  FlowWorld w(QuestContent());
  OnTheMap(w);
  HoldDaily(w, -kSecond, 2);  // complete, and past its deadline
  QuestDialog* screen = OpenQuests(w);
  ASSERT_NE(screen, nullptr);
  ASSERT_EQ(screen->ShownQuests().size(), 1u);
  QuestItem* item = screen->ShownQuests()[0];
  EXPECT_EQ(Text(item->ButtonLabel), "COLLECT");
  EXPECT_EQ(Text(item->ScheduleLabel), "00:00");
  // The item shortens the reward to whole thousands, 1500 becoming 1K, while the notification
  // below spells it out as 1.500.
  EXPECT_EQ(Text(item->RewardLable), "x1K");
  const long long coins = w.Coins();
  // No frame runs between the two clicks, so the first must switch the button off by itself.
  // Otherwise the balance would rise by 3000.
  item->Button->Click();
  item->Button->Click();
  EXPECT_EQ(w.Coins(), coins + 1500);
  EXPECT_FALSE(item->Button->IsPressable());
  // Long enough for the new item to take the old one's place. From here on the old item is only
  // compared by address, never read.
  w.Seconds(0.3);
  EXPECT_EQ(w.Coins(), coins + 1500);
  ASSERT_EQ(screen->ShownQuests().size(), 1u) << "a new daily quest in its place";
  QuestItem* replacement = screen->ShownQuests()[0];
  EXPECT_NE(replacement, item);
  EXPECT_EQ(Text(replacement->DescriptionLabel), "Win 2 games");
  EXPECT_LT(replacement->SiblingIndex(), screen->line->SiblingIndex()) << "above the line";
  ASSERT_NE(w.Manager().GetNotification(), nullptr);
  EXPECT_NE(w.Manager().GetNotification()->content.find("1.500"), std::string::npos)
      << w.Manager().GetNotification()->content;
}

TEST(QuestScreen, AQuestWhoseTimeRunsOutIsRemovedAndReplacedWhereAllowed) {
  FlowWorld w(QuestContent());
  OnTheMap(w);
  // 3.5 seconds leaves time for the dialog to open and for one countdown reading before the quest
  // expires.
  HoldDaily(w, 3 * kSecond + kSecond / 2);
  QuestDialog* screen = OpenQuests(w);
  ASSERT_NE(screen, nullptr);
  QuestItem* item = screen->ShownQuests().at(0);
  const std::string start = Text(item->ScheduleLabel);
  w.Seconds(1.05);
  EXPECT_NE(Text(item->ScheduleLabel), start) << "the countdown runs every second";
  // Steps a frame at a time to catch the moment the label changes. The limit of 300 frames makes a
  // stuck countdown fail at the next check instead of hanging.
  for (int frame = 0; frame < 5 * 60 && Text(item->ScheduleLabel) != "Time Up"; ++frame) w.Step();
  ASSERT_EQ(Text(item->ScheduleLabel), "Time Up");
  EXPECT_TRUE(Quests(w).quests.empty()) << "removed when its time is up";
  // The quest has already left the data, but its item stays for the animation: still there after
  // 1.6 seconds, replaced by 1.8.
  w.Seconds(1.6);
  EXPECT_FALSE(item->IsDestroyed()) << "it shakes, waits, then shrinks";
  w.Seconds(0.2);
  ASSERT_EQ(screen->ShownQuests().size(), 1u);
  EXPECT_NE(screen->ShownQuests()[0], item);
  EXPECT_EQ(Quests(w).quests.size(), 1u);
}

TEST(QuestScreen, BetweenLevelsContinueMovesOnAndFromTheMapClosingStaysThere) {
  FlowWorld w(QuestContent());
  OnTheMap(w);
  ASSERT_NE(OpenQuests(w), nullptr);
  // Kept to prove that the very same scene object stays, not a reloaded map.
  BaseScene* map = w.Manager().GetBaseScene();
  ASSERT_TRUE(w.Press("continue"));
  w.Settle();
  EXPECT_EQ(w.Manager().GetBaseScene(), map) << "opened from the map, the map stays";
  EXPECT_EQ(w.Shown<QuestDialog>(), nullptr);

  // Level 15 follows the fourteen already won. Pressing next after it shows the quest screen while
  // the play scene is still loaded, and only continue goes HOME, with the dialog for level 15 + 1
  // = 16 open.
  ASSERT_TRUE(w.PlayLevel(1, 15));
  w.Win(0);
  ASSERT_TRUE(w.Press("next"));
  w.Settle();
  ASSERT_NE(w.Shown<QuestDialog>(), nullptr) << "the quest screen between levels";
  EXPECT_EQ(w.Scene(), SceneName::DADIDIRUD);
  ASSERT_TRUE(w.Press("continue"));
  w.Settle();
  EXPECT_EQ(w.Scene(), SceneName::HOME);
  auto* detail = w.Shown<LevelDetailDialog>();
  ASSERT_NE(detail, nullptr);
  EXPECT_EQ(detail->levelDetail->scheduleData.level, 16);
}

}  // namespace
