#include "board/board_data.h"

namespace summit::BoardData {

namespace {
// Stands for the map record until the save record carries one.
struct LevelResult {
  bool StarComplete = false;
  bool StarTime = false;
  bool StarSteaks = false;
  ScheduleData schedule;
};
}  // namespace

// A new player's record: nothing picked, no results, the first lesson ahead.
std::vector<BoosterType> UseBoosters(const std::vector<BoosterType>&) { return {}; }
bool ContainsBooster(BoosterType) { return false; }
bool IsShowCommomBooster() { return false; }
bool HasLevelData(const ScheduleData&) { return false; }
bool IsFirstPlay() { return true; }
void FinishFirstPlay() {}

std::any NewLevelMapData(bool starComplete, bool starTime, bool starSteaks, const ScheduleData& schedule) {
  return LevelResult{starComplete, starTime, starSteaks, schedule};
}

}  // namespace summit::BoardData
