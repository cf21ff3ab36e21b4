/*
 * Builds a playable game over generated asset files and gives tests short calls to drive it. The
 * constructor writes the files, then creates the world, attaches the preference store, fixes the
 * clock, loads the save record and opens the home scene. The driving methods act through the
 * game's own singletons and then step frames, mostly until nothing is pending. Press and Tap only
 * send the input, so the caller has to step afterwards.
 */
#include "flow_world.h"

#include <algorithm>

#include "board/desk.h"
#include "board/streaks.h"
#include "config/map_manager.h"
#include "flow/islands.h"
#include "flow/join_game_helper.h"
#include "shell/message_box.h"

namespace testing_flow {

using namespace summit;

FlowWorld::FlowWorld(FlowOptions options) {
  const std::string level = testing_board::ReadFixture("board/pair.json");
  const std::string economics = testing_board::ReadFixture("config/worked.json");
  for (int w = 1; w <= options.islands; ++w) {
    const int first = w == 1 ? 0 : Islands::FirstLevel(w);
    for (int l = first; l <= Islands::LastLevel(w); ++l) {
      const std::string name = std::to_string(w) + "/" + std::to_string(l) + ".json";
      const auto& missing = options.missingLevelFiles;
      // A level listed as missing still gets its economics file below, so the map knows it while
      // its layout cannot be loaded.
      if (std::find(missing.begin(), missing.end(), l) == missing.end()) assets_.Put("Games/Levels/" + name, level);
      assets_.Put("Games/Maps/" + name, economics);
    }
  }
  for (const auto& [path, fixture] : options.files) assets_.PutFixture(path, fixture);
  world_ = testing_board::NewWorld(assets_);
  prefs_.Open(data_.Root() / "prefs.db");
  world_->SetPrefs(&prefs_);
  // The time is fixed before the record is loaded. ParseDateTime's result is dereferenced
  // directly, so `now` must be in a form it accepts.
  world_->Clock().SetSimulated(engine::ToTicks(*engine::ParseDateTime(options.now)));
  Data().LoadRecord();
  Data().GetUser().isFirstPlay = false;
  Data().GetUser().tip.isInboxTip = options.inboxTipGiven;
  // Scene changes need a scene to close the curtain over: the run starts on island 1's map.
  JoinGameHelper::Instance()->SetSchedule(ScheduleData(1, 0, 1));
  world_->LoadSceneNow(SceneName::HOME);
  Step(2);
}

FlowWorld::~FlowWorld() {
  // The world holds a pointer to the store, so it has to go before the store is closed. Member
  // destruction would come too late, after this body.
  world_.reset();
  prefs_.Close();
}

void FlowWorld::Won(int world, int level, bool time, bool streak) {
  LevelMapData record;
  record.StarComplete = true;
  record.StarTime = time;
  record.StarSteaks = streak;
  record.ScheduleData = ScheduleData(world, 0, level);
  Data().PutPlayLevelData(record);
}

void FlowWorld::GiveTickets(BoosterType type, int count) { Data().PutBoosterCommodity(type, CommoditySource::Free, count); }

void FlowWorld::Step(int frames) {
  for (int i = 0; i < frames; ++i) world_->Step(1.0f / 60);
}

void FlowWorld::Settle(double seconds) {
  const int limit = static_cast<int>(seconds * 60);
  // Returns without an error when the limit is reached. The default 30 seconds are at most 1800
  // frames, and no frame runs if nothing is pending.
  for (int i = 0; i < limit && world_->HasPendingWork(); ++i) Step();
}

void FlowWorld::OpenIsland(int world) {
  JoinGameHelper::Instance()->JoinWorld(world);
  Settle();
}

bool FlowWorld::PlayLevel(int world, int level) {
  JoinGameHelper::Instance()->JoinWithoutFee(ScheduleData(world, 0, level));
  for (int i = 0; i < 60 * 30; ++i) {
    // The desk may not exist yet, or may exist while the scene is still loading, so all three
    // conditions are needed. After 1800 frames the call gives up and returns false.
    if (auto* desk = GameDesk::TryInstance(); desk && desk->IsPlaying && !world_->IsSceneLoading()) return true;
    Step();
  }
  return false;
}

void FlowWorld::Win(int grade) {
  // The grade has to be in place before LevelCompleted() runs.
  PlayStreaksSystem::Instance()->StreaksGrade = grade;
  GameDesk::Instance()->LevelCompleted();
  Settle();
}

void FlowWorld::Lose() {
  GameDesk::Instance()->GiveUp();
  Settle();
}

const MessageBox* FlowWorld::Message() { return Manager().ShownMessageBox(); }

// Searches only the front layer. A button missing from an open message box is not looked for in
// the dialog or scene behind it.
bool FlowWorld::Press(const std::string& command) {
  engine::Node* root = nullptr;
  if (auto* box = Manager().ShownMessageBox()) {
    root = box;
  } else if (auto* dialog = Manager().FrontDialog()) {
    root = dialog;
  } else {
    root = Manager().GetBaseScene();
  }
  engine::Button* button = root ? engine::FindPressable(*root, command) : nullptr;
  if (!button) return false;
  button->Click();
  return true;
}

bool FlowWorld::Tap(const engine::Node& node) {
  if (!node.ActiveInHierarchy()) return false;
  const engine::Vec3 at = node.WorldPosition();
  // Only the position is passed on, so true means that a tap was sent, not that this node received
  // it.
  world_->Tap({at.x, at.y});
  return true;
}

std::vector<std::string> FlowWorld::ShownPaths() {
  std::vector<std::string> out;
  // Lists inactive dialogs too, unlike Shown().
  for (auto* dialog : Manager().Dialogs()) out.push_back(dialog->resourcePath);
  return out;
}

}  // namespace testing_flow
