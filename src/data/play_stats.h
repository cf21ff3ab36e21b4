#pragma once

// The player's statistics: one row per level played to a result, kept in the preference store's
// table `play_results` beside the save record, and the figures worked out from those rows.

#include <cstdint>
#include <map>
#include <optional>
#include <vector>

#include "core/schedule_data.h"
#include "shell/mono_singleton.h"

namespace summit {

// One level played to its result, with what it took.
struct PlayResult {
  int64_t at = 0;  // wall-clock ticks of the result
  int world = 0, level = 0;
  bool won = false;
  int stars = 0;
  int cardsDrawn = 0, undos = 0, boosters = 0;
  int longestRun = 0;  // cards collected in a row without a draw
  int64_t coinsEarned = 0, coinsSpent = 0;
};

// What the statistics show, for all islands or one.
struct PlayFigures {
  int played = 0, won = 0, lost = 0;
  double winRate = 0;  // won / played, 0 before the first result
  int winStreak = 0, bestWinStreak = 0;
  int longestRun = 0;
  int64_t cardsDrawn = 0, undos = 0, boosters = 0;
  int64_t coinsEarned = 0, coinsSpent = 0;
};

// The wins and losses of one calendar day.
struct DayResults {
  int64_t day = 0;  // ticks at midnight
  int won = 0, lost = 0;
};

// Results in the order they were played.
PlayFigures SumResults(const std::vector<PlayResult>& results);
// The `days` days up to and including the day of `now`, oldest first.
std::vector<DayResults> ResultsByDay(const std::vector<PlayResult>& results, int64_t now, int days);

class PlayStats : public MonoSingleton<PlayStats> {
 public:
  static constexpr bool kRunLong = true;
  static constexpr const char* kTable = "play_results";
  PlayStats() : MonoSingleton("PlayStats") {}

  // The level being played: counted from its start until its result.
  struct Tally {
    ScheduleData schedule;
    int cardsDrawn = 0, undos = 0, boosters = 0;
    int longestRun = 0;
    int64_t coinsEarned = 0, coinsSpent = 0;
  };
  // A level begins; its entry fee, paid just before, is counted as spent.
  void BeginLevel(const ScheduleData& schedule, int64_t entryCoins);
  // What the board and the wallet report while a level is played; nothing outside one.
  static void CountDraw();
  static void CountCollect(int run);  // `run`: the cards collected since the last draw, this one too
  static void CountUndo();
  static void CountBoosters(int64_t count);
  static void CountCoins(int64_t change);
  // The level's result: its row is stored (inside a change the caller holds, when there is
  // one) and the tally closes. False when no level was being counted.
  bool FinishLevel(bool won, int stars);
  const std::optional<Tally>& Current() const { return tally_; }

  const std::vector<PlayResult>& Results();
  PlayFigures Total() { return SumResults(Results()); }
  PlayFigures Island(int world);
  std::vector<int> Islands();  // the islands with a result, in order

 protected:
  void Init() override;

 private:
  static Tally* Counting();
  void Load();
  bool loaded_ = false;
  std::vector<PlayResult> results_;
  std::optional<Tally> tally_;
};

}  // namespace summit
