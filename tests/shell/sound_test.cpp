/*
 * Exercises the sound manager on clips of known length, so that the end of a sound can be
 * predicted to the frame. SoundTest puts the managers into a world with two plain scenes; each
 * scene brings its own sound player with a music and an effects channel, and the manager forwards
 * requests to the current one. The channels keep pools of audio sources that the tests inspect
 * directly. Volumes and the list of started sounds are kept by the manager and outlast a scene,
 * while sources and players do not, so pointers to them must not be used after a scene change.
 */
#include <fmt/format.h>
#include <gtest/gtest.h>

#include "engine/prefs_store.h"
#include "engine/world.h"
#include "shell/base_scene.h"
#include "shell/game_manager.h"
#include "shell/loader_utility.h"
#include "shell/sound_base.h"
#include "shell/sound_manager.h"

namespace summit {
namespace {

constexpr float kFrame = 1.0f / 60;

// Clips of known length: "Sounds/effect/one" lasts one second, "Sounds/effect/half" half a second.
std::optional<engine::ClipData> TestClip(std::string_view path) {
  engine::ClipData clip;
  // At 1000 samples a second, the number of samples is the length in milliseconds: 1000 make one
  // second and 500 half a second.
  clip.rate = 1000;
  if (path == "Sounds/effect/one" || path == "Sounds/music/theme") {
    clip.samples.assign(1000, 1);
  } else if (path == "Sounds/effect/half") {
    clip.samples.assign(500, 1);
  } else {
    // Any other path is an unknown clip, which the tests for missing sounds rely on.
    return std::nullopt;
  }
  return clip;
}

class SoundTest : public ::testing::Test {
 protected:
  SoundTest() {
    world_.SetPrefs(&prefs_);
    world_.GetAudio().SetClipProvider(TestClip);
    world_.PersistentRoot().AddChild(std::make_unique<GameManager>());
    world_.PersistentRoot().AddChild(std::make_unique<LoaderUtility>());
    world_.PersistentRoot().AddChild(std::make_unique<SoundManager>());
    for (const char* name : {"A", "B"}) {
      world_.RegisterScene(name, [name](engine::World&) { return std::make_unique<BaseScene>(name); });
    }
    // The scene comes last: its sound player has to find the manager already there to become the
    // current one.
    world_.LoadSceneNow("A");
  }
  SoundManager& Manager() { return *SoundManager::Instance(); }
  SoundUtility& Effects() { return *Manager().sound->audioSound; }
  SoundUtility& Music() { return *Manager().sound->audioMusic; }
  // lround keeps a float product just below a whole number from losing a frame, so 0.6 s is 36
  // steps.
  void Wait(float seconds) {
    for (int i = 0, n = static_cast<int>(std::lround(seconds * 60)); i < n; ++i) world_.Step(kFrame);
  }
  // Counts over the whole pool, which holds looping players as well as one-shots. soundLoopEffects
  // is only an index by path into the loops.
  int Playing(SoundUtility& channel) {
    int n = 0;
    for (auto* p : channel.soundEffects) n += p->isPlaying();
    return n;
  }

  // Declared before world_, which keeps a pointer to it, so that it is destroyed after it.
  engine::PrefsStore prefs_;
  engine::World world_;
};

TEST_F(SoundTest, EachSceneHasASoundPlayerThatBecomesTheCurrentOne) {
  SoundBase* first = Manager().sound;
  ASSERT_NE(first, nullptr);
  EXPECT_TRUE(world_.SceneRoot()->IsAncestorOf(first));
  world_.LoadSceneNow("B");
  ASSERT_NE(Manager().sound, nullptr);
  EXPECT_TRUE(world_.SceneRoot()->IsAncestorOf(Manager().sound)) << "the new scene's player took over";
  EXPECT_EQ(Manager().callbackMusic.size(), 1u) << "the old scene's listeners left with it";
  Manager().PlaySound("Sounds/effect/one");
  EXPECT_EQ(Playing(Effects()), 1);
}

TEST_F(SoundTest, OverlappingOneShotsGrowThePoolAndFinishedPlayersAreReused) {
  for (int i = 0; i < 5; ++i) Manager().PlaySound("Sounds/effect/one");
  EXPECT_EQ(Effects().soundEffects.size(), 5u);
  EXPECT_EQ(Playing(Effects()), 5);
  Wait(1.1f);
  EXPECT_EQ(Playing(Effects()), 0);
  // Taken before the next request, because reusing a player changes the order of the pool.
  engine::AudioSource* oldest = Effects().soundEffects.front();
  Manager().PlaySound("Sounds/effect/half");
  EXPECT_EQ(Effects().soundEffects.size(), 5u) << "a sixth sound after they finished reuses one";
  EXPECT_EQ(Effects().soundEffects.back(), oldest) << "the first idle player moves to the end of the pool";
  EXPECT_TRUE(oldest->isPlaying());
}

TEST_F(SoundTest, TheFirstFourRequestsCreatePlayersEvenWhenOthersAreIdle) {
  // Each clip of 0.5 s has ended when the wait of 0.6 s is over, so an idle player is on hand from
  // the second request on. The pool still grows to four, and only the fifth request reuses one.
  for (int i = 0; i < 4; ++i) {
    Manager().PlaySound("Sounds/effect/half");
    Wait(0.6f);
  }
  EXPECT_EQ(Effects().soundEffects.size(), 4u);
  Manager().PlaySound("Sounds/effect/half");
  EXPECT_EQ(Effects().soundEffects.size(), 4u);
}

TEST_F(SoundTest, LoopsStopAfterTheirCountOrTime) {
  struct Case {
    const char* name;
    std::function<void()> start;
    float stopsAt;
  };
  // The type of the second argument picks the meaning. An int is a number of plays; a float is a
  // least time, rounded up to whole plays. 2.5 s of a one-second clip takes 3 plays, and 1.2 s of
  // a half-second clip is 2.4 plays, so 3 plays or 1.5 s. An exact 2.0 must not gain a third play.
  const std::vector<Case> cases = {
      {"three times a one-second clip", [this] { Manager().PlayLoopSound("Sounds/effect/one", 3); }, 3},
      {"at least 2.5 s of a one-second clip", [this] { Manager().PlayLoopSound("Sounds/effect/one", 2.5f); }, 3},
      {"at least 1.2 s of a half-second clip", [this] { Manager().PlayLoopSound("Sounds/effect/half", 1.2f); }, 1.5f},
      {"exactly two seconds of a one-second clip", [this] { Manager().PlayLoopSound("Sounds/effect/one", 2.0f); }, 2},
  };
  for (const auto& c : cases) {
    c.start();
    ASSERT_EQ(Effects().soundLoopEffects.size(), 1u) << c.name;
    engine::AudioSource* player = Effects().soundLoopEffects.begin()->second;
    // Looks 0.1 s before the expected end and again 0.05 s after it, so a loop that is one play
    // too short or too long fails.
    Wait(c.stopsAt - 0.1f);
    EXPECT_TRUE(player->isPlaying()) << c.name;
    Wait(0.15f);
    EXPECT_FALSE(player->isPlaying()) << c.name;
    EXPECT_TRUE(Effects().soundLoopEffects.empty()) << c.name << ": the key is forgotten";
  }
}

TEST_F(SoundTest, EndlessLoopsRunUntilStoppedAndAZeroCountPlaysNothing) {
  Manager().PlayLoopSound("Sounds/effect/one", 0);
  EXPECT_TRUE(Effects().soundEffects.empty());
  // As floats these are loop times, not counts. Zero and negative times must not be taken for the
  // endless loop, which is asked for by leaving the argument out.
  for (float seconds : {0.0f, -0.5f, -1e9f}) {
    Manager().PlayLoopSound("Sounds/effect/one", seconds);
    EXPECT_TRUE(Effects().soundEffects.empty()) << "a loop time of " << seconds << " plays nothing, and never for ever";
  }
  Manager().PlayLoopSound("Sounds/effect/one");
  Wait(30);
  ASSERT_EQ(Playing(Effects()), 1);
  Manager().StopSoundLoop("Sounds/effect/one");
  EXPECT_EQ(Playing(Effects()), 0);
  EXPECT_TRUE(Effects().soundLoopEffects.empty());
  Manager().StopSoundLoop("Sounds/effect/one");  // stopping what is not running is harmless
}

TEST_F(SoundTest, ASecondLoopUnderARunningKeyLeavesTheFirstOneRegistered) {
  Manager().PlayLoopSound("Sounds/effect/one");
  engine::AudioSource* first = Effects().soundLoopEffects.at("Sounds/effect/one");
  // Two plays under a key that is already in use. The sound gets a player of its own, but the key
  // stays with the first loop, so StopSoundLoop reaches that one.
  Manager().PlayLoopSound("Sounds/effect/one", 2);
  engine::AudioSource* second = Effects().soundEffects.back();
  ASSERT_NE(first, second);
  EXPECT_EQ(Effects().soundLoopEffects.at("Sounds/effect/one"), first);
  Wait(2.1f);
  EXPECT_FALSE(second->isPlaying());
  EXPECT_TRUE(first->isPlaying());
  EXPECT_EQ(Effects().soundLoopEffects.count("Sounds/effect/one"), 1u) << "the ended loop did not forget the older one";
  Manager().StopSoundLoop("Sounds/effect/one");
  EXPECT_FALSE(first->isPlaying());
}

TEST_F(SoundTest, AStoppedLoopGoesBackToThePoolForOneShots) {
  // Four loops under one path, of which the first holds the key. All four players must come back
  // to the pool, including those the index does not list.
  for (int i = 0; i < 4; ++i) Manager().PlayLoopSound("Sounds/effect/one", 1);
  Wait(1.1f);
  Manager().PlaySound("Sounds/effect/half");
  EXPECT_EQ(Effects().soundEffects.size(), 4u);
}

TEST_F(SoundTest, MutedEffectsIgnoreEveryRequestAndMutedMusicOnlyMusic) {
  Manager().PlayLoopSound("Sounds/effect/one");
  // isSound and isMusic are mute switches: true silences the channel.
  Manager().isSound = true;
  Manager().PlaySound("Sounds/effect/half");
  Manager().PlayLoopSound("Sounds/effect/half", 2);
  Manager().StopSoundLoop("Sounds/effect/one");
  EXPECT_EQ(Effects().soundEffects.size(), 1u);
  EXPECT_EQ(Playing(Effects()), 1) << "even stopping a loop is ignored while effects are muted";
  Manager().PlayMusic("Sounds/music/theme");
  EXPECT_EQ(Playing(Music()), 1);
  Manager().isSound = false;
  Manager().isMusic = true;
  Manager().PlayMusic("Sounds/music/theme");
  EXPECT_EQ(Music().soundEffects.size(), 1u);
  Manager().PlaySound("Sounds/effect/half");
  // Two players: the loop from the start still runs, since the muted stop had no effect, and the
  // new one-shot needs another.
  EXPECT_EQ(Effects().soundEffects.size(), 2u);
}

TEST_F(SoundTest, VolumeListenersHearTheCurrentVolumeAtOnceAndEveryChangeInOrder) {
  std::vector<std::string> heard;
  // Only the addresses matter. They identify the listeners, and the values are not read.
  int owners[2];
  Manager().OnChangeVolumeMusic(0.4f);
  Manager().AddSettingMusic(&owners[0], [&](float v) { heard.push_back(fmt::format("a{}", static_cast<int>(v * 10))); });
  // A second listener under the same owner is ignored, so "twice" is never heard, neither at once
  // nor on a change.
  Manager().AddSettingMusic(&owners[0], [&](float) { heard.push_back("twice"); });
  Manager().AddSettingMusic(&owners[1], [&](float v) { heard.push_back(fmt::format("b{}", static_cast<int>(v * 10))); });
  Manager().AddSettingSound(&owners[1], [&](float v) { heard.push_back(fmt::format("s{}", static_cast<int>(v * 10))); });
  EXPECT_EQ(heard, (std::vector<std::string>{"a4", "b4", "s10"}));
  heard.clear();
  Manager().OnChangeVolumeMusic(0.7f);
  // The effects listener of the second owner stays silent, because the two volumes have separate
  // lists of listeners.
  EXPECT_EQ(heard, (std::vector<std::string>{"a7", "b7"}));
}

TEST_F(SoundTest, AVolumeChangeReachesThePlayingMusicAtOnceAndLaterSounds) {
  Manager().PlayMusic("Sounds/music/theme");
  engine::AudioSource* music = Music().soundEffects.at(0);
  auto& silent = static_cast<engine::SilentAudio&>(world_.GetAudio());
  Manager().OnChangeVolumeMusic(0.25f);
  EXPECT_FLOAT_EQ(music->volume, 0.25f);
  Manager().OnChangeVolumeSound(0.5f);
  Manager().PlaySound("Sounds/effect/one");
  EXPECT_FLOAT_EQ(Effects().soundEffects.at(0)->volume, 0.5f);
  EXPECT_FLOAT_EQ(music->volume, 0.25f) << "the effects volume leaves the music alone";
  (void)silent;
  world_.LoadSceneNow("B");
  Manager().PlayMusic("Sounds/music/theme");
  // The player here is a new one, so the volume has to come from the manager and not from the
  // scene that has gone.
  EXPECT_FLOAT_EQ(Music().soundEffects.at(0)->volume, 0.25f) << "the next scene's player starts at the set volume";
}

// A long run plays sounds without end; the silent device forgets each once it has ended, so its
// memory stays that of the voices still playing.
TEST_F(SoundTest, EndedSoundsAreForgottenSoALongRunKeepsOnlyThePlayingOnes) {
  // The cast is not checked at run time: it holds as long as a world starts out with the silent
  // device.
  auto& silent = static_cast<engine::SilentAudio&>(world_.GetAudio());
  Manager().PlayMusic("Sounds/music/theme");
  // 500 s of play with a half-second sound every quarter of a second. About two of them overlap,
  // which with the music makes three voices, so the limit of 4 leaves room for one.
  for (int i = 0; i < 2000; ++i) {
    Manager().PlaySound("Sounds/effect/half");
    Wait(0.25f);
  }
  EXPECT_LE(silent.VoiceCount(), 4u) << "the music and the sounds of the last half second";
  EXPECT_TRUE(Music().soundEffects.at(0)->isPlaying()) << "the looping music is kept";
}

TEST_F(SoundTest, VolumesAreStoredOnceTheSliderRests) {
  Manager().OnChangeVolumeMusic(0.5f);
  Manager().OnChangeVolumeMusic(0.3f);
  Manager().OnChangeVolumeSound(0.6f);
  // 0.3 s after the last change nothing is written yet, and by 0.6 s both volumes are. A write on
  // each change would put every step of a dragged slider into the store.
  Wait(0.3f);
  EXPECT_FALSE(prefs_.Get(SoundManager::kVolumeMusicKey).has_value());
  Wait(0.3f);
  // Compared exactly, so the stored text must carry enough digits to give back the same float.
  EXPECT_EQ(std::stof(prefs_.Get(SoundManager::kVolumeMusicKey).value_or("0")), 0.3f);
  EXPECT_EQ(std::stof(prefs_.Get(SoundManager::kVolumeSoundKey).value_or("0")), 0.6f);
}

// Works without the fixture, because the values must be in the store before the SoundManager is
// added. "loud" is no number, so that volume falls back to 1.
TEST(SoundSettings, StoredVolumesAreReadAtStartAndBrokenOnesFallBack) {
  engine::PrefsStore prefs;
  prefs.Set(SoundManager::kVolumeMusicKey, "0.3");
  prefs.Set(SoundManager::kVolumeSoundKey, "loud");
  engine::World world;
  world.SetPrefs(&prefs);
  world.PersistentRoot().AddChild(std::make_unique<SoundManager>());
  EXPECT_FLOAT_EQ(SoundManager::Instance()->volumeMusic, 0.3f);
  EXPECT_FLOAT_EQ(SoundManager::Instance()->volumeSound, 1.0f);
}

TEST_F(SoundTest, TheStartedSoundsAreToldInOrderOnceEachAndThenForgotten) {
  Manager().PlayMusic("Sounds/music/theme");
  Manager().PlaySound("Sounds/effect/half");
  Manager().PlayLoopSound("Sounds/effect/one", 3);
  Manager().PlaySound("Sounds/effect/nothing");  // unknown: nothing started
  Wait(3.5f);                                    // the loop's plays after its first are not new starts
  Manager().PlaySound("Sounds/effect/half");
  EXPECT_EQ(Manager().TakeStarted(),
            (std::vector<std::string>{"Sounds/music/theme", "Sounds/effect/half", "Sounds/effect/one", "Sounds/effect/half"}));
  EXPECT_TRUE(Manager().TakeStarted().empty());
  for (size_t i = 0; i < SoundManager::kStartedKept + 5; ++i) Manager().PlaySound("Sounds/effect/half");
  EXPECT_EQ(Manager().TakeStarted().size(), SoundManager::kStartedKept) << "unread, only the latest are kept";
}

TEST_F(SoundTest, AnUnknownSoundPlaysNothingAndTakesNoPlayer) {
  Manager().PlaySound("Sounds/effect/nothing");
  // Both the one-shot and the loop must find the clip before they take a player, or failed
  // requests would fill the pool.
  Manager().PlayLoopSound("Sounds/effect/nothing", 2.0f);
  Manager().PlaySound("");
  EXPECT_TRUE(Effects().soundEffects.empty());
}

}  // namespace
}  // namespace summit
