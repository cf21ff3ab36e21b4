// Lines of a driver script, run against the game after its start-up: a line is carried out or
// refused with a reason, and nothing the game does on it breaks a sanitizer's rules.
#include <memory>
#include <sstream>

#include "app/bootstrap.h"
#include "app/driver.h"
#include "engine/prefs_store.h"
#include "engine/world.h"
#include "fuzz/fuzz.h"
#include "shell/shell_types.h"

namespace {
// Lines that are left out: what would write files, and waits longer than a few seconds of game
// time (the driver bounds them at an hour, which is minutes of frames for the fuzzer).
bool Skipped(const app::Driver::Args& words) {
  if (words.empty()) return false;
  if (words[0] == "screenshot") return true;
  if (words[0] != "wait" && words[0] != "settle") return false;
  double seconds = 30;
  return words.size() != 2 || !app::ParseNumber(words[1], seconds) || seconds > 3;
}

struct Game {
  engine::PrefsStore prefs;  // in memory
  std::unique_ptr<engine::World> world;
  std::ostringstream out;
  std::unique_ptr<app::Driver> driver;

  Game() {
    engine::WorldOptions options;
    options.assetsRoot = SUMMIT_SOURCE_DIR "/assets";
    options.seed = 7;
    world = std::make_unique<engine::World>(options);
    world->SetPrefs(&prefs);
    world->Clock().SetSimulated(engine::ToTicks({2026, 12, 23, 10, 0, 0, 0}));
    app::Bootstrap(*world);
    world->LoadSceneNow(summit::SceneName::LOADING);
    driver = std::make_unique<app::Driver>(*world, out);
    driver->Settle(30);
  }
};
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  fuzz::QuietLogging();
  // Every input starts from a new game, so that a finding replays from its input alone.
  Game game;
  std::istringstream lines(fuzz::Text(data, size));
  int count = 0;
  for (std::string line; std::getline(lines, line) && count < 8; ++count) {
    std::string command = line.substr(0, line.find('#'));
    if (Skipped(app::SplitWords(command))) continue;
    (void)game.driver->Execute(line);
  }
  return 0;
}
