#pragma once

#include <functional>
#include <map>
#include <string>
#include <vector>

#include "config/level_info_data.h"
#include "core/schedule_data.h"
#include "engine/scheduler.h"
#include "shell/mono_singleton.h"

namespace summit {

// The economics records of the world loaded last, by level number.
class MapManager : public MonoSingleton<MapManager> {
 public:
  static constexpr bool kRunLong = true;
  MapManager() : MonoSingleton("MapManager") {}

  std::map<int, LevelInfoData> levelInfos;

  void LoadData(int world, std::function<void()> callback = {}) { LoadLevelByWorld(world, std::move(callback)); }
  // Forgets every record, then loads the world's over two frames; `callback` runs after.
  void LoadLevelByWorld(int world, std::function<void()> callback = {});
  // The record of `key.level`; the key's world and chapter are not looked at.
  const LevelInfoData* GetLevelInfoData(const ScheduleData& key) const;
  const LevelInfoData* GetNextLevelInfoData() const { return nullptr; }
  bool IsLevelLook(int /*world*/, int /*level*/) const { return false; }
  bool IsCompletWorld(int /*world*/) const { return false; }
  void SaveMap() {}
  void ClearMap() {}

  static std::string WorldFolder(int world) { return "Games/Maps/" + std::to_string(world); }

 private:
  engine::Routine LoadingSteps(int world, std::function<void()> callback);
  void ReadWorld(int world);
};

// The island views placed in the map scene.
class WorldManager : public MonoSingleton<WorldManager> {
 public:
  WorldManager() : MonoSingleton("WorldManager") {}
  std::vector<engine::Node*> isLands;
};

}  // namespace summit
