#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "app/bootstrap.h"
#include "app/driver.h"
#include "art/art.h"
#include "engine/software_renderer.h"
#include "engine/world.h"
#include "shell/game_manager.h"
#include "shell/shell_types.h"

namespace {

constexpr int kWidth = 480, kHeight = 270;

// The game as the window draws it, only what changed frame after frame, beside whole redraws.
class IncrementalFrames : public ::testing::Test {
 protected:
  IncrementalFrames() : world_(Options()) {
    app::Bootstrap(world_);
    world_.LoadSceneNow(summit::SceneName::LOADING);
  }
  static engine::WorldOptions Options() {
    engine::WorldOptions o;
    o.assetsRoot = SUMMIT_SOURCE_DIR "/assets";
    o.screenWidth = kWidth;
    o.screenHeight = kHeight;
    o.seed = 3;
    return o;
  }
  // `count` frames, each drawn by its changes; every `every` frames the picture is checked.
  // Returns how many frames held motion alone.
  int Frames(int count, const std::string& what, int every = 6) {
    int motionOnly = 0;
    for (int i = 1; i <= count; ++i) {
      world_.Step(1.0f / 60);
      motionOnly += !world_.Changes().IsAll();
      window_.Renderer()->DrawChanges(world_);
      if (i % every == 0 && !Same(what + ", frame " + std::to_string(i))) break;
    }
    return motionOnly;
  }
  bool Same(const std::string& what) {
    whole_.Draw(world_);
    for (int y = 0; y < kHeight; ++y) {
      for (int x = 0; x < kWidth; ++x) {
        if (window_.Pixel(x, y) != whole_.Pixel(x, y)) {
          ADD_FAILURE() << what << ": pixel " << x << "," << y << " is " << std::hex << window_.Pixel(x, y) << ", drawn whole "
                        << whole_.Pixel(x, y);
          return false;
        }
      }
    }
    return true;
  }
  void Run(const std::string& command) { ASSERT_EQ(driver_.Execute(command), "") << command; }

  engine::World world_;
  std::ostringstream out_;
  app::Driver driver_{world_, out_};
  engine::SoftwareRenderer window_{kWidth, kHeight, art::Provider()};
  engine::SoftwareRenderer whole_{kWidth, kHeight, art::Provider()};
};

TEST_F(IncrementalFrames, TheStartTheDealADrawAndTheMapsLookAsDrawnWhole) {
  Frames(40, "loading");
  Run("play 1 3");
  window_.Renderer()->DrawChanges(world_);
  EXPECT_GT(Frames(150, "deal"), 0);
  Run("tap draw");
  // The card's flight and the streak bar emptying: motion and a fill, both named in the change log.
  EXPECT_GE(Frames(60, "draw", 3), 50) << "a draw is drawn from what the change log names";
  summit::GameManager::Instance()->OnLoadScene(summit::SceneName::HOME);
  Frames(200, "to the map", 10);
  // A cloud that reaches an end turns back in game code, and that frame is checked whole: each of
  // the three clouds turns at most once in these frames.
  EXPECT_GE(Frames(90, "the map's bob", 3), 87) << "the bob is drawn from what the change log names";
  summit::GameManager::Instance()->OnLoadScene(summit::SceneName::ISLAND);
  Frames(240, "the chooser", 10);
}

}  // namespace
