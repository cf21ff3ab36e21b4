/*
 * Writes the play statistics, the keyboard focus and the player's settings. Stats and Focus return
 * null when they have nothing to report, so their keys are present either way. Figures shapes both
 * the totals and each island's entry, which keeps the keys of the two alike.
 */
#include <nlohmann/json.hpp>

#include "data/play_stats.h"
#include "data/user_data.h"
#include "engine/world.h"
#include "flow/keyboard_play.h"
#include "shell/player_settings.h"
#include "shell/sound_manager.h"

namespace app {

using nlohmann::ordered_json;

namespace {
ordered_json Figures(const summit::PlayFigures& f) {
  return {{"played", f.played},         {"won", f.won},
          {"lost", f.lost},             {"winRate", f.winRate},
          {"winStreak", f.winStreak},   {"bestWinStreak", f.bestWinStreak},
          {"longestRun", f.longestRun}, {"cardsDrawn", f.cardsDrawn},
          {"undos", f.undos},           {"boosters", f.boosters},
          {"coinsEarned", f.coinsEarned}, {"coinsSpent", f.coinsSpent}};
}

// The figures in total, per island, and the last 30 days' wins and losses, oldest first.
ordered_json Stats() {
  summit::PlayStats* stats = summit::PlayStats::TryInstance();
  if (!stats) return nullptr;
  ordered_json out = Figures(stats->Total());
  ordered_json islands = ordered_json::array();
  for (int world : stats->Islands()) {
    ordered_json island = {{"world", world}};
    // Merges the figures into the object that already holds world, so an island's entry is flat,
    // not nested.
    island.update(Figures(stats->Island(world)));
    islands.push_back(island);
  }
  out["islands"] = islands;
  ordered_json days = ordered_json::array();
  for (const auto& day : summit::ResultsByDay(stats->Results(), summit::NowTicks(), 30)) {
    days.push_back({{"won", day.won}, {"lost", day.lost}});
  }
  out["days"] = days;
  return out;
}

// An entry wins over a control, and 0 is a valid entry because only negative numbers mean none.
// The value can be the entry number, the control or null, so a reader must check its type.
ordered_json Focus() {
  summit::KeyboardPlay* keys = summit::KeyboardPlay::TryInstance();
  // Without a KeyboardPlay a default Focus goes through the same tests below.
  const summit::KeyboardPlay::Focus focus = keys ? keys->Focused() : summit::KeyboardPlay::Focus{};
  if (focus.entry >= 0) return focus.entry;
  if (!focus.control.empty()) return focus.control;
  return nullptr;
}
}  // namespace

void DumpComfort(engine::World& /*world*/, ordered_json& out) {
  out["stats"] = Stats();
  out["focus"] = Focus();
  const summit::PlayerSettings* settings = summit::PlayerSettings::TryInstance();
  const summit::SoundManager* sound = summit::SoundManager::TryInstance();
  // Without settings the speed is Normal and fourColour false; without a sound manager both
  // volumes read 1.0. The reduceMotion and leftHanded queries are static, so they need no null
  // check here.
  out["settings"] = {
      {"speed", summit::PlayerSettings::SpeedName(settings ? settings->Speed() : summit::AnimationSpeed::Normal)},
      {"reduceMotion", summit::PlayerSettings::IsReducedMotion()},
      {"leftHanded", summit::PlayerSettings::IsLeftHanded()},
      {"fourColour", settings && settings->FourColour()},
      {"sound", sound ? sound->volumeSound : 1.0f},
      {"music", sound ? sound->volumeMusic : 1.0f}};
}

}  // namespace app
