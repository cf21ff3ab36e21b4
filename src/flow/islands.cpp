/*
 * Works out which levels belong to which island, which islands can be opened, and how each is
 * named and coloured. Worlds count from 1, and the level ranges all follow from kLevelsPerIsland.
 * UnlockCardBacks is the one function here that changes saved data.
 */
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
constexpr std::array<Theme, 5> kThemes = {{
    {"Meadow Peaks", 0x7cc6e8, 0x4f9a4a, 0xf1e3b5},
    {"Sunstone Mesa", 0xf3c27a, 0xc9783f, 0xfbe7c4},
    {"Frost Summit", 0xb9dcf2, 0xe9f3fb, 0x7fa9c9},
    {"Ember Crown", 0x5c2a3a, 0x7d3427, 0xf0a347},
    {"Twilight Spires", 0x3b2f6b, 0x5a4a9a, 0xd9c7ff},
}};
// Bounds the search in ShippedCount, which tests the assets once per island.
constexpr int kMaxIslands = 100;

// The second modulo keeps the index valid below world 1: world 0 gives (-1 + 5) % 5 = 4. World 6
// gives 0, the first theme again.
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
      // PutPoker stands on the left of the || so that it runs for every completed island; the
      // other way round, the first new back would stop the rest from being added.
      unlocked = record.Poker.PutPoker(back) || unlocked;
    }
  }
  if (unlocked) data->SaveDadidirud();
}
// Level 20 gives 19 / 20 + 1 = 1 and level 21 gives 2.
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

// The first round of themes has plain names; world 6 becomes "Meadow Peaks 2".
std::string Name(int world) {
  const Theme& theme = ThemeOf(world);
  if (world <= static_cast<int>(kThemes.size())) return theme.name;
  return std::string(theme.name) + " " + std::to_string((world - 1) / static_cast<int>(kThemes.size()) + 1);
}

engine::Color SkyColor(int world) { return engine::Color::Rgb(ThemeOf(world).sky); }
engine::Color LandColor(int world) { return engine::Color::Rgb(ThemeOf(world).land); }
engine::Color PathColor(int world) { return engine::Color::Rgb(ThemeOf(world).path); }

}  // namespace summit::Islands
