#pragma once

// The save loop of the crash test: each step makes one change through the wallet, the inventory
// or the map progress, which saves the whole record, then prints the record's state and flushes,
// so that a printed line means that its save had returned.

#include <cstdio>
#include <filesystem>
#include <memory>

#include "data/dadidirud_data.h"
#include "engine/prefs_store.h"
#include "engine/world.h"

namespace tools {

struct SaveLoopState {
  long long coin = 0, diamond = 0, wild = 0;
  int levels = 0;
};

inline SaveLoopState StateOf(summit::DadidirudLocalData& record) {
  SaveLoopState state{record.UserData.coin, record.UserData.diamond,
                      record.PackData.GetValueBooster(summit::BoosterType::Wild), 0};
  for (const auto& world : record.MapData.worlds) state.levels += static_cast<int>(world.levels.size());
  return state;
}

inline void PrintState(FILE* out, const char* tag, const SaveLoopState& s) {
  std::fprintf(out, "%s coin=%lld diamond=%lld wild=%lld levels=%d\n", tag, s.coin, s.diamond, s.wild, s.levels);
  std::fflush(out);
}

inline void SaveLoopStep(summit::DadidirudData& data, long step) {
  constexpr int kMaxLevels = 200;  // then the record stops growing
  const int levels = StateOf(data.GetDadidirudLocalData()).levels;
  switch (step % 3) {
    case 0:
      data.AddMoney(1);
      break;
    case 1:
      data.PutBoosterCommodity(summit::BoosterType::Wild, summit::CommoditySource::Buy, 1);
      break;
    default:
      if (levels < kMaxLevels) {
        summit::LevelMapData level;
        level.StarComplete = true;
        level.StarSteaks = step % 2 == 0;
        level.WonCoins = 100 + levels;
        level.ScheduleData = summit::ScheduleData(levels / 20 + 1, 0, levels + 1);
        data.PutPlayLevelData(level);
      } else {
        data.AddDiamond(1);
      }
  }
}

// Loads the record of `db` (prints "ready"), then saves `steps` times (0: until killed).
inline int RunSaveLoop(const std::filesystem::path& db, long steps, FILE* out) {
  engine::PrefsStore prefs;
  if (!prefs.Open(db)) return 1;
  engine::World world;
  world.SetPrefs(&prefs);
  auto* data = world.PersistentRoot().AddNew<summit::DadidirudData>();
  data->LoadRecord();
  PrintState(out, "ready", StateOf(data->GetDadidirudLocalData()));
  for (long step = 0; steps == 0 || step < steps; ++step) {
    SaveLoopStep(*data, step);
    PrintState(out, "saved", StateOf(data->GetDadidirudLocalData()));
  }
  return 0;
}

}  // namespace tools
