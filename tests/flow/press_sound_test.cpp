#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "art/art.h"
#include "engine/ui.h"
#include "flow/game_scene.h"
#include "flow_world.h"
#include "shell/message_box.h"
#include "shell/shell_types.h"
#include "shell/sound_manager.h"

namespace {

using namespace summit;
using testing_flow::FlowWorld;

long Clicks() {
  const auto started = SoundManager::Instance()->TakeStarted();
  return std::count(started.begin(), started.end(), std::string(Sounds::kClick));
}

// Every press of a button sounds one click, whether the button or its handler closes a dialog,
// answers a message or ends a level.
TEST(PressSound, OnePressOneClick) {
  struct Case {
    const char* name;
    std::function<void(FlowWorld&)> before;
    std::function<bool(FlowWorld&)> press;
  };
  auto message = [](MESSAGETYPE type) {
    return [type](FlowWorld& w) {
      w.Manager().ShowMessageBox("Title", "Content", type, [] {});
      w.Settle();
    };
  };
  auto lost = [](FlowWorld& w) {
    ASSERT_TRUE(w.PlayLevel(1, 4));
    w.Lose();
  };
  auto playing = [](FlowWorld& w) { ASSERT_TRUE(w.PlayLevel(1, 4)); };
  auto press = [](const char* command) { return [command](FlowWorld& w) { return w.Press(command); }; };
  // The table's end-of-pile buttons wait below the screen until the pile is empty; a press is their click.
  auto click = [](engine::Button* GameScene::*button) {
    return [button](FlowWorld&) {
      (GameScene::Instance()->*button)->Click();
      return true;
    };
  };
  const std::vector<Case> cases = {
      {"a notice's OK", message(MESSAGETYPE::OK), press("ok")},
      {"a question's No", message(MESSAGETYPE::YES_NO), press("no")},
      {"a question's Yes", message(MESSAGETYPE::YES_NO), press("yes")},
      {"the result's close", lost, press("close")},
      {"the result's replay", lost, press("replay")},
      {"the table's end", playing, click(&GameScene::CloseButton)},
      {"the table's five more cards", playing, click(&GameScene::BuyStepButton)},
  };
  for (const Case& c : cases) {
    FlowWorld w;
    w.World().GetAudio().SetClipProvider(art::ClipProvider(true));
    c.before(w);
    Clicks();
    ASSERT_TRUE(c.press(w)) << c.name;
    w.Step();
    EXPECT_EQ(Clicks(), 1) << c.name;
  }
}

}  // namespace
