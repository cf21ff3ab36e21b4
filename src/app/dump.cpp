/*
 * Builds the JSON snapshot that `dump` prints. BuildDump first writes a neutral value for the
 * common keys, then lets the shell and each subsystem put in what they know, and adds the log at
 * the end. They all share one ordered object, in which a key keeps the place where it was first
 * written, so filling in a value later does not move it.
 */
#include "app/dump.h"

#include "data/dadidirud_data.h"
#include "engine/log.h"
#include "engine/world.h"
#include "shell/game_manager.h"
#include "shell/message_box.h"

namespace app {

using nlohmann::ordered_json;

namespace {
void DumpShell(engine::World& world, ordered_json& out) {
  auto* gm = summit::GameManager::TryInstance();
  // Without a manager the dump still has both keys, as an empty list and a null.
  ordered_json dialogs = ordered_json::array();
  ordered_json message = nullptr;
  if (gm) {
    for (auto* dialog : gm->Dialogs()) dialogs.push_back(dialog->resourcePath);
    if (auto* box = gm->ShownMessageBox()) {
      message = {{"title", box->title}, {"content", box->content}, {"type", static_cast<int>(box->type)}};
    }
  }
  out["dialogs"] = dialogs;
  out["message"] = message;
  (void)world;
}
}  // namespace

// Each subsystem that adds or fills dump keys does it in its own dump_<subsystem>.cpp.
void DumpAchievements(engine::World& world, ordered_json& out);
void DumpBoard(engine::World& world, ordered_json& out);
void DumpComfort(engine::World& world, ordered_json& out);
void DumpBoosters(engine::World& world, ordered_json& out);
void DumpFlow(engine::World& world, ordered_json& out);
void DumpQuests(engine::World& world, ordered_json& out);
void DumpRewards(engine::World& world, ordered_json& out);
void DumpTutorial(engine::World& world, ordered_json& out);
void DumpEffects(engine::World& world, ordered_json& out);
void DumpServices(engine::World& world, ordered_json& out);

// The calls run in a fixed order because a new key is placed where it is first written, and a
// later call can overwrite a value set by an earlier one.
void DumpSubsystems(engine::World& world, ordered_json& out) {
  DumpBoard(world, out);
  DumpComfort(world, out);
  DumpBoosters(world, out);
  DumpFlow(world, out);
  DumpQuests(world, out);
  DumpRewards(world, out);
  DumpTutorial(world, out);
  DumpEffects(world, out);
  DumpAchievements(world, out);
  DumpServices(world, out);
}

ordered_json BuildDump(engine::World& world) {
  ordered_json out;
  out["scene"] = world.SceneName();
  // Stands until a subsystem replaces it, so a reader finds the key in scenes without a level too.
  out["schedule"] = {-1, -1, -1};
  out["playing"] = false;
  out["over"] = false;
  out["busy"] = 0.0;
  auto* data = summit::DadidirudData::TryInstance();
  // Before the player data exists the starting amounts are shown; asking with TryInstance keeps
  // the dump from depending on it.
  out["coins"] = data ? data->GetUser().coin : summit::GameDefine::COIN_DEFAULT;
  out["diamonds"] = data ? data->GetUser().diamond : summit::GameDefine::DIAMOND_DEFAULT;
  out["desk"] = ordered_json::array();
  out["draw"] = ordered_json::array();
  out["collected"] = ordered_json::array();
  out["streak"] = {{"link", 0}, {"level", 0}, {"grade", 0}, {"real", 0}, {"coins", 0}, {"completion", 0}};
  out["undo"] = 0;
  out["prices"] = {{"undo", 0}, {"step", 0}};
  DumpShell(world, out);
  DumpSubsystems(world, out);
  ordered_json log = ordered_json::array();
  // Taken after the subsystems have run, so that lines logged while they fill in their keys can be
  // part of this dump.
  for (auto& line : engine::TakeLoggedLines()) log.push_back(line);
  out["log"] = log;
  return out;
}

}  // namespace app
