#include "flow/islands.h"

#include <array>

#include "config/appear_node_config.h"
#include "config/level_config.h"
#include "data/dadidirud_data.h"
#include "engine/world.h"

namespace summit::Islands {

namespace {
// Islands beyond the last theme reuse the themes in turn.
struct Theme {
  const char* name;
  unsigned sky, land, path;
};
constexpr std::array<Theme, 10> kThemes = {{
    {"Bella Island", 0x7cc6e8, 0x4f9a4a, 0xf1e3b5},
    {"Skull Island", 0x5f7f8a, 0x4d483f, 0xeae3cf},
    {"Pyramid Island", 0xf3c27a, 0xdca255, 0xfbe7c4},
    {"Ice Island", 0xb9dcf2, 0xe9f3fb, 0x5f8fb5},
    {"Volcano Island", 0x5c2a3a, 0x52403a, 0xf0a347},
    {"Fung Fu Island", 0x9fd6d0, 0x4d8e4a, 0xf7d36b},
    {"Easter Island", 0x8fc8ec, 0x6b9046, 0xf4ead0},
    {"Candy Island", 0xf6c7e2, 0xf27bb3, 0xffffff},
    {"Tigridia Island", 0x8fd8c8, 0x2f6f2b, 0xffd54a},
    {"Tortoise Island", 0x8fd6e0, 0x62722d, 0xf2e2b0},
}};
constexpr int kMaxIslands = 100;

const Theme& ThemeOf(int world) {
  const int i = ((world - 1) % static_cast<int>(kThemes.size()) + static_cast<int>(kThemes.size())) %
                static_cast<int>(kThemes.size());
  return kThemes[static_cast<size_t>(i)];
}
}  // namespace

int FirstLevel(int world) { return kLevelsPerIsland * (world - 1) + 1; }
int LastLevel(int world) { return kLevelsPerIsland * world; }

void UnlockCardBacks() {
  auto* data = DadidirudData::TryInstance();
  if (!data) return;
  DadidirudLocalData& record = data->GetDadidirudLocalData();
  bool unlocked = false;
  for (const WorldData& island : record.MapData.worlds) {
    const int back = island.world + 1;
    if (island.GetLevel(LastLevel(island.world)) && AppearNodeConfig::Get().GetPokerModel(back)) {
      unlocked = record.Poker.PutPoker(back) || unlocked;
    }
  }
  if (unlocked) data->SaveDadidirud();
}
int WorldOfLevel(int level) { return level <= 0 ? 1 : (level - 1) / kLevelsPerIsland + 1; }

bool Ships(int world) {
  auto* w = engine::World::Current();
  if (!w || world < 1) return false;
  return w->GetResources().LoadText(GameConfigs::LevelPath(ScheduleData(world, 0, FirstLevel(world)))).has_value();
}

int ShippedCount() {
  int count = 0;
  while (count < kMaxIslands && Ships(count + 1)) ++count;
  return count;
}

std::string Name(int world) {
  const Theme& theme = ThemeOf(world);
  if (world <= static_cast<int>(kThemes.size())) return theme.name;
  return std::string(theme.name) + " " + std::to_string((world - 1) / static_cast<int>(kThemes.size()) + 1);
}

engine::Color SkyColor(int world) { return engine::Color::Rgb(ThemeOf(world).sky); }
engine::Color LandColor(int world) { return engine::Color::Rgb(ThemeOf(world).land); }
engine::Color PathColor(int world) { return engine::Color::Rgb(ThemeOf(world).path); }

}  // namespace summit::Islands
