#pragma once

// The game's own scenes for benchmarks: started as a player starts it, at 1280 × 720, and driven
// by the headless driver's commands.

#include <sstream>
#include <string>

#include "app/bootstrap.h"
#include "app/driver.h"
#include "engine/world.h"
#include "shell/game_manager.h"
#include "shell/shell_types.h"

namespace bench {

inline constexpr int kWidth = 1280, kHeight = 720;

// The shipped assets on a kWidth × kHeight screen.
inline engine::WorldOptions Options() {
  engine::WorldOptions o;
  o.assetsRoot = SUMMIT_SOURCE_DIR "/assets";
  o.screenWidth = kWidth;
  o.screenHeight = kHeight;
  return o;
}

struct GameScene {
  engine::World world;
  std::ostringstream out;
  app::Driver driver{world, out};

  // "loading" (half a second into the start-up), "lesson" (the first table a new player sees, its
  // hint markers pulsing), "table" (level 3, dealt), "later-table" (level 50 of island 3, where no
  // idle hint comes), "map" (the island map), "detail" (the map under level 1's detail dialog) or
  // "chooser" (the world chooser), each settled.
  explicit GameScene(const std::string& name) : world(Options()) {
    app::Bootstrap(world);
    world.LoadSceneNow(summit::SceneName::LOADING);
    if (name == "loading") {
      driver.Execute("wait 0.5");
      return;
    }
    if (name == "lesson") {
      driver.Execute("settle");
      return;
    }
    driver.Execute(name == "later-table" ? "play 3 50" : "play 1 3");
    if (name != "table" && name != "later-table") {
      summit::GameManager::Instance()->OnLoadScene(name == "chooser" ? summit::SceneName::ISLAND : summit::SceneName::HOME);
      driver.Execute("wait 0.1");
    }
    driver.Execute("settle");
    if (name == "detail") driver.Execute("tap level 1"), driver.Execute("settle");
  }
};

}  // namespace bench
