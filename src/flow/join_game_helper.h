#pragma once

#include <functional>
#include <optional>
#include <string>

#include "core/booster_type.h"
#include "config/level_info_data.h"
#include "data/pack_data.h"
#include "core/schedule_data.h"
#include "engine/scheduler.h"
#include "quests/level_flow.h"
#include "shell/mono_singleton.h"

namespace summit {

// How the player left the last level result.
enum class GameType : int { None = 0, Next = 1, Replay = 2 };

// What was paid to enter a level, so that it can be given back when the level cannot be loaded.
struct EntryFee {
  BoosterType ticket = BoosterType::None;          // FreePlay or ExpiredPlay when a ticket paid
  CommoditySource source = CommoditySource::None;  // where that ticket came from
  long long coins = 0;
  ScheduleData schedule = ScheduleData::Empty();
  bool Paid() const { return ticket != BoosterType::None || coins > 0; }
};

// Holds the level being played (or about to be) and moves the player between the world chooser,
// the island map and the card table.
class JoinGameHelper : public MonoSingleton<JoinGameHelper>, public LevelFlow {
 public:
  static constexpr bool kRunLong = true;
  static constexpr const char* kQuestDialog = "GUI/Dialogs/Quest/QuestDialog";
  JoinGameHelper() : MonoSingleton("JoinGameHelper") {}

  GameType gameType = GameType::None;
  ScheduleData scheduleData = ScheduleData::Empty();
  std::optional<LevelInfoData> levelPlayerData;
  ScheduleData prevSchedule = ScheduleData::Empty();
  int nextLevel = 0;
  bool IsJoinIsLand = false;
  // A banner the next map scene shows (the islands beyond the last shipped one).
  std::string pendingNotice;

  const ScheduleData& GetSchedule() const { return scheduleData; }
  void SetSchedule(const ScheduleData& schedule);
  int PrevLevel() const { return prevSchedule.level; }
  // The first lesson: world 1, chapter 0, level 0.
  bool IsFirstPlay() const;
  // One of the three lessons, not yet won.
  bool IsTutorial() const;

  // The world chooser, with the schedule set to (world, 0, level).
  void JoinIsLand(int world, int level);
  // An island's map: the schedule's world (and level) change, the island's economics are loaded
  // and the map opens. An island that does not ship is replaced by the last one that does.
  void JoinWorld(int world);
  void JoinWorld(int world, int level);
  // Enters the level: loads the card table, which reads the level file of `schedule`. `fee` is
  // what the player paid for it, given back if the level cannot be loaded.
  void JoinGame(const ScheduleData& schedule, const LevelInfoData& levelInfo, const EntryFee& fee = {});
  // The way in without an entry fee (first start, after the first lesson, the driver): the
  // schedule is set, its world's economics are loaded and the level is joined with its record.
  // `done` learns whether the level had a record to join with.
  void JoinWithoutFee(const ScheduleData& schedule, std::function<void(bool joined)> done = {});
  // Whether a join is still loading its world's economics.
  bool IsJoining() const { return joining_ > 0; }

  // The entry fee of a level, in this order: a free-play ticket, an expiring free play, the
  // level's ticket price in coins. None, with nothing taken, when the coins are short.
  std::optional<EntryFee> PayEntry(const LevelInfoData& levelInfo, const ScheduleData& schedule);
  // The card table could not load the level: the fee paid for it is given back and the player
  // is told and returns to the island map.
  void LevelLoadFailed();
  const EntryFee& PaidFee() const { return paidFee_; }

  // The three ways out of a level result, then on to the map (or the quest screen first).
  void NextLevel();
  void ReplayLevel();
  void CloseLevel();
  void PlayGame() override;
  void PlayQuest() override {}

  // Every level start counts once; the deal of a level depends on the run's seed and this count.
  uint64_t CountLevelStart() { return ++levelStarts_; }
  uint64_t LevelStarts() const { return levelStarts_; }

  static constexpr const char* kMoreIslandsTitle = "Congratulations";
  static constexpr const char* kMoreIslandsText = "You have climbed every island!\nMore islands are coming soon.";
  static constexpr const char* kComingSoonNotice = "More islands are coming soon!";

 private:
  void Awake() override;
  void LeaveResult();
  bool GiveBack(const EntryFee& fee);
  engine::Routine WaitingJoinWorld();
  uint64_t levelStarts_ = 0;
  int joining_ = 0;
  EntryFee paidFee_;
};

}  // namespace summit
