/*
 * Loads the economics records of one world and looks them up by level number. LoadLevelByWorld
 * empties the records at once, then starts a routine that reads the folder after one frame and
 * calls back after another, so lookups find nothing until the read. Clearing also invalidates
 * pointers that GetLevelInfoData handed out earlier.
 */
#include "config/map_manager.h"

#include <charconv>
#include <spdlog/spdlog.h>

#include "engine/world.h"

namespace summit {

namespace {
std::optional<int> LevelNumber(const std::string& name) {
  int value = 0;
  const char* end = name.data() + name.size();
  auto [ptr, ec] = std::from_chars(name.data(), end, value);
  // The whole name must be digits: "12" gives 12, while "12a", "-3" and an empty name give none.
  if (name.empty() || ec != std::errc() || ptr != end || name.front() == '-') return std::nullopt;
  return value;
}
}  // namespace

void MapManager::LoadLevelByWorld(int world, std::function<void()> callback) {
  levelInfos.clear();
  GetWorld()->StartRoutine(this, LoadingSteps(world, std::move(callback)));
}

engine::Routine MapManager::LoadingSteps(int world, std::function<void()> callback) {
  co_await engine::NextFrame();
  ReadWorld(world);
  co_await engine::NextFrame();
  // Runs even when the folder was empty or files failed, so a callback must still expect a null
  // record.
  if (callback) callback();
}

void MapManager::ReadWorld(int world) {
  const std::string folder = WorldFolder(world);
  const auto texts = GetWorld()->GetResources().LoadAllTexts(folder);
  if (texts.empty()) {
    spdlog::error("LOAD LEVEL FAIL: {}", folder);  // fixed text: tests read it
    return;
  }
  for (const auto& file : texts) {
    const auto level = LevelNumber(file.name);
    if (!level) {
      spdlog::error("LEVEL INFO SKIPPED: {}/{} is not named by a level number", folder, file.name);
      continue;
    }
    // Fresh for each file, because a leftover message would make Parse skip its reads and refuse
    // the next record.
    std::string error;
    auto info = LevelInfoData::Parse(file.text, error);
    if (!info) {
      spdlog::error("LEVEL INFO FAIL: {}/{}: {}", folder, file.name, error);
      continue;
    }
    levelInfos.emplace(*level, std::move(*info));  // the first file of a level number wins
  }
  spdlog::error("TOTAL LEVEL: {}", levelInfos.size());  // fixed text: tests read it
}

const LevelInfoData* MapManager::GetLevelInfoData(const ScheduleData& key) const {
  auto it = levelInfos.find(key.level);
  return it == levelInfos.end() ? nullptr : &it->second;
}

}  // namespace summit
