/*
 * Keeps the won levels in two nested lists, worlds and the levels inside them, and answers queries
 * by scanning from the front. A result enters through MapData::PutLevelMapData, which finds or
 * creates the world and leaves the star merging to WorldData::PutData. The lists stay in order of
 * first storing, so the highest-level queries compare numbers instead of taking the last entry.
 * Saving is left to the caller.
 */
#include "data/map_data.h"

#include <algorithm>
#include <spdlog/spdlog.h>

#include "data/dadidirud_data.h"

namespace summit {

const char* RecordDataTypeName(RecordDataType type) {
  switch (type) {
    case RecordDataType::FirstRecord: return "FirstRecord";
    case RecordDataType::NewRecord: return "NewRecord";
    case RecordDataType::Normal: return "Normal";
  }
  return "Normal";
}

// Keeps the best amount: with 300 stored, another 300 changes nothing and 400 replaces it. A first
// amount above 0 also gives NewRecord, not FirstRecord.
RecordDataType LevelMapData::PutWonCoins(int coins) {
  if (WonCoins >= coins) return RecordDataType::Normal;
  WonCoins = coins;
  return RecordDataType::NewRecord;
}

LevelMapData* WorldData::GetLevel(int level) {
  // as_const picks the const overload; without it this function would call itself without end.
  // Casting const away is allowed because this object is itself non-const.
  return const_cast<LevelMapData*>(std::as_const(*this).GetLevel(level));
}

const LevelMapData* WorldData::GetLevel(int level) const {
  for (const auto& data : levels) {
    if (data.ScheduleData.level == level) return &data;
  }
  return nullptr;
}

// A known level only gains stars: StarComplete stored and a result with StarTime alone end as both
// and give NewRecord, while a star already held gives Normal. The stored coins and key stay as
// they were.
RecordDataType WorldData::PutData(int level, LevelMapData levelData) {
  RecordDataType outcome = RecordDataType::Normal;
  if (LevelMapData* stored = GetLevel(level)) {
    auto merge = [&](bool LevelMapData::*star) {
      if (levelData.*star && !(stored->*star)) {
        stored->*star = true;
        outcome = RecordDataType::NewRecord;
      }
    };
    merge(&LevelMapData::StarComplete);
    merge(&LevelMapData::StarSteaks);
    merge(&LevelMapData::StarTime);
  } else {
    // Lookups go by the key inside the entry, so level must equal levelData.ScheduleData.level or
    // the entry will not be found under it.
    levels.push_back(std::move(levelData));
    outcome = RecordDataType::FirstRecord;
  }
  spdlog::error("PUT LEVEL DATA: {}", RecordDataTypeName(outcome));
  return outcome;
}

int WorldData::GetTotalStar() const {
  int total = 0;
  for (const auto& data : levels) total += data.Star();
  return total;
}

const LevelMapData* WorldData::GetMaxLevel() const {
  const LevelMapData* best = nullptr;
  for (const auto& data : levels) {
    if (!best || data.ScheduleData.level > best->ScheduleData.level) best = &data;
  }
  return best;
}

int WorldData::GetMaxLevelIndex() const {
  const LevelMapData* best = GetMaxLevel();
  return best ? best->ScheduleData.level : -1;
}

MapData* MapData::Instance() {
  auto* data = DadidirudData::Instance();
  return data ? &data->GetDadidirudLocalData().MapData : nullptr;
}

int MapData::GetTotalStar() const {
  int total = 0;
  for (const auto& world : worlds) total += world.GetTotalStar();
  return total;
}

WorldData* MapData::GetWorldData(int id) { return const_cast<WorldData*>(std::as_const(*this).GetWorldData(id)); }

const WorldData* MapData::GetWorldData(int id) const {
  for (const auto& world : worlds) {
    if (world.world == id) return &world;
  }
  return nullptr;
}

void MapData::PutLevelMapData(LevelMapData level) {
  // Both numbers are read first because level is moved from below.
  const int worldId = level.ScheduleData.world;
  const int levelId = level.ScheduleData.level;
  if (WorldData* world = GetWorldData(worldId)) {
    world->PutData(levelId, std::move(level));
    return;
  }
  WorldData world(worldId);
  world.PutData(levelId, std::move(level));
  worlds.push_back(std::move(world));
}

LevelMapData* MapData::GetLevelPlayerData(const ScheduleData& key) {
  return const_cast<LevelMapData*>(std::as_const(*this).GetLevelPlayerData(key));
}

const LevelMapData* MapData::GetLevelPlayerData(const ScheduleData& key) const {
  const WorldData* world = GetWorldData(key.world);
  return world ? world->GetLevel(key.level) : nullptr;
}

const LevelMapData* MapData::GetMaxLevelByWorld(const ScheduleData& key) const {
  const WorldData* world = GetWorldData(key.world);
  return world ? world->GetMaxLevel() : nullptr;
}

int MapData::GetMaxLevelByWorld(int world) const {
  const WorldData* data = GetWorldData(world);
  return data ? data->GetMaxLevelIndex() : -1;
}

// Compares level numbers alone, so level 20 in world 1 beats level 5 in world 2. Equal numbers
// keep the world stored first, and worlds without levels are passed over.
const LevelMapData* MapData::GetMaxLevel() const {
  const LevelMapData* best = nullptr;
  for (const auto& world : worlds) {
    const LevelMapData* candidate = world.GetMaxLevel();
    if (candidate && (!best || candidate->ScheduleData.level > best->ScheduleData.level)) best = candidate;
  }
  return best;
}

int MapData::GetCurrentWorld() const {
  if (worlds.empty()) return -1;
  int highest = worlds.front().world;
  for (const auto& world : worlds) highest = std::max(highest, world.world);
  return highest;
}

int MapData::GetCurrentLevel() const {
  if (worlds.empty()) return -1;
  // Starting at 1 sets the floor: a lone level 0, or a world without levels (-1), still yields 1.
  int highest = 1;
  for (const auto& world : worlds) highest = std::max(highest, world.GetMaxLevelIndex());
  return highest;
}

bool MapData::IsLuckyGame(int level) const {
  return std::find(LuckGames.begin(), LuckGames.end(), level) != LuckGames.end();
}

bool MapData::AddLuckyGame(int level) {
  if (IsLuckyGame(level)) return false;
  LuckGames.push_back(level);
  return true;
}

namespace {
// False while no level is stored. The comparison is strict, so a threshold of 13 is passed from
// level 14 on.
bool MaxLevelAbove(const MapData& map, int threshold) {
  const LevelMapData* best = map.GetMaxLevel();
  return best && best->ScheduleData.level > threshold;
}
}  // namespace

bool MapData::IsShowQuest() const { return MaxLevelAbove(*this, 13); }
bool MapData::IsShowBoosterRocket() const { return MaxLevelAbove(*this, 6); }
bool MapData::IsShowCommomBooster() const { return MaxLevelAbove(*this, 0); }

}  // namespace summit
