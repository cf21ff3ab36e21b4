/*
 * Checks the figures and the day-by-day table worked out from a list of play results. One small
 * helper builds the results in memory and the tests pass them straight on, so no store or game
 * world is needed. Position in the list stands for the order of play.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/play_stats.h"
#include "engine/wall_clock.h"

namespace {

using summit::PlayResult;

PlayResult Play(bool won, int run = 0, int64_t at = 0) {
  PlayResult r;
  r.won = won;
  r.longestRun = run;
  r.at = at;
  return r;
}

TEST(PlayFigures, StreaksRatesAndRunsFollowTheOrderOfPlay) {
  struct Case {
    std::string plays;  // W won, L lost, in order
    int winStreak, bestWinStreak;
    double winRate;
  };
  // WWLW wins 3 of 4, so the rate is 0.75; the loss ends a streak of 2, the best, and the last W
  // starts one of 1. No plays at all must give a rate of 0, not a division by zero.
  for (const Case& c : {Case{"", 0, 0, 0}, Case{"L", 0, 0, 0}, Case{"WWLW", 1, 2, 0.75}, Case{"LWWW", 3, 3, 0.75},
                        Case{"WWWLL", 0, 3, 0.6}}) {
    std::vector<PlayResult> results;
    for (char p : c.plays) results.push_back(Play(p == 'W'));
    const summit::PlayFigures f = summit::SumResults(results);
    EXPECT_EQ(f.played, static_cast<int>(c.plays.size())) << c.plays;
    EXPECT_EQ(f.won + f.lost, f.played) << c.plays;
    EXPECT_EQ(f.winStreak, c.winStreak) << c.plays;
    EXPECT_EQ(f.bestWinStreak, c.bestWinStreak) << c.plays;
    EXPECT_DOUBLE_EQ(f.winRate, c.winRate) << c.plays;
  }
  EXPECT_EQ(summit::SumResults({Play(true, 4), Play(false, 9), Play(true, 2)}).longestRun, 9) << "a lost play's run counts too";
}

TEST(PlayFigures, TheLastDaysCountWinsAndLossesByCalendarDay) {
  const int64_t day = engine::kTicksPerDay;
  const int64_t now = engine::ToTicks(*engine::ParseDateTime("2024-03-05 10:00:00"));
  const int64_t midnight = engine::ToTicks(*engine::ParseDateTime("2024-03-05 00:00:00"));
  // midnight - 1 is one tick earlier and so falls in slot 28. Ten in the morning 29 days back lies
  // in slot 0, the oldest of the 30.
  const std::vector<PlayResult> results{Play(true, 0, midnight), Play(false, 0, midnight - 1),  // 23:59:59 the day before
                                        Play(true, 0, now - 29 * day), Play(true, 0, now - 30 * day),  // the oldest counted, then too old
                                        Play(false, 0, now + day)};                                      // a clock put back
  const auto days = summit::ResultsByDay(results, now, 30);
  ASSERT_EQ(days.size(), 30u);
  EXPECT_EQ(days[29].day, midnight);
  EXPECT_EQ(days[29].won, 1);
  EXPECT_EQ(days[29].lost, 0);
  EXPECT_EQ(days[28].lost, 1);
  EXPECT_EQ(days[0].won, 1);
  int counted = 0;
  for (const auto& d : days) counted += d.won + d.lost;
  EXPECT_EQ(counted, 3);
}

}  // namespace
