/*
 * Checks the type catalogue: which boosters it offers at a level, what it introduces where, the
 * texts, pictures and labels it hands out, and what is left of it when its file is broken. Many
 * tests start a CatalogueWorld, which places a fixture file among temporary assets, makes a world
 * over them, sets the schedule and reads the catalogue through AppearNodeConfig::Get. Others pass
 * a text straight to Parse, or load a Table to see the catalogue's effect on a laid-out level. The
 * last one holds the catalogue in the source tree against the game's templates, enums and art.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <set>
#include <sstream>

#include "art/art.h"
#include "data/pack_data.h"
#include "support/table.h"
#include "board/card_manager.h"
#include "config/appear_node_config.h"
#include "config/level_config.h"
#include "engine/log.h"
#include "flow/join_game_helper.h"
#include "board/base_extra.h"
#include "board/board_data.h"

namespace {

using namespace summit;
using testing_board::Code;
using testing_board::Logged;
using testing_board::NoChances;
using testing_board::ReadFixture;
using testing_board::Table;
using testing_board::TempAssets;
using B = BoosterType;

// A running game over assets holding the fixture catalogue, at level `key`.
class CatalogueWorld {
 public:
  // The file goes in before the world is made over the assets. An empty fixture name leaves it
  // out, which is how the tests get a game without a catalogue.
  explicit CatalogueWorld(const ScheduleData& key, const std::string& fixture = "config/catalogue.json") {
    if (!fixture.empty()) assets_.PutFixture("Games/Configs/AppearNodeConfig.json", fixture);
    world_ = testing_board::NewWorld(assets_);
    JoinGameHelper::Instance()->SetSchedule(key);
  }
  const AppearNodeConfig& Catalogue() const { return AppearNodeConfig::Get(); }

 private:
  // Declared before world_ and so destroyed after it: the world never outlives the assets it was
  // made over.
  TempAssets assets_;
  std::unique_ptr<engine::World> world_;
};

TEST(TypeCatalogue, BoostersUsableAtALevel) {
  CatalogueWorld game({1, 0, 5});
  const AppearNodeConfig& c = game.Catalogue();
  // SnakeEliminate belongs to this list although the fixture introduces the snake only at level
  // 12; of the two boosters unlocked there, only BombEliminate waits for its level.
  const std::vector<B> always{B::FullFlip, B::MultipleStreaks, B::BellaBlessing, B::BurnRope, B::SnakeEliminate};
  EXPECT_EQ(c.GetBoosters({1, 0, 5}), always) << "nothing introduced yet";
  EXPECT_EQ(c.GetBoosters({1, 0, 11}), always);
  // The introducing level itself counts: 11 is still without BombEliminate, 12 has it, added at
  // the end. The comparison is of vectors, so the order is checked as well.
  EXPECT_EQ(c.GetBoosters({1, 0, 12}), (std::vector<B>{B::FullFlip, B::MultipleStreaks, B::BellaBlessing, B::BurnRope,
                                                        B::SnakeEliminate, B::BombEliminate}));
  EXPECT_EQ(c.GetBoosters({3, 0, 1}).back(), B::BombEliminate) << "a later world counts as later";
  EXPECT_EQ(AppearNodeConfig{}.GetBoosters({9, 0, 180}), always) << "an empty catalogue";

  struct Case {
    ScheduleData key;
    B type;
    bool usable;
  };
  // Rocket and GuessGame are usable from level 1 though GetBoosters does not list them.
  // VineEliminate is still refused at level 40, and the fixture introduces no vine.
  for (auto [key, type, usable] : {Case{{1, 0, 1}, B::Rocket, true}, Case{{1, 0, 1}, B::GuessGame, true},
                                   Case{{1, 0, 1}, B::BurnRope, true}, Case{{1, 0, 11}, B::BombEliminate, false},
                                   Case{{1, 0, 12}, B::BombEliminate, true}, Case{{1, 0, 40}, B::VineEliminate, false}}) {
    EXPECT_EQ(c.IsUsable(type, key), usable) << key.level << " " << BoosterTypeName(type);
  }
}

TEST(TypeCatalogue, RandomPrizesIncludeBurnRopeAndBombEliminateAlways) {
  // With no catalogue file nothing is introduced, so GetBoosters would leave BombEliminate out;
  // the random prizes must hold it all the same.
  CatalogueWorld game({1, 0, 1}, "");
  const AppearNodeConfig& c = game.Catalogue();
  EXPECT_TRUE(c.CardTypeNodeConfigs.empty());
  std::set<B> drawn;
  // Enough draws to see each kind: if the six are equally likely, the chance of missing one is
  // about 6 * (5/6)^300, far below one in a trillion. Comparing whole sets also catches a kind
  // that should not be drawn.
  for (int i = 0; i < 300; ++i) drawn.insert(c.GetRandomBooster({1, 0, 1}));
  EXPECT_EQ(drawn, (std::set<B>{B::BurnRope, B::SnakeEliminate, B::FullFlip, B::BellaBlessing, B::MultipleStreaks,
                                B::BombEliminate}));
}

TEST(TypeCatalogue, RandomAndPackLists) {
  CatalogueWorld game({1, 0, 1});
  const AppearNodeConfig& c = game.Catalogue();
  EXPECT_EQ(c.GetAllRandomBoosters(),
            (std::vector<B>{B::SnakeEliminate, B::BombEliminate, B::BurnRope, B::FullFlip, B::BellaBlessing, B::MultipleStreaks}));
  // The pack list is six further kinds followed by the six random ones, those in an order of their
  // own. Neither list takes a level.
  EXPECT_EQ(c.GetAllPackBoosters(), (std::vector<B>{B::FreePlay, B::Wild, B::Rocket, B::FreeWheelPlay, B::FreeSlotsPlay,
                                                    B::DoubleStar, B::FullFlip, B::MultipleStreaks, B::BellaBlessing,
                                                    B::BurnRope, B::SnakeEliminate, B::BombEliminate}));
}

TEST(TypeCatalogue, IntroductionsByLevelNumberAndUnlocksByExactKey) {
  CatalogueWorld game({1, 0, 1});
  const AppearNodeConfig& c = game.Catalogue();
  const CardTypeNodeConfig* first = c.GetCardType({1, 0, 12});
  ASSERT_TRUE(first);
  EXPECT_EQ(first->cardType, CardType::Snake);
  // The same pointer is expected, so the lookup must return the catalogue's own entry rather than
  // one built for the key.
  EXPECT_EQ(c.GetCardType({2, 0, 12}), first) << "only the level number counts";
  EXPECT_TRUE(c.HasExtraType({7, 3, 12}));
  EXPECT_FALSE(c.HasCardType({1, 0, 13}));
  // Level 12 introduces both a card and an extra, and each brings a booster; the card's is the one
  // returned.
  EXPECT_EQ(c.GetUnLockBooster({1, 0, 12}), B::SnakeEliminate) << "card introductions first";
  // GetCardType finds an entry for this very key, because it ignores the world. The unlock
  // compares the whole key, so a level number matching in another world unlocks nothing.
  EXPECT_EQ(c.GetUnLockBooster({2, 0, 12}), B::None) << "needs the exact key";
  EXPECT_EQ(c.GetUnLockBooster({2, 0, 30}), B::BurnRope);
  EXPECT_TRUE(c.HasCardType(CardType::Fox));
  EXPECT_FALSE(c.HasCardType(CardType::Rocket));
  EXPECT_TRUE(c.HasExtraType(ExtraType::Rope));
  EXPECT_FALSE(c.HasExtraType(ExtraType::Vine));
}

TEST(TypeCatalogue, BoosterTextsPicturesAndAmountLabels) {
  CatalogueWorld game({1, 0, 1});
  const AppearNodeConfig& c = game.Catalogue();
  EXPECT_EQ(c.GetBoosterTitle(B::Wild), "Wild Card") << "the first entry of the kind";
  EXPECT_EQ(c.GetBoosterQuestTitle(B::Wild), "Wild");
  EXPECT_EQ(c.GetBoosterDescription(B::Wild), "Any card goes on it.");
  EXPECT_EQ(c.GetBoosterSprite(B::Wild), "ui/booster/Wild");
  EXPECT_EQ(c.GetBoosterMiniSprite(B::Wild), "ui/booster_mini/Wild");
  // Emptied first, so that the line expected below can only come from the lookups of Undo.
  engine::ClearLoggedLines();
  EXPECT_EQ(c.GetBoosterTitle(B::Undo), "");
  EXPECT_EQ(c.GetBoosterDescription(B::Undo), "");
  // A missing text is an empty string, but a missing picture is no value at all, so callers have
  // to test it before use.
  EXPECT_EQ(c.GetBoosterSprite(B::Undo), std::nullopt);
  EXPECT_TRUE(Logged("KHHONG CO HINH: Undo: the type catalogue has no picture for this booster"));

  struct Case {
    B type;
    int number;
    const char* label;
  };
  // The unlimited kinds count minutes: below 60 the label keeps them, from there it shows hours.
  // 90 minutes are 1.5 hours and give "x2 Hours", where plain integer division would give 1. Other
  // kinds show the bare amount with a comma between thousands.
  for (auto [type, number, label] : {Case{B::UnlimitedPlay, 30, "x30 Min"}, Case{B::UnlimitedPlay, 120, "x2 Hours"},
                                     Case{B::UnlimitedPlay, 59, "x59 Min"}, Case{B::UnlimitedDoubleStar, 90, "x2 Hours"},
                                     Case{B::Wild, 1500, "x1,500"}, Case{B::Coins, 1234567, "x1,234,567"},
                                     Case{B::Rocket, 3, "x3"}}) {
    EXPECT_EQ(AppearNodeConfig::GetBoosterByNumber(type, number), label);
  }
}

TEST(TypeCatalogue, BackgroundsAndCardBacks) {
  CatalogueWorld game({2, 0, 25});
  const AppearNodeConfig& c = game.Catalogue();
  ASSERT_TRUE(c.GetBackgroundModel({2, 0, 40}));
  // The game itself stands at level 25; the key passed in decides, so 2/40 finds a picture and
  // 3/41 finds none.
  EXPECT_EQ(c.GetBackgroundModel({2, 0, 40})->sprBackground, "bg/table2");
  EXPECT_EQ(c.GetBackgroundModel({3, 0, 41}), nullptr);
  ASSERT_TRUE(c.GetPokerModel(2));
  EXPECT_EQ(c.GetPokerModel(2)->name, "Crimson");
  EXPECT_EQ(c.GetPokerModel(9), nullptr);
  ASSERT_TRUE(c.GetUserPoker(BoardData::UserPoker()));
  EXPECT_EQ(c.GetUserPoker(BoardData::UserPoker())->id, 1) << "a new player's back";
}

TEST(TypeCatalogue, ABrokenOrMissingCatalogueIsLoggedAndLosesOnlyWhatIsBroken) {
  engine::ClearLoggedLines();
  // Parse returns a catalogue in any case. A text that cannot be read gives an empty one and a
  // logged line, not a failure the caller must handle.
  const AppearNodeConfig notJson = AppearNodeConfig::Parse("{ not json");
  EXPECT_TRUE(Logged("APPEAR NODE CONFIG: not JSON"));
  EXPECT_TRUE(notJson.CardTypeNodeConfigs.empty());

  // Faults are dropped at the smallest level that holds them. Of the three card entries only the
  // middle one is sound and stays; the extras are an object instead of a list, so that whole
  // member stays empty; the first card back has a number for its picture and goes, the second
  // stays although it names no picture.
  const AppearNodeConfig partly = AppearNodeConfig::Parse(R"({
    "CardTypeNodeConfigs": [{"cardType": "fox"}, {"cardType": 10, "scheduleData": {"level": 7}}, 3],
    "ExtraTypeNodeConfigs": {"extraType": 7},
    "PokerModels": [{"id": 4, "name": "Four", "spr": 12}, {"id": 5, "name": "Five"}]})");
  ASSERT_EQ(partly.CardTypeNodeConfigs.size(), 1u);
  // The survivor moves up to index 0 in the result, while the logged fault counts places in the
  // file, where index 0 is the entry that was refused.
  EXPECT_EQ(partly.CardTypeNodeConfigs[0].scheduleData.level, 7);
  EXPECT_TRUE(Logged("CardTypeNodeConfigs[0].cardType must be"));
  EXPECT_TRUE(partly.ExtraTypeNodeConfigs.empty());
  ASSERT_EQ(partly.PokerModels.size(), 1u);
  EXPECT_EQ(partly.PokerModels[0].id, 5);

  CatalogueWorld missing({1, 0, 1}, "");
  // Cleared after the world is made, so the message must come from asking for the catalogue.
  engine::ClearLoggedLines();
  EXPECT_TRUE(missing.Catalogue().BoosterTypeConfigs.empty());
  EXPECT_TRUE(Logged("APPEAR NODE CONFIG: Games/Configs/AppearNodeConfig not found"));
}

// Example of the level file: a level introducing the snake (booster 604) and the bomb (605), with both in its file.
TEST(TypeCatalogue, ALevelOffersTheBoostersOfWhatItIntroduces) {
  std::string error;
  const auto level = LevelConfig::Parse(ReadFixture("config/intro_level.json"), error);
  ASSERT_TRUE(level) << error;
  LevelConfig plain = *level;
  // With its cards gone this copy no longer contains the snake or the bomb, while the schedule can
  // still be the level that introduces them.
  plain.Cards.clear();
  struct Case {
    ScheduleData key;
    const LevelConfig* file;
    std::vector<B> inside, all;
  };
  // An introduction shapes the offer only if the level is the introducing one and its file holds
  // the kinds. The second case lacks the cards, the third has the wrong level, and both fall back
  // to the standard pair. In the first, the two unlocked boosters come ahead of MultipleStreaks
  // and FullFlip drops out of the inside list, to return at the end of the full one.
  for (const auto& c : {Case{{1, 0, 12}, &*level, {B::BombEliminate, B::SnakeEliminate, B::MultipleStreaks},
                             {B::BombEliminate, B::SnakeEliminate, B::MultipleStreaks, B::BellaBlessing, B::FullFlip}},
                        Case{{1, 0, 12}, &plain, {B::MultipleStreaks, B::FullFlip}, {B::MultipleStreaks, B::FullFlip, B::BellaBlessing}},
                        Case{{1, 0, 13}, &*level, {B::MultipleStreaks, B::FullFlip}, {B::MultipleStreaks, B::FullFlip, B::BellaBlessing}}}) {
    // GetInsideBoosters is given only a key, so the catalogue it consults has to be that of a
    // running game; each case gets a fresh one.
    CatalogueWorld game(c.key);
    EXPECT_EQ(c.file->GetInsideBoosters(c.key), c.inside) << c.key.level;
    EXPECT_EQ(c.file->GetBoosters(c.key), c.all) << c.key.level;
  }
}

// A kind the game does not play, or none at all, named by an introduction is never offered: not
// on the level, not among the usable boosters, not as a prize.
TEST(TypeCatalogue, KindsWithoutEffectAreNeverOffered) {
  std::string error;
  const auto level = LevelConfig::Parse(ReadFixture("config/intro_level.json"), error);
  ASSERT_TRUE(level) << error;
  const ScheduleData key{1, 0, 12};
  CatalogueWorld game(key, "config/unplayed_booster.json");
  // The introduction adds nothing, so the level offers the same two kinds as one that introduces
  // nothing.
  EXPECT_EQ(level->GetInsideBoosters(key), (std::vector<B>{B::MultipleStreaks, B::FullFlip}));
  const auto usable = game.Catalogue().GetBoosters(key);
  EXPECT_EQ(std::count(usable.begin(), usable.end(), B::CheeseTactics), 0);
  // The draw is random, so it is repeated: were the kind one of seven equal prizes, 200 draws
  // would miss it less than once in a trillion runs.
  for (int i = 0; i < 200; ++i) EXPECT_NE(game.Catalogue().GetRandomBooster(key), B::CheeseTactics);
}

TEST(TypeCatalogue, AnIntroductionLevelKeepsTheFilesFaces) {
  for (int levelNumber : {12, 13}) {
    const ScheduleData key{1, 0, levelNumber};
    // The same level file is loaded twice; the catalogue makes 12 an introduction level and 13 an
    // ordinary one.
    Table table({.level = "config/intro_level.json", .key = key, .chances = NoChances(),
                 .files = {{"Games/Configs/AppearNodeConfig.json", "config/catalogue.json"}}});
    table.Load();
    // Two cards are compared because a single face dealt anew could match the file's by chance.
    const bool kept = table.Card(0)->Config.Index == 7 && table.Card(3)->Config.Index == 33;
    EXPECT_EQ(kept, levelNumber == 12) << levelNumber;
  }
}

TEST(TypeCatalogue, TheTableShowsItsWorldsBackgroundAndThePlayersCardBack) {
  Table table({.level = "cards/coin.json", .key = {2, 0, 22}, .chances = NoChances(),
               .files = {{"Games/Configs/AppearNodeConfig.json", "config/catalogue.json"}}});
  table.Load();
  const engine::Node* background = table.Scene().FindDeep("background");
  ASSERT_TRUE(background);
  EXPECT_EQ(background->sprite->image, "bg/table2");
  EXPECT_EQ(table.Card(1)->BackgroundPoker->sprite->image, "Prefabs/Pokers/Backs/1");
  EXPECT_EQ(table.Card(0)->BackgroundPoker->sprite->image, "Prefabs/Pokers/CoinBackgroundPoker") << "a coin card keeps its back";

  // The level file and catalogue are the same as above, so only the world in the key can account
  // for the other picture. The table then shows its default instead of an empty background.
  Table elsewhere({.level = "cards/coin.json", .key = {3, 0, 42}, .chances = NoChances(),
                   .files = {{"Games/Configs/AppearNodeConfig.json", "config/catalogue.json"}}});
  elsewhere.Load();
  EXPECT_EQ(elsewhere.Scene().FindDeep("background")->sprite->image, "bg/table") << "no picture for world 3";
}

// The shipped catalogue: every introduction names a kind the game can build, on a level of
// islands 1 to 5 after the lessons, with a hint; every booster it names has its texts.
TEST(TypeCatalogue, TheShippedCatalogueIsComplete) {
  // Read from the source tree, not from the temporary assets the world below is made over.
  std::ifstream in(std::string(SUMMIT_SOURCE_DIR) + "/assets/Games/Configs/AppearNodeConfig.json");
  ASSERT_TRUE(in);
  std::ostringstream text;
  text << in.rdbuf();
  // Parse logs what it drops, so an empty log after it shows that no entry was lost and the loops
  // below see the complete file.
  engine::ClearLoggedLines();
  TempAssets assets;
  auto world = testing_board::NewWorld(assets);
  const AppearNodeConfig c = AppearNodeConfig::Parse(text.str());
  EXPECT_TRUE(engine::TakeLoggedLines().empty()) << "nothing in it is broken";
  auto& resources = world->GetResources();
  std::set<B> named;
  auto checkIntro = [&](const std::string& guide, const ScheduleData& key, const std::string& what) {
    EXPECT_FALSE(guide.empty()) << what;
    EXPECT_LE(guide.size(), 140u) << what << ": a short hint";
    // Levels 1 and 2 are the lessons, so the first introduction may come at 3.
    EXPECT_GE(key.level, 3) << what;
    EXPECT_LE(key.level, 100) << what;
    // Twenty levels make a world, and the division is whole: level 20 gives 19 / 20 + 1 = 1, level
    // 21 gives 20 / 20 + 1 = 2, and level 100 gives 5.
    EXPECT_EQ(key.world, (key.level - 1) / 20 + 1) << what;
    EXPECT_EQ(key.chapter, 0) << what;
  };
  std::set<CardType> cards;
  for (const auto& e : c.CardTypeNodeConfigs) {
    const std::string what = CardTypeName(e.cardType);
    EXPECT_TRUE(resources.HasTemplate(CardManager::TemplatePath(e.cardType))) << what;
    checkIntro(e.guide, e.scheduleData, what);
    cards.insert(e.cardType);
    if (e.booster != B::None) named.insert(e.booster);
  }
  // These eight must be present but others may be too, whereas the extras below have to match
  // their set exactly.
  for (CardType kind : {CardType::Wild, CardType::Color, CardType::Fork, CardType::Snake, CardType::Fox,
                        CardType::Golden, CardType::Rocket, CardType::Coin}) {
    EXPECT_TRUE(cards.count(kind)) << CardTypeName(kind) << " is introduced";
  }
  std::set<ExtraType> extras;
  for (const auto& e : c.ExtraTypeNodeConfigs) {
    const std::string what = ExtraTypeName(e.extraType);
    EXPECT_TRUE(resources.HasTemplate(ExtraManager::TemplatePath(e.extraType))) << what;
    checkIntro(e.guide, e.scheduleData, what);
    extras.insert(e.extraType);
    if (e.booster != B::None) named.insert(e.booster);
  }
  EXPECT_EQ(extras, (std::set<ExtraType>{ExtraType::Rope, ExtraType::Bomb}));
  // Adds each listed kind except None, so texts and pictures are demanded even of boosters that no
  // introduction names.
  for (const auto& [type, name] : EnumNames<B>::Get()) {
    if (type != B::None) named.insert(type);
  }
  // Every kind has its texts and both pictures, all of them drawn by the game's art.
  for (B type : named) {
    EXPECT_FALSE(c.GetBoosterTitle(type).empty()) << BoosterTypeName(type);
    EXPECT_FALSE(c.GetBoosterDescription(type).empty()) << BoosterTypeName(type);
    EXPECT_FALSE(c.GetBoosterQuestTitle(type).empty()) << BoosterTypeName(type);
    for (const auto& picture : {c.GetBoosterSprite(type), c.GetBoosterMiniSprite(type)}) {
      // Has to stop the test, since the next line dereferences the optional.
      ASSERT_TRUE(picture) << BoosterTypeName(type);
      EXPECT_TRUE(art::MakeImage(*picture, 0.5f)) << *picture;
    }
  }
  // Asks for the first level of each world: 1, 21, 41, 61 and 81.
  for (int w = 1; w <= 5; ++w) EXPECT_TRUE(c.GetBackgroundModel({w, 0, 20 * (w - 1) + 1})) << "world " << w;
  std::set<int> backs;
  for (const auto& p : c.PokerModels) {
    // Card backs are looked up by id, so a repeated one would make the lookup ambiguous; insert
    // reports a repeat as false.
    EXPECT_TRUE(backs.insert(p.id).second) << p.id;
    EXPECT_FALSE(p.spr.empty() || p.icon.empty() || p.name.empty()) << p.id;
  }
  EXPECT_TRUE(c.GetPokerModel(1)) << "the back every player starts with";
}

}  // namespace
