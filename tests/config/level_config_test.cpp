/*
 * Checks how the text of a level file becomes a LevelConfig and what is refused on the way.
 * LevelConfig::Parse gives either a whole level or none, with the reason in the error string, so
 * the tests feed it small JSON texts and compare either the fields or the fault named. Rules that
 * need no file, such as which cards start open, are tried on configs built by hand. The
 * GameConfigs tests put a level file among temporary assets, make a world over them, and read the
 * level by its schedule, looking at the logged copy as well.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/log.h"
#include "support/table.h"
#include "config/level_config.h"
#include "flow/join_game_helper.h"

namespace {

using namespace summit;
using testing_board::Logged;
using testing_board::NewWorld;
using testing_board::TempAssets;

// A failed parse marks the test as failed but does not stop it, as an ASSERT cannot be used in a
// function that returns a value. The caller then goes on with an empty level, so it has to check a
// list's size, or use at(), before reading an element.
LevelConfig ParseOrFail(const std::string& text) {
  std::string error;
  auto level = LevelConfig::Parse(text, error);
  EXPECT_TRUE(level) << error;
  return level.value_or(LevelConfig{});
}

TEST(LevelFile, AbsentKeysKeepTheirZeroValues) {
  // An empty object is a valid card. Nothing is filled in for the level either: a missing Scale is
  // 0, not 1.
  const LevelConfig level = ParseOrFail(R"({"Cards": [{}]})");
  EXPECT_EQ(level.HandCount, 0);
  EXPECT_EQ(level.Scale, 0);
  ASSERT_EQ(level.Cards.size(), 1u);
  const CardConfig& card = level.Cards[0];
  EXPECT_EQ(card.CardType, CardType::Number);
  EXPECT_EQ(card.Position, (engine::Vec2{0, 0}));
  EXPECT_EQ(card.Index, 0);
  EXPECT_EQ(card.zIndex, 0);
  EXPECT_FALSE(card.IsOpen);
  EXPECT_TRUE(card.ExtraConfigs.empty());
  EXPECT_FALSE(card.HasExtraType(ExtraType::Rope));
  EXPECT_TRUE(level.Objects.empty());
}

TEST(LevelFile, ReadsEveryField) {
  const LevelConfig level = ParseOrFail(R"({"HandCount": 24, "Scale": 0.9,
      "Cards": [{"CardType": 3, "Position": {"x": -1.5, "y": 2}, "EulerAngles": 12.5, "Index": 17, "zIndex": 4,
                 "IsOpen": true, "ExtraConfigs": [{"ClassType": 7, "Index": 2}], "ExtraContent": "note"}],
      "Objects": [{"Type": "Totem", "Position": {"x": 3, "y": 4}, "EulerAngles": 90}]})");
  EXPECT_EQ(level.HandCount, 24);
  EXPECT_FLOAT_EQ(level.Scale, 0.9f);
  const CardConfig& card = level.Cards.at(0);
  // Kinds are stored in the file as bare numbers, 3 for Scarecrow and 7 for Rope, so renumbering
  // the enums would change what existing level files mean.
  EXPECT_EQ(card.CardType, CardType::Scarecrow);
  // GetPosition is not the raw Position: the file's y of 2 comes out as 2.38, while x is
  // unchanged.
  EXPECT_EQ(card.GetPosition(), (engine::Vec2{-1.5f, 2.38f}));
  EXPECT_FLOAT_EQ(card.EulerAngles, 12.5f);
  EXPECT_EQ(card.Index, 17);
  EXPECT_EQ(card.zIndex, 4);
  EXPECT_TRUE(card.IsOpen);
  ASSERT_EQ(card.ExtraConfigs.size(), 1u);
  EXPECT_EQ(card.ExtraConfigs[0].ClassType, ExtraType::Rope);
  EXPECT_EQ(card.ExtraConfigs[0].Index, 2);
  EXPECT_EQ(card.ExtraContent, "note");
  ASSERT_EQ(level.Objects.size(), 1u);
  EXPECT_EQ(level.Objects[0].Type, "Totem");
}

TEST(LevelFile, BatterKeyAndLockCardsAreLaidOutOpen) {
  struct Case {
    ExtraType extra;
    bool open;
  };
  for (auto [extra, open] : {Case{ExtraType::Batter, true}, Case{ExtraType::Key, true}, Case{ExtraType::Lock, true},
                             Case{ExtraType::Rope, false}, Case{ExtraType::Bomb, false}}) {
    CardConfig card;
    card.ExtraConfigs = {{extra, 0}};
    // IsOpen starts out false and the test never sets it, so Init alone can have opened the card,
    // judging by the extras assigned just before.
    card.Init();
    EXPECT_EQ(card.IsOpen, open) << static_cast<int>(extra);
  }
}

TEST(LevelFile, NumberGrowObstaclesMatchOnlyTheSameDirection) {
  struct Case {
    ExtraType kind;
    int fileIndex, askedIndex;
    bool has;
  };
  // The NumberGrow cases fit a comparison of remainders by 2, which keep their sign in C++: 3 and
  // 5 both leave 1, 4 leaves 0, and -1 and -3 both leave -1, unlike 1. For Rope the index plays no
  // part, so 3 matches 4.
  for (auto c : {Case{ExtraType::NumberGrow, 3, 5, true}, Case{ExtraType::NumberGrow, 3, 4, false},
                 Case{ExtraType::NumberGrow, -1, 1, false}, Case{ExtraType::NumberGrow, -1, -3, true},
                 Case{ExtraType::Rope, 3, 4, true}}) {
    CardConfig card;
    card.ExtraConfigs = {{c.kind, c.fileIndex}};
    EXPECT_EQ(card.HasExtraType(ExtraConfig{c.kind, c.askedIndex}), c.has) << c.fileIndex << " / " << c.askedIndex;
  }
  CardConfig bare;
  EXPECT_FALSE(bare.HasExtraType(ExtraConfig{ExtraType::Rope, 0}));
}

TEST(LevelFile, ALevelWithoutIntroductionsOffersTheStandardBoosters) {
  const LevelConfig level;
  using B = BoosterType;
  EXPECT_EQ(level.GetInsideBoosters({1, 0, 5}), (std::vector<B>{B::MultipleStreaks, B::FullFlip}));
  EXPECT_EQ(LevelConfig::GetOutsideBoosters(), (std::vector<B>{B::BellaBlessing, B::MultipleStreaks, B::FullFlip}));
  // The inside boosters come first and the outside ones follow unless already there, which puts
  // BellaBlessing last although it heads the outside list.
  EXPECT_EQ(level.GetBoosters({1, 0, 5}), (std::vector<B>{B::MultipleStreaks, B::FullFlip, B::BellaBlessing}));
}

TEST(LevelFile, MalformedTextsAreRefusedNamingTheFault) {
  struct Case {
    const char* text;
    const char* fault;
  };
  // Nothing is converted or cut to fit: 1 does not pass for true, 1.5 not for a whole number, and
  // 30000000000, too large for 32 bits, is refused instead of wrapping. The fault gives the path
  // to the member, with list places counted from 0.
  for (auto [text, fault] : {
           Case{R"({"Cards": [)", "not JSON"},
           Case{R"([1, 2])", "not a JSON object"},
           Case{R"({"HandCount": "many"})", "HandCount must be a whole number"},
           Case{R"({"HandCount": 30000000000})", "HandCount must be a whole number"},
           Case{R"({"Scale": "big"})", "Scale must be a number"},
           Case{R"({"Cards": {}})", "Cards must be a list"},
           Case{R"({"Cards": [7]})", "Cards[0] must be an object"},
           Case{R"({"Cards": [{}, {"zIndex": 1.5}]})", "Cards[1].zIndex must be a whole number"},
           Case{R"({"Cards": [{"Position": {"x": "left"}}]})", "Cards[0].Position.x must be a number"},
           Case{R"({"Cards": [{"IsOpen": 1}]})", "Cards[0].IsOpen must be true or false"},
           Case{R"({"Cards": [{"ExtraConfigs": [{"ClassType": true}]}]})", "Cards[0].ExtraConfigs[0].ClassType"},
           Case{R"({"Objects": [{"Type": 5}]})", "Objects[0].Type must be a text"},
       }) {
    std::string error;
    EXPECT_FALSE(LevelConfig::Parse(text, error)) << text;
    // Only a part of the message is compared, so a case may quote just its beginning.
    EXPECT_NE(error.find(fault), std::string::npos) << text << " gave: " << error;
  }
}

// Sizes and numbers far beyond any real level: each is refused with the member named, before the
// desk or the draw pile is made.
TEST(LevelFile, SizesAndNumbersBeyondAnyRealLevelAreRefused) {
  // Builds a level of n empty cards. Each is valid by itself, so their number is all that can be
  // refused.
  auto cards = [](size_t n) {
    std::string list;
    for (size_t i = 0; i < n; ++i) list += i ? ",{}" : "{}";
    return R"({"Cards": [)" + list + "]}";
  };
  std::string extras;
  // Seventeen sound extras, one more than a card may carry.
  for (int i = 0; i < 17; ++i) extras += i ? R"(,{"ClassType": 7})" : R"({"ClassType": 7})";
  struct Case {
    std::string text;
    const char* fault;
  };
  // 2147483647 and -2147483648 both fit a 32-bit int, so these cases reach the range check and not
  // the test for a whole number. The remaining values likewise have the right type and fail on
  // size alone.
  for (const auto& [text, fault] : {
           Case{R"({"HandCount": 1000000000})", "HandCount must be a whole number of at most 1000"},
           Case{cards(1001), "Cards must be a list of at most 1000"},
           Case{R"({"Cards": [{"ExtraConfigs": [)" + extras + "]}]}", "Cards[0].ExtraConfigs must be a list of at most 16"},
           Case{R"({"Cards": [{"Position": {"x": 1e30}}]})", "Cards[0].Position.x must be a number from -1000 to 1000"},
           Case{R"({"Cards": [{"Position": {"y": -1e4}}]})", "Cards[0].Position.y must be a number from"},
           Case{R"({"Scale": 1e30})", "Scale must be a number of at most 100"},
           Case{R"({"Cards": [{"EulerAngles": 1e9}]})", "Cards[0].EulerAngles must be a number from -3600 to 3600"},
           Case{R"({"Cards": [{"zIndex": 2147483647}]})", "Cards[0].zIndex must be a whole number from -100000 to 100000"},
           Case{R"({"Cards": [{"Index": -2147483648}]})", "Cards[0].Index must be a whole number from"},
           Case{R"({"Cards": [{"ExtraConfigs": [{"Index": 2147483647}]}]})", "Cards[0].ExtraConfigs[0].Index must be"},
           Case{R"({"Objects": [{"Position": {"x": 5e5}}]})", "Objects[0].Position.x must be a number from"},
       }) {
    std::string error;
    // Cut short because the text with 1001 cards runs to some 3000 characters.
    EXPECT_FALSE(LevelConfig::Parse(text, error)) << text.substr(0, 80);
    EXPECT_NE(error.find(fault), std::string::npos) << text.substr(0, 80) << " gave: " << error;
  }
  EXPECT_EQ(ParseOrFail(cards(1000)).Cards.size(), 1000u) << "the bound itself is taken";
}

TEST(GameConfigs, ALargeLevelFileIsLoggedAsItsStartAndItsSize) {
  TempAssets assets;
  // The padding sits inside a string member, so the text is still a valid level while growing to
  // 5063 bytes, well past what the log will print.
  std::string text = R"({"HandCount": 9, "Scale": 1, "Cards": [{}], "ExtraContent": ")" + std::string(5000, 'a') + "\"}";
  assets.Put("Games/Levels/1/4.json", text);
  auto world = NewWorld(assets);
  auto* configs = world->PersistentRoot().AddNew<GameConfigs>();
  engine::ClearLoggedLines();
  std::string error;
  ASSERT_TRUE(configs->GetLevelConfig(ScheduleData(1, 0, 4), error)) << error;
  const auto lines = engine::TakeLoggedLines();
  // Looked up by its prefix, since loading may log other lines too.
  auto line = std::find_if(lines.begin(), lines.end(), [](const std::string& l) { return l.starts_with("LEVEL CONFIG: "); });
  ASSERT_NE(line, lines.end());
  // The log keeps the first 2048 bytes, then gives the size of the whole text, so a cut line still
  // tells how long the file was.
  EXPECT_EQ(*line, "LEVEL CONFIG: " + text.substr(0, 2048) + "... (" + std::to_string(text.size()) + " bytes)");
}

TEST(GameConfigs, ReadsTheLevelFileOfTheGivenSchedule) {
  TempAssets assets;
  assets.Put("Games/Levels/2/25.json", R"({"HandCount": 9, "Scale": 1, "Cards": [{}]})");
  auto world = NewWorld(assets);
  auto* configs = world->PersistentRoot().AddNew<GameConfigs>();
  std::string error;
  // World and level make up the path, 2/25; the chapter of 0 does not appear in it.
  auto level = configs->GetLevelConfig(ScheduleData(2, 0, 25), error);
  ASSERT_TRUE(level) << error;
  EXPECT_EQ(level->HandCount, 9);
  EXPECT_EQ(configs->Schedule, ScheduleData(2, 0, 25));
  // A text below the limit is logged whole, with its size still added.
  EXPECT_TRUE(Logged("LEVEL CONFIG: {\"HandCount\": 9, \"Scale\": 1, \"Cards\": [{}]} (43 bytes)"));

  EXPECT_FALSE(configs->GetLevelConfig(ScheduleData(2, 0, 26), error));
  // The path in the message carries no .json ending, unlike the file put into the assets.
  EXPECT_EQ(error, "level file Games/Levels/2/26 not found");
}

}  // namespace
