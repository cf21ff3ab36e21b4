/*
 * Checks the dialog that closes a level: its stars, counts and buttons, what a win stores and
 * pays, and what is logged. A test starts a level with PlayLevel, ends it with Win or Lose, or
 * through GameDesk where the frames in between matter, then compares the dialog with the stored
 * result and the coin balance. PlayStreaksSystem is shared between the table and the dialog and
 * supplies the grade behind the stars, so its values have to be set before the level ends.
 */
#include <gtest/gtest.h>

#include "board/streaks.h"
#include "data/local_data_json.h"
#include "engine/log.h"
#include "flow/join_game_helper.h"
#include "flow/level_complete_dialog.h"
#include "flow_world.h"
#include "rewards/rate_dialog.h"

namespace {

using namespace summit;
using testing_board::Logged;
using testing_flow::FlowWorld;

constexpr long long kCompletion = 200;  // the worked economics' completion bonus

// Null when the level has no stored result, which is how the loss test sees that nothing was
// written.
const LevelMapData* Stored(FlowWorld& w, int world, int level) {
  return w.Data().GetDadidirudLocalData().MapData.GetLevelPlayerData(ScheduleData(world, 0, level));
}

TEST(ResultDialog, StarsFollowTheStreakGrade) {
  struct Case {
    int grade;
    bool time, streak;
  };
  // Completing the level earns the first star at grade 0 already. The time star starts at grade 1
  // and the streak star at 3, so the cases sit on both sides of each limit, with 5 beyond them.
  // Grade 2, for example, gives 1 + 1 + 0 = 2 stars.
  for (auto [grade, time, streak] : {Case{0, false, false}, Case{1, true, false}, Case{2, true, false},
                                     Case{3, true, true}, Case{5, true, true}}) {
    FlowWorld w;
    ASSERT_TRUE(w.PlayLevel(1, 4));
    w.Win(grade);
    auto* dialog = w.Shown<LevelCompleteDialog>();
    ASSERT_NE(dialog, nullptr) << grade;
    EXPECT_TRUE(dialog->levelPlayerData.StarComplete);
    EXPECT_EQ(dialog->levelPlayerData.StarTime, time) << grade;
    EXPECT_EQ(dialog->levelPlayerData.StarSteaks, streak) << grade;
    const LevelMapData* stored = Stored(w, 1, 4);
    ASSERT_NE(stored, nullptr);
    EXPECT_EQ(stored->Star(), 1 + int(time) + int(streak)) << grade;
    // The panel's stars stand in the order completion, time, streak.
    for (size_t i = 0; i < 3; ++i) {
      const bool earned = i == 0 || (i == 1 && time) || (i == 2 && streak);
      EXPECT_EQ(dialog->stars->LevelStars[i]->panelStar->ActiveSelf(), earned) << grade << " star " << i;
    }
  }
}

TEST(ResultDialog, StarsLandOneByOneThenTheCountsThenTheButtons) {
  FlowWorld w;
  ASSERT_TRUE(w.PlayLevel(1, 4));
  // The grade is set by hand and the level ended through the desk, because after Win the stars are
  // already filled and their landing could not be watched.
  PlayStreaksSystem::Instance()->StreaksGrade = 3;
  GameDesk::Instance()->LevelCompleted();
  LevelCompleteDialog* dialog = nullptr;
  // Single frames catch the dialog as it opens, before the first star. The cap is 600 frames, ten
  // seconds.
  for (int i = 0; i < 60 * 10 && !(dialog = w.Shown<LevelCompleteDialog>()); ++i) w.Step();
  ASSERT_NE(dialog, nullptr);
  auto filled = [&] {
    int n = 0;
    for (IStarUI* star : dialog->stars->LevelStars) n += star->panelStar->ActiveSelf();
    return n;
  };
  EXPECT_EQ(filled(), 0);
  // The checks fall at 0.55, 1.05 and 1.55 s, and each must find exactly one star more. The extra
  // 0.05 s keeps them off the half-second marks, where rounding could decide.
  w.Seconds(0.55);
  EXPECT_EQ(filled(), 1);
  w.Seconds(0.5);
  EXPECT_EQ(filled(), 2);
  w.Seconds(0.5);
  EXPECT_EQ(filled(), 3);
  EXPECT_EQ(dialog->btNext->LocalScale().x, 0) << "the buttons wait for the counts";
  w.Seconds(0.2);  // the last star has landed: the combo bonus counts for 1 s, then the total
  w.Seconds(2.3);
  EXPECT_EQ(dialog->txtComboBonus->label->text, std::to_string(dialog->ComboBonus()));
  EXPECT_EQ(dialog->txtLevelTotal->label->text, std::to_string(dialog->ComboBonus() + kCompletion));
  EXPECT_FLOAT_EQ(dialog->btNext->LocalScale().x, 1);
  EXPECT_FLOAT_EQ(dialog->btReplay->LocalScale().x, 1);
}

TEST(ResultDialog, AWinIsStoredOnceAndLaterWinsOnlyAddStars) {
  FlowWorld w;
  ASSERT_TRUE(w.PlayLevel(1, 3));
  const long long before = w.Coins();
  w.Win(1);
  auto* dialog = w.Shown<LevelCompleteDialog>();
  ASSERT_NE(dialog, nullptr);
  const long long streaks = dialog->ComboBonus();
  EXPECT_EQ(dialog->Total(), streaks + kCompletion);
  // These coins reach the balance but not the dialog's total, so the balance grows by streaks +
  // pile + 200 while the dialog shows streaks + 200.
  const long long pile = PlayStreaksSystem::Instance()->CompletionCoins;  // the desk pays the cards left
  EXPECT_EQ(w.Coins(), before + streaks + pile + kCompletion) << "the completion bonus shown as won is paid";
  const LevelMapData* first = Stored(w, 1, 3);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->WonCoins, streaks + kCompletion);
  // Grade 1 earns the time star only, which leaves the streak star for the next win to add.
  EXPECT_TRUE(first->StarTime);
  EXPECT_FALSE(first->StarSteaks);
  // The stored text holds the result too, and only once.
  const auto text = ReadLocalData(w.StoredText(), 0);
  ASSERT_TRUE(text.data);
  ASSERT_EQ(text.data->MapData.worlds.size(), 1u);
  EXPECT_EQ(text.data->MapData.worlds[0].levels.size(), 1u);

  // Copied as a number, so that the last check does not read through first after later wins have
  // changed the stored data.
  const int firstWon = first->WonCoins;
  ASSERT_TRUE(w.PlayLevel(1, 3));
  const long long again = w.Coins();
  // Grade 3 adds the missing streak star; the win at grade 0 after it must take neither star away.
  w.Win(3);
  EXPECT_EQ(w.Coins(), again + w.Shown<LevelCompleteDialog>()->ComboBonus() + PlayStreaksSystem::Instance()->CompletionCoins +
                          kCompletion)
      << "every win pays its completion bonus";
  ASSERT_TRUE(w.PlayLevel(1, 3));
  w.Win(0);
  const LevelMapData* merged = Stored(w, 1, 3);
  ASSERT_NE(merged, nullptr);
  EXPECT_TRUE(merged->StarTime && merged->StarSteaks) << "a later win with fewer stars takes none away";
  EXPECT_EQ(merged->WonCoins, firstWon) << "the first result keeps its coins";
  // Three wins of the same level still make one entry.
  EXPECT_EQ(w.Data().GetDadidirudLocalData().MapData.worlds[0].levels.size(), 1u);
}

TEST(ResultDialog, TheLeaderboardHearsOnlyOfAFirstWin) {
  FlowWorld w;
  // Both wins happen in the same world, so the second one meets the result stored by the first.
  for (bool first : {true, false}) {
    ASSERT_TRUE(w.PlayLevel(1, 6));
    // Cleared after the level has started, so that only lines logged from the win onwards are
    // searched.
    engine::ClearLoggedLines();
    w.Win(0);
    const auto lines = engine::TakeLoggedLines();
    auto has = [&](const std::string& text) {
      return std::any_of(lines.begin(), lines.end(), [&](const std::string& l) { return l.find(text) != std::string::npos; });
    };
    EXPECT_EQ(has("LEADERBOARD SCORE: 6"), first);
    // The analytics event goes out for both wins, with the level padded to three digits: 6 becomes
    // 006.
    EXPECT_TRUE(has("ANALYTICS EVENT: LEVEL_WIN_006"));
    EXPECT_EQ(w.Shown<LevelCompleteDialog>()->WasFirstWin(), first);
  }
}

TEST(ResultDialog, TheRateDialogOpensOnlyAfterTheFirstWinOfATenthLevel) {
  struct Case {
    int world, level;
    bool wonBefore, rated, opens;
  };
  // First wins of 10, 20 and 30 open the dialog. A level won before, a level that is not a tenth
  // one and a player who has already rated each keep it shut.
  for (auto c : {Case{1, 10, false, false, true}, Case{1, 10, true, false, false}, Case{1, 9, false, false, false},
                 Case{1, 20, false, false, true}, Case{2, 30, false, false, true}, Case{1, 10, false, true, false}}) {
    FlowWorld w;
    // Recorded before the level is played, so the win below counts as a repeat.
    if (c.wonBefore) w.Won(c.world, c.level);
    w.Data().GetUser().isRate = c.rated;
    ASSERT_TRUE(w.PlayLevel(c.world, c.level));
    w.Win(0);
    EXPECT_EQ(w.Shown<RateDialog>() != nullptr, c.opens) << c.level << " won before " << c.wonBefore << " rated " << c.rated;
  }
}

TEST(ResultDialog, ALossOffersNoNextStoresNothingAndCountsTheStreakCoins) {
  FlowWorld w;
  ASSERT_TRUE(w.PlayLevel(1, 5));
  // Set once the level is running, so these are the coins the dialog finds when the level is lost.
  PlayStreaksSystem::Instance()->StreaksCoins = 70;
  const long long before = w.Coins();
  engine::ClearLoggedLines();
  w.Lose();
  auto* dialog = w.Shown<LevelCompleteDialog>();
  ASSERT_NE(dialog, nullptr);
  EXPECT_FALSE(dialog->IsWin());
  EXPECT_FALSE(dialog->btNext->ActiveSelf());
  EXPECT_FALSE(w.Press("next"));
  // The streak coins are shown as the bonus and, with a level bonus of 0, as the total: 70 + 0 =
  // 70. They are display only, as the unchanged balance below proves.
  EXPECT_EQ(dialog->txtComboBonus->label->text, "70");
  EXPECT_EQ(dialog->txtLevelBonus->label->text, "0");
  EXPECT_EQ(dialog->txtLevelTotal->label->text, "70");
  EXPECT_FALSE(dialog->stars->panel->ActiveSelf());
  EXPECT_EQ(dialog->LossHint(), LevelCompleteDialog::kOutOfMoves);
  EXPECT_EQ(Stored(w, 1, 5), nullptr);
  EXPECT_EQ(w.Coins(), before) << "a loss pays nothing";
  EXPECT_TRUE(Logged("ANALYTICS EVENT: LEVEL_FAIL_005"));
  EXPECT_TRUE(w.Press("replay"));
}

TEST(ResultDialog, OnlyTheFirstButtonPressCounts) {
  FlowWorld w;
  ASSERT_TRUE(w.PlayLevel(1, 5));
  w.Win(0);
  auto* dialog = w.Shown<LevelCompleteDialog>();
  ASSERT_NE(dialog, nullptr);
  ASSERT_TRUE(w.Press("next"));
  // The handlers are called directly, past the buttons, so the dialog itself has to ignore them.
  // The first press stands: the schedule ends on level 6, not back on level 5.
  dialog->ClickNext();  // a second tap while the dialog shrinks
  dialog->ClickReplay();
  EXPECT_EQ(JoinGameHelper::Instance()->nextLevel, 6);
  w.Settle();
  EXPECT_EQ(w.Scene(), SceneName::HOME);
  EXPECT_EQ(JoinGameHelper::Instance()->GetSchedule(), ScheduleData(1, 0, 6));
}

}  // namespace
