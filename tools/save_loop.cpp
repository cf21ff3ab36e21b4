// Saves the record in a loop, for the crash test: each step makes one change through the wallet,
// the inventory or the map progress and saves it, then prints the record's state and flushes, so
// that a line on standard output means that its save had returned.
//
//   save_loop PREFS_DB [STEPS]     (STEPS 0, the default, means until killed)

#include <cstdio>
#include <cstdlib>
#include <string>

#include "data/dadidirud_data.h"
#include "engine/log.h"
#include "engine/prefs_store.h"
#include "engine/world.h"

namespace {

using summit::DadidirudData;

constexpr int kMaxLevels = 200;

void PrintState(DadidirudData& data, const char* tag) {
  auto& record = data.GetDadidirudLocalData();
  int levels = 0;
  for (const auto& world : record.MapData.worlds) levels += static_cast<int>(world.levels.size());
  std::printf("%s coin=%lld diamond=%lld wild=%lld levels=%d\n", tag, record.UserData.coin, record.UserData.diamond,
              record.PackData.GetValueBooster(summit::BoosterType::Wild), levels);
  std::fflush(stdout);
}

void Step(DadidirudData& data, long step) {
  auto& map = data.GetDadidirudLocalData().MapData;
  int levels = 0;
  for (const auto& world : map.worlds) levels += static_cast<int>(world.levels.size());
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

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) {
    std::fprintf(stderr, "usage: save_loop PREFS_DB [STEPS]\n");
    return 2;
  }
  const long steps = argc > 2 ? std::atol(argv[2]) : 0;
  engine::InstallLogging(true);
  engine::PrefsStore prefs;
  if (!prefs.Open(argv[1])) return 1;
  engine::World world;
  world.SetPrefs(&prefs);
  auto* data = world.PersistentRoot().AddNew<DadidirudData>();
  data->LoadRecord();
  PrintState(*data, "ready");
  for (long step = 0; steps == 0 || step < steps; ++step) {
    Step(*data, step);
    PrintState(*data, "saved");
  }
  return 0;
}
