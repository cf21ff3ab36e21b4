#pragma once

// The player's progress over the map: the won levels, grouped by world, inside the save record.

#include <vector>

#include "core/schedule_data.h"

namespace summit {

// The outcome of storing a level result.
enum class RecordDataType : int { FirstRecord = 0, NewRecord = 1, Normal = 2 };
const char* RecordDataTypeName(RecordDataType type);

// One won level. Stars are only ever added by a later result, never taken away.
struct LevelMapData {
  bool StarComplete = false;
  bool StarTime = false;
  bool StarSteaks = false;
  int WonCoins = 0;
  summit::ScheduleData ScheduleData;

  LevelMapData() = default;
  explicit LevelMapData(int /*level*/) {}  // the level number is not kept, as in the stored form
  int Star() const { return int(StarComplete) + int(StarTime) + int(StarSteaks); }
  RecordDataType PutWonCoins(int coins);
};

struct WorldData {
  std::vector<LevelMapData> levels;  // in order of first storing
  int world = 1;

  WorldData() = default;
  explicit WorldData(int id) : world(id) {}
  LevelMapData* GetLevel(int level);
  const LevelMapData* GetLevel(int level) const;
  // Stores a new level as it is; merges the stars of a known one.
  RecordDataType PutData(int level, LevelMapData levelData);
  int GetTotalStar() const;
  const LevelMapData* GetMaxLevel() const;  // the first of equal highest levels; none when empty
  int GetMaxLevelIndex() const;             // -1 when empty
};

// Pointers returned by the lookups stay valid until the next result is stored.
struct MapData {
  std::vector<WorldData> worlds;  // in order of first storing
  std::vector<int> LuckGames;     // levels whose lucky card game has been played

  static MapData* Instance();  // the loaded save record's
  int GetTotalStar() const;
  WorldData* GetWorldData(int id);
  const WorldData* GetWorldData(int id) const;
  void PutLevelMapData(LevelMapData level);
  LevelMapData* GetLevelPlayerData(const ScheduleData& key);
  const LevelMapData* GetLevelPlayerData(const ScheduleData& key) const;
  bool HasLevelData(const ScheduleData& key) const { return GetLevelPlayerData(key) != nullptr; }
  const LevelMapData* GetMaxLevelByWorld(const ScheduleData& key) const;
  int GetMaxLevelByWorld(int world) const;
  const LevelMapData* GetMaxLevel() const;
  int GetCurrentWorld() const;  // the highest stored world number; -1 when none
  int GetCurrentLevel() const;  // the highest stored level, at least 1; -1 when none
  bool IsLuckyGame(int level) const;
  bool AddLuckyGame(int level);  // false when already marked; the caller saves
  // Feature unlocks by the highest won level.
  bool IsShowQuest() const;           // above 13
  bool IsShowBoosterRocket() const;   // above 6
  bool IsShowCommomBooster() const;   // above 0
};

}  // namespace summit
