#pragma once

#include <functional>
#include <optional>

#include "config/level_info_data.h"
#include "data/schedule_data.h"
#include "shell/mono_singleton.h"

namespace summit {

enum class GameType : int { None = 0, Next = 1, Replay = 2 };

// Holds the level being played (or about to be) and enters it.
class JoinGameHelper : public MonoSingleton<JoinGameHelper> {
 public:
  static constexpr bool kRunLong = true;
  JoinGameHelper() : MonoSingleton("JoinGameHelper") {}

  GameType gameType = GameType::None;
  ScheduleData scheduleData = ScheduleData::Empty();
  std::optional<LevelInfoData> levelPlayerData;
  ScheduleData prevSchedule = ScheduleData::Empty();
  int nextLevel = 0;
  bool IsJoinIsLand = false;

  const ScheduleData& GetSchedule() const { return scheduleData; }
  void SetSchedule(const ScheduleData& schedule);
  int PrevLevel() const { return prevSchedule.level; }
  // The first lesson: world 1, chapter 0, level 0.
  bool IsFirstPlay() const;
  // One of the three lessons, not yet won.
  bool IsTutorial() const;
  // Enters the level: loads the card table, which reads the level file of `schedule`.
  void JoinGame(const ScheduleData& schedule, const LevelInfoData& levelInfo);
  // The way in without an entry fee (first start, after the first lesson, the driver): the
  // schedule is set, its world's economics are loaded and the level is joined with its record.
  // `done` learns whether the level had a record to join with.
  void JoinWithoutFee(const ScheduleData& schedule, std::function<void(bool joined)> done = {});
  // Whether a join without fee is still loading its world's economics.
  bool IsJoining() const { return joining_ > 0; }

  // Every level start counts once; the deal of a level depends on the run's seed and this count.
  uint64_t CountLevelStart() { return ++levelStarts_; }
  uint64_t LevelStarts() const { return levelStarts_; }

 private:
  uint64_t levelStarts_ = 0;
  int joining_ = 0;
};

}  // namespace summit
