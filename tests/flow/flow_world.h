#pragma once

// A run over a small island set, for the level flow tests: islands 1 to `islands` each ship their
// twenty levels (island 1 also level 0) as tiny two-card levels with the worked economics, and
// the save record is loaded from a fresh preference store, as at start-up.

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "support/table.h"
#include "data/dadidirud_data.h"
#include "engine/prefs_store.h"
#include "engine/ui.h"
#include "engine/world.h"
#include "shell/game_manager.h"

namespace testing_flow {

struct FlowOptions {
  int islands = 2;
  const char* now = "2024-03-05 10:00:00";
  std::vector<int> missingLevelFiles = {};  // levels whose economics ship but whose level file does not
  std::map<std::string, std::string> files = {};  // extra files under the assets folder: path → fixture
  // The one-time inbox tip, which the first closing of a level detail gives, is behind the
  // player, so that it does not stand in the way of what a test looks at.
  bool inboxTipGiven = true;
};

class FlowWorld {
 public:
  explicit FlowWorld(FlowOptions options = {});
  ~FlowWorld();

  engine::World& World() { return *world_; }
  summit::DadidirudData& Data() { return *summit::DadidirudData::Instance(); }
  summit::GameManager& Manager() { return *summit::GameManager::Instance(); }
  long long Coins() { return Data().GetUser().coin; }
  std::string Scene() { return world_->SceneName(); }
  std::string StoredText() { return prefs_.Get(summit::GameDefine::DADIDIRUD_DATA).value_or(""); }

  // Won levels, as if played before this run.
  void Won(int world, int level, bool time = false, bool streak = false);
  void GiveTickets(summit::BoosterType type, int count);

  void Step(int frames = 1);
  void Seconds(double seconds) { Step(static_cast<int>(seconds * 60 + 0.5)); }
  // Frames until nothing is pending (scene loads, curtain, tweens), at most `seconds`.
  void Settle(double seconds = 30);

  // Opens an island's map the way the game does, and waits until it has settled.
  void OpenIsland(int world);
  // Plays `level` of `world` until play begins, without entry fee.
  bool PlayLevel(int world, int level);
  // Ends the level being played: cleared with `grade` streak grades, or given up.
  void Win(int grade = 0);
  void Lose();

  // The driver's `press`: the named pressable button of the message box, else the front
  // dialog, else the scene; false when there is none.
  bool Press(const std::string& command);
  bool Tap(const engine::Node& node);

  template <class T>
  T* Shown() {
    for (auto* dialog : Manager().Dialogs()) {
      if (auto* wanted = dynamic_cast<T*>(dialog); wanted && wanted->ActiveSelf()) return wanted;
    }
    return nullptr;
  }
  std::vector<std::string> ShownPaths();
  const summit::MessageBox* Message();

 private:
  testing_board::TempAssets assets_;
  testing_board::TempAssets data_;
  engine::PrefsStore prefs_;
  std::unique_ptr<engine::World> world_;
};

}  // namespace testing_flow
