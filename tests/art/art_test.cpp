/*
 * Checks the generated card faces, pictures, app icon and sounds by properties a player would
 * notice, with no stored reference files. Picture tests render through MakeImage and read the RGBA
 * bytes: a hash tells pictures apart, and the mean of the inked pixels tells their colour. Sound
 * tests build clips through MakeClip and measure the samples for peak, loudness, pitch and length.
 * The four-colour deck setting lasts beyond the call that makes it, so the test that turns it on
 * turns it off again.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "art/art.h"
#include "engine/hash.h"

namespace art {
namespace {

// Hashes the pixel bytes without the width or height, so it speaks of the picture's content alone.
// Tests put the result in a set, where a failed insert means a repeated picture.
size_t Fingerprint(const engine::Image& img) {
  engine::Fnv1a h;
  h.Bytes(img.rgba.data(), img.rgba.size());
  return h.h;
}

// The mean colour of the pixels in a box of the picture that are not near-white.
struct Ink {
  float r = 0, g = 0, b = 0;
  int count = 0;
};
Ink InkIn(const engine::Image& img, int x0, int y0, int x1, int y1) {
  Ink ink;
  for (int y = y0; y < y1; ++y) {
    for (int x = x0; x < x1; ++x) {
      const uint8_t* p = &img.rgba[(static_cast<size_t>(y) * img.width + x) * 4];
      // Skips paper, where the channels add up to more than 600, and thin edges with alpha under
      // 200. Pure red adds up to 255 and counts; a light grey of 210 adds up to 630 and does not.
      if (p[0] + p[1] + p[2] > 600 || p[3] < 200) continue;
      ink.r += p[0];
      ink.g += p[1];
      ink.b += p[2];
      ++ink.count;
    }
  }
  if (ink.count) ink.r /= static_cast<float>(ink.count), ink.g /= static_cast<float>(ink.count), ink.b /= static_cast<float>(ink.count);
  return ink;
}

TEST(CardArt, EveryFaceIsACardSizedPictureOfItsOwn) {
  std::set<size_t> seen;
  for (int code = 1; code <= 52; ++code) {
    const std::string name = CardFaceName(code);
    auto img = MakeImage(name, 0.3f);
    ASSERT_TRUE(img && img->Valid()) << name;
    // The shape is 2.46 / 1.67, about 1.473. The tolerance covers rounding to whole pixels, since
    // at this scale a 167 by 246 card is only about 50 by 74.
    EXPECT_NEAR(static_cast<float>(img->height) / static_cast<float>(img->width), 2.46f / 1.67f, 0.02f) << name;
    EXPECT_TRUE(seen.insert(Fingerprint(*img)).second) << name << " looks like another face";
  }
  EXPECT_EQ(CardFaceName(1), "a1");
  EXPECT_EQ(CardFaceName(13), "a13");
  EXPECT_EQ(CardFaceName(14), "b1");
  EXPECT_EQ(CardFaceName(52), "d13");
  EXPECT_EQ(CardFaceName(0), "");
  EXPECT_EQ(CardFaceName(53), "");
}

TEST(CardArt, TheCornerIndexCarriesTheSuitColourAndTheFourColourDeckSeparatesAllSuits) {
  auto corner = [](const std::string& name) {
    auto img = MakeImage(name, 1);
    return InkIn(*img, 0, 0, img->width, img->height / 4);
  };
  const Ink spade = corner("a5"), heart = corner("b5"), club = corner("c5"), diamond = corner("d5");
  EXPECT_GT(spade.count, 200);
  EXPECT_LT(spade.r, 80);
  EXPECT_GT(heart.r, 150);
  EXPECT_LT(heart.g, 90);
  EXPECT_NEAR(diamond.r, heart.r, 10) << "two colours: diamonds are red like hearts";
  // The setting changes pictures made after it, so the three corners are rendered between the two
  // calls. It goes back before the checks, so that later tests get the two-colour deck.
  SetFourColourDeck(true);
  const Ink club4 = corner("c5"), diamond4 = corner("d5"), spade4 = corner("a5");
  SetFourColourDeck(false);
  EXPECT_GT(club4.g, club4.r + 40) << "clubs turn green";
  EXPECT_GT(diamond4.b, diamond4.r + 40) << "diamonds turn blue";
  EXPECT_NEAR(spade4.r, spade.r, 2);
  EXPECT_NEAR(club.r, spade.r, 10);
}

TEST(CardArt, NamedPicturesExistAndOtherNamesDoNot) {
  std::vector<std::string> names = {"Prefabs/Pokers/BackgroundPoker", "Prefabs/Pokers/NumberPoker", "Prefabs/Pokers/WildPoker", "Prefabs/Pokers/GoldenPoker",
                                    "Prefabs/Pokers/RocketPoker", "Prefabs/Pokers/CoinPoker", "Prefabs/Pokers/CoinBackgroundPoker",
                                    "Prefabs/Pokers/ForkPoker", "Prefabs/Pokers/SnakePoker", "Prefabs/Pokers/FoxPoker",
                                    "Games/Cards/Extras/red", "Games/Cards/Extras/black", "Games/Extras/cobweb", "Games/Extras/bomb",
                                    "Games/Objects/totem", "Games/Prefabs/Boosters/rocket", "ui/panel", "ui/button", "ui/banner", "ui/bar_frame", "ui/bar_fill",
                                    "ui/bar_light", "ui/curtain_left", "ui/curtain_right", "ui/curtain_top", "ui/curtain_down",
                                    "ui/coin", "ui/star", "ui/star_empty", "ui/diamond", "ui/icon_undo", "ui/icon_close",
                                    "ui/icon_settings", "ui/dot", "ui/dot_on", "ui/field", "bg/loading", "bg/table", "bg/map",
                                    "bg/island", "map/marker", "map/level", "map/cloud"};
  // Starts at 2 because back 1 has the same pixels as Prefabs/Pokers/BackgroundPoker, which is
  // already in the list and would fail the insert below.
  for (int id = 2; id <= kCardBackCount; ++id) names.push_back(CardBackName(id));
  for (int i = 1; i <= 6; ++i) names.push_back("bg/table" + std::to_string(i));
  std::set<size_t> seen;
  for (const auto& name : names) {
    auto img = MakeImage(name, 0.25f);
    ASSERT_TRUE(img && img->Valid()) << name;
    EXPECT_TRUE(seen.insert(Fingerprint(*img)).second) << name << " looks like another picture";
  }
  for (const char* name : {"", "a0", "a14", "e1", "a1x", "Prefabs/Pokers/Backs/0", "Prefabs/Pokers/Backs/9", "bg/table7", "ui/nothing"}) {
    EXPECT_FALSE(MakeImage(name, 1).has_value()) << name;
  }
  EXPECT_FALSE(MakeImage("a1", 0).has_value());
  EXPECT_EQ(MakeImage(CardBackName(1), 0.25f)->rgba, MakeImage("Prefabs/Pokers/BackgroundPoker", 0.25f)->rgba)
      << "the default back is the first of the set";
}

TEST(CardArt, SlicedPicturesKeepTheirCornersInAThreeBorderSquare) {
  for (const char* name : {"ui/panel", "ui/button", "ui/banner", "ui/bar_fill", "ui/curtain_left"}) {
    auto img = MakeImage(name, 1);
    ASSERT_TRUE(img) << name;
    EXPECT_GT(img->border, 0) << name;
    EXPECT_EQ(img->width, 3 * img->border) << name;
    EXPECT_EQ(img->rgba[3], 0) << name << ": the corner is rounded off";
  }
}

TEST(CardArt, PicturesScaleWithTheOutput) {
  auto full = MakeImage("a1", 1), small = MakeImage("a1", 0.5f);
  EXPECT_EQ(full->width, 167);
  EXPECT_EQ(full->height, 246);
  // Half of 167 is 83.5, so the tolerance of 1 accepts rounding either way.
  EXPECT_NEAR(small->width, 84, 1);
}

TEST(CardArt, TheIconIsTheSnowySummitInARoundedSquareAtEverySize) {
  for (int size : {16, 48, 256}) {
    const engine::Image icon = AppIcon(size);
    ASSERT_TRUE(icon.Valid()) << size;
    EXPECT_EQ(icon.width, size);
    EXPECT_EQ(icon.height, size);
    // Points at a pixel's four bytes inside icon, so the pointer is good only while that picture
    // lives. At size 16 the snow is read at (8, 4) and the sky at (3, 4).
    auto at = [&](int x, int y) { return &icon.rgba[(static_cast<size_t>(y) * size + x) * 4]; };
    EXPECT_LT(at(0, 0)[3], 16) << size << ": the corner is rounded off";
    EXPECT_LT(at(size - 1, size - 1)[3], 16) << size;
    EXPECT_EQ(at(size / 2, 0)[3], 255) << size << ": the edges are whole";
    EXPECT_EQ(at(0, size / 2)[3], 255) << size;
    // Snow at the top of the middle, night sky beside it.
    const uint8_t *snow = at(size / 2, size * 3 / 10), *sky = at(size / 5, size * 3 / 10);
    EXPECT_GT(snow[0] + snow[1] + snow[2], 600) << size;
    EXPECT_LT(sky[0] + sky[1] + sky[2], 300) << size;
  }
}

// Widens before taking the absolute value, because 32768, the size of the lowest 16-bit sample,
// does not fit in 16 bits. An empty clip gives 0.
int Peak(const engine::ClipData& clip) {
  int peak = 0;
  for (int16_t s : clip.samples) peak = std::max(peak, std::abs(static_cast<int>(s)));
  return peak;
}

// Zero crossings per second over the opening tenth of a second: the pitch of a plain tone.
float Pitch(const engine::ClipData& clip) {
  const size_t n = static_cast<size_t>(clip.rate / 10);
  int crossings = 0;
  for (size_t i = 1; i < n && i < clip.samples.size(); ++i) crossings += (clip.samples[i - 1] < 0) != (clip.samples[i] < 0);
  // A tone crosses zero twice a cycle, so crossings in a tenth of a second times 5 give hertz: 440
  // Hz makes about 88 crossings, and 88 * 5 = 440.
  return static_cast<float>(crossings) * 5;
}

// Every effect: short, as loud as the others (the clicks and ticks that come in quick runs a little
// softer), peaks under -1 dBFS, and ends that start and stop without a click.
TEST(SoundArt, EveryEffectIsShortCleanAndAsLoudAsTheOthers) {
  const std::set<std::string> ticks = {"effect_ui_click", "effect_ui_percent", "effect_ui_inbox_tapread",
                                       "effect_card_boomclick", "effect_ui_coin_count", "effect_ui_coin_countshort"};
  // One decibel down is a factor of 10^(-1/20), about 0.89125, and 32767 * 0.89125 is about 29204.
  constexpr int kMinusOneDb = 29204;  // -1 dBFS
  for (const auto& path : EffectPaths()) {
    auto clip = MakeClip(path);
    ASSERT_TRUE(clip && !clip->samples.empty()) << path;
    EXPECT_LE(clip->Length(), 2.0f) << path;
    const int peak = Peak(*clip);
    EXPECT_LT(peak, kMinusOneDb) << path;
    const std::string name = path.substr(path.rfind('/') + 1);
    EXPECT_NEAR(Loudness(*clip), ticks.count(name) ? -26 : -20, 1.0) << path;
    const auto& s = clip->samples;
    // Half a millisecond at the start and two at the end: 22 and 88 samples at a rate of 44100.
    const size_t head = static_cast<size_t>(clip->rate) / 2000, tail = static_cast<size_t>(clip->rate) / 500;
    EXPECT_EQ(s.front(), 0) << path;
    for (size_t i = 0; i < head; ++i) EXPECT_LE(std::abs(static_cast<int>(s[i])), peak / 6) << path << " starts with a click";
    for (size_t i = s.size() - tail; i < s.size(); ++i) EXPECT_LE(std::abs(static_cast<int>(s[i])), peak / 10) << path << " ends with a click";
  }
}

// The loudness measure against its calibration: a full-scale 1 kHz sine reads -3, one 20 dB softer
// -23, and a rumble far below what the ear weighs much less.
TEST(SoundArt, LoudnessReadsAsTheEarHears) {
  auto sine = [](float freq, float amplitude) {
    engine::ClipData clip;
    clip.rate = 44100;
    for (int i = 0; i < 44100; ++i) clip.samples.push_back(static_cast<int16_t>(std::lround(32767 * amplitude * std::sin(2 * 3.14159265 * freq * i / 44100))));
    return clip;
  };
  EXPECT_NEAR(Loudness(sine(997, 1)), -3.0f, 0.3f);
  // A tenth of the amplitude is 20 * log10(0.1) = -20 dB, which takes -3 to -23.
  EXPECT_NEAR(Loudness(sine(997, 0.1f)), -23.0f, 0.3f);
  EXPECT_LT(Loudness(sine(20, 1)), -15.0f);
  EXPECT_LT(Loudness(engine::ClipData{}), -90.0f);
}

TEST(SoundArt, TheLinkSoundsRiseInPitch) {
  float previous = 0;
  for (int step = 1; step <= 14; ++step) {
    const std::string path = "Sounds/effect/effect_card_tripeaks" + std::to_string(step);
    const float pitch = Pitch(*MakeClip(path));
    // A semitone is a factor of about 1.059, so 1.04 asks for a clear rise while allowing for the
    // coarse measure, in which one crossing counts as 5 Hz. The first step has only to beat 0.
    EXPECT_GT(pitch, previous * 1.04f) << path;
    previous = pitch;
  }
  EXPECT_FALSE(MakeClip("Sounds/effect/effect_card_tripeaks15").has_value());
  EXPECT_FALSE(MakeClip("Sounds/effect/effect_card_tripeaks0").has_value());
}

TEST(SoundArt, TheMusicLoopsAreLongSoftAndJoinWithoutAJump) {
  PrepareMusic();
  for (const auto& path : MusicPaths()) {
    auto clip = MakeClip(path);
    ASSERT_TRUE(clip) << path;
    EXPECT_GT(clip->Length(), 10.0f) << path;
    EXPECT_LT(Peak(*clip), 32767 / 2) << path;
    // In a loop the last sample is followed by the first, so their difference is the step heard at
    // the join. It is taken in int because two 16-bit samples can lie up to 65535 apart.
    const int jump = std::abs(static_cast<int>(clip->samples.front()) - static_cast<int>(clip->samples.back()));
    EXPECT_LT(jump, 2000) << path << " clicks where the loop joins";
    auto quiet = ClipProvider(true)(path);
    ASSERT_TRUE(quiet) << path;
    EXPECT_NEAR(quiet->Length(), clip->Length(), 0.02f) << path << ": the silent stand-in lasts as long";
  }
}

TEST(SoundArt, UnknownSoundsAreNothingAndTheMisspelledFolderFindsItsEffect) {
  EXPECT_FALSE(MakeClip("Sounds/effect/nothing").has_value());
  EXPECT_FALSE(MakeClip("Sounds/music/nothing").has_value());
  EXPECT_FALSE(MakeClip("effect_ui_click").has_value());
  // The three f's are meant: this spelling must lead to the same samples as the proper folder, so
  // do not correct it.
  auto typo = MakeClip("Sounds/efffect/effect_ui_booster_scissors");
  auto proper = MakeClip("Sounds/effect/effect_ui_booster_scissors");
  ASSERT_TRUE(typo && proper);
  EXPECT_EQ(typo->samples, proper->samples);
}

}  // namespace
}  // namespace art
