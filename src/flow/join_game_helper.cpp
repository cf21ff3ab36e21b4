#include "flow/join_game_helper.h"

#include <spdlog/spdlog.h>

#include "board/board_data.h"
#include "config/map_manager.h"
#include "shell/game_manager.h"

namespace summit {

void JoinGameHelper::SetSchedule(const ScheduleData& schedule) {
  scheduleData = schedule;
  prevSchedule = schedule;
}

bool JoinGameHelper::IsFirstPlay() const { return scheduleData == ScheduleData(1, 0, 0); }

bool JoinGameHelper::IsTutorial() const {
  const auto& s = scheduleData;
  const bool lesson = s.world == 1 && s.chapter == 0 && s.level >= 0 && s.level <= 2;
  return lesson && !BoardData::HasLevelData(s);
}

void JoinGameHelper::JoinGame(const ScheduleData& schedule, const LevelInfoData& levelInfo) {
  SetSchedule(schedule);
  levelPlayerData = levelInfo;
  GameManager::Instance()->OnLoadScene(SceneName::DADIDIRUD);
}

void JoinGameHelper::JoinWithoutFee(const ScheduleData& schedule, std::function<void(bool)> done) {
  SetSchedule(schedule);
  ++joining_;
  MapManager::Instance()->LoadData([this, schedule, done = std::move(done)] {
    --joining_;
    const LevelInfoData* info = MapManager::Instance()->GetLevelInfoData(schedule);
    if (!info) {
      spdlog::error("KHONG LOAD DC LEVEL INFO DATA");
      if (done) done(false);
      return;
    }
    JoinGame(schedule, *info);
    if (done) done(true);
  });
}

}  // namespace summit
