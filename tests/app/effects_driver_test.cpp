#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <string>

#include "art/art.h"
#include "support/summit_run.h"

namespace {

using nlohmann::json;

std::vector<std::string> Sounds(const json& dump) { return dump["sounds"].get<std::vector<std::string>>(); }

// The sounds a level starts with, then the press that ends it: one click, the losing sound, and the
// kind words on the table until they have risen away.
TEST(EffectsDriver, TheSoundsStartedAndTheEffectsShownAreDumped) {
  std::string script = "play 1 1\n";
  // A new player's first two empty piles bring the one-time tips (five cards, then the video,
  // whose tap starts a bonus break that brings three cards).
  for (int tip = 0; tip < 2; ++tip) {
    for (int i = 0; i < 30; ++i) script += "tap draw\nsettle\n";
    script += "tap guide\nsettle\n";
  }
  script += "wait 6\nsettle\n";
  for (int i = 0; i < 3; ++i) script += "tap draw\nsettle\n";
  script += "dump\npress end-game\nwait 0.3\ndump\nsettle\ndump\n";
  const auto run = testing_app::RunSummit(std::string("--seed 4 --assets '") + SUMMIT_SOURCE_DIR + "/assets'", script);
  ASSERT_EQ(run.status, 0) << run.errors.substr(run.errors.size() > 600 ? run.errors.size() - 600 : 0);
  ASSERT_EQ(run.dumps.size(), 3u);

  const auto played = Sounds(run.dumps[0]);
  const auto made = art::EffectPaths();
  for (const std::string& path : played) {
    const bool known = std::find(made.begin(), made.end(), path) != made.end() || path.rfind("Sounds/music/", 0) == 0;
    EXPECT_TRUE(known) << path;
  }
  for (const char* path : {"Sounds/effect/effect_card_dice", "Sounds/effect/effect_card_flip", "Sounds/music/background_enter"}) {
    EXPECT_NE(std::find(played.begin(), played.end(), path), played.end()) << path;
  }

  const json& ending = run.dumps[1];
  EXPECT_EQ(Sounds(ending), (std::vector<std::string>{"Sounds/effect/effect_ui_click", "Sounds/effect/effect_mission_lose"}));
  ASSERT_EQ(ending["effects"].size(), 1u);
  EXPECT_EQ(ending["effects"][0]["kind"], "combo");
  EXPECT_EQ(ending["effects"][0]["text"], "Nice try!");
  EXPECT_EQ(ending["effects"][0]["amount"], ending["streak"]["coins"]);

  EXPECT_EQ(run.dumps[2]["effects"], json::array());
  EXPECT_NE(run.dumps[2]["result"], nullptr);
}

}  // namespace
