/*
 * Checks how the player's stored preferences turn into typed settings and how changes by name are
 * written back and announced. Each test builds a SettingsWorld, which fills a preference store,
 * hands it to a world and adds a PlayerSettings node, and then goes through the static
 * PlayerSettings calls. The log buffer and the deck flag live outside that world, so the fixture
 * clears the one on entry and resets the other on exit.
 */
#include <gtest/gtest.h>

#include <string>

#include "art/art.h"
#include "engine/log.h"
#include "engine/prefs_store.h"
#include "engine/world.h"
#include "shell/player_settings.h"

namespace {

using summit::AnimationSpeed;
using summit::PlayerSettings;

bool LoggedLine(const std::string& text) {
  for (const auto& line : engine::TakeLoggedLines()) {
    if (line.find(text) != std::string::npos) return true;
  }
  return false;
}

// The settings read from a store holding `stored` (key, value) pairs.
struct SettingsWorld {
  explicit SettingsWorld(std::initializer_list<std::pair<const char*, const char*>> stored) {
    engine::InstallLogging(false);
    engine::ClearLoggedLines();
    // The store is filled and attached before the settings node is added, because the tests expect
    // the stored choices to hold without a single step of the world.
    for (auto [key, value] : stored) prefs.Set(key, value);
    world.SetPrefs(&prefs);
    world.PersistentRoot().AddChild(std::make_unique<PlayerSettings>());
  }
  ~SettingsWorld() { art::SetFourColourDeck(false); }
  // The world holds a pointer to the store. Members are destroyed in reverse order, so declaring
  // prefs first lets it outlive the world.
  engine::PrefsStore prefs;
  engine::World world;
};

TEST(PlayerSettings, StoredChoicesAreReadBackAndBrokenOnesAreLoggedAndLeftAtTheirDefaults) {
  {
    SettingsWorld w({{PlayerSettings::kSpeedKey, "fastest"}, {PlayerSettings::kReduceMotionKey, "1"},
                     {PlayerSettings::kLeftHandedKey, "1"}, {PlayerSettings::kFourColourKey, "1"}});
    EXPECT_EQ(PlayerSettings::Instance()->Speed(), AnimationSpeed::Fastest);
    EXPECT_FLOAT_EQ(PlayerSettings::TimeScale(), 0.25f);
    EXPECT_TRUE(PlayerSettings::IsReducedMotion());
    EXPECT_TRUE(w.world.Tweens().ReducedMotion()) << "the tweens hear it";
    EXPECT_FLOAT_EQ(PlayerSettings::Mirror(), -1);
    EXPECT_TRUE(art::FourColourDeck());
  }
  SettingsWorld broken({{PlayerSettings::kSpeedKey, "warp"}, {PlayerSettings::kReduceMotionKey, "maybe"}});
  EXPECT_EQ(PlayerSettings::Instance()->Speed(), AnimationSpeed::Normal);
  EXPECT_FALSE(PlayerSettings::IsReducedMotion());
  EXPECT_TRUE(LoggedLine("SETTING BROKEN: summit.animationSpeed = warp"));
  EXPECT_EQ(broken.prefs.Get(PlayerSettings::kSpeedKey).value_or(""), "warp") << "nothing is lost until the player chooses again";
}

TEST(PlayerSettings, SetTakesTheControlsByNameAndRefusesWhatItDoesNotKnow) {
  SettingsWorld w({});
  int heard = 0;
  PlayerSettings::Instance()->AddListener(w.world.PersistentRoot(), [&heard] { ++heard; });
  struct Case {
    const char *name, *value;
    bool ok;
  };
  // An empty return means accepted. "Fast" fails on its capital, "yes" is no switch value and
  // "volume" no known name, which leaves three accepted calls for the listener to count.
  for (auto [name, value, ok] : {Case{"speed", "fast", true}, Case{"speed", "Fast", false}, Case{"reduce-motion", "on", true},
                                 Case{"left-handed", "off", true}, Case{"four-colour", "yes", false}, Case{"volume", "1", false}}) {
    EXPECT_EQ(PlayerSettings::Instance()->Set(name, value).empty(), ok) << name << " " << value;
  }
  EXPECT_EQ(heard, 3) << "every change is heard, refusals are not";
  EXPECT_EQ(w.prefs.Get(PlayerSettings::kSpeedKey).value_or(""), "fast");
  EXPECT_EQ(w.prefs.Get(PlayerSettings::kReduceMotionKey).value_or(""), "1");
}

}  // namespace
