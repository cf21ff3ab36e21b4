// Checks of the shipped levels: every level parses, fits the view, deals with a card to play and
// every card reachable, and has a desk and draw pile of its own; the committed sweep still
// describes the committed files and lies within each island's bounds; the lessons work with their
// fixed draw piles; a strong player can afford every island from what it earned before, and a
// casual one never runs out on the first two islands; a lucky win pays a handful of tickets.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <spdlog/spdlog.h>

#include <map>
#include <set>

#include "config/level_config.h"
#include "config/level_info_data.h"
#include "lib/economy.h"
#include "lib/game_deal.h"
#include "lib/layouts.h"
#include "lib/lessons.h"
#include "lib/level_writer.h"
#include "lib/solver.h"
#include "lib/sweep.h"

namespace {

const std::string kAssets = std::string(SUMMIT_SOURCE_DIR) + "/assets";
constexpr int kLastLevel = 200;

struct Quiet {
  Quiet() { spdlog::set_level(spdlog::level::off); }
  ~Quiet() { spdlog::set_level(spdlog::level::info); }
};

std::optional<summit::LevelInfoData> Economics(int level) {
  const auto text = content::ReadFile(content::EconomicsPath(kAssets, level));
  std::string error;
  return text ? summit::LevelInfoData::Parse(*text, error) : std::nullopt;
}

// Whether removing cards in some order empties the desk: the cover relation has no cycle.
bool EveryCardReachable(const content::Deal& deal) {
  std::vector<bool> gone(deal.desk.size(), false);
  for (size_t removed = 0; removed < deal.desk.size();) {
    bool progress = false;
    for (size_t i = 0; i < deal.desk.size(); ++i) {
      if (gone[i]) continue;
      bool free = true;
      for (int j : deal.desk[i].coveredBy) free = free && gone[static_cast<size_t>(j)];
      if (free) {
        gone[i] = true;
        ++removed;
        progress = true;
      }
    }
    if (!progress) return false;
  }
  return true;
}

}  // namespace

TEST(ShippedLevels, ParseFitTheViewAndHaveEconomics) {
  for (int level = 0; level <= kLastLevel; ++level) {
    const auto text = content::ReadFile(content::LevelPath(kAssets, level));
    ASSERT_TRUE(text) << "level " << level << " is not shipped";
    std::string error;
    const auto config = summit::LevelConfig::Parse(*text, error);
    ASSERT_TRUE(config) << "level " << level << ": " << error;
    ASSERT_TRUE(Economics(level)) << "level " << level << " has no economics record";
    std::vector<content::Slot> slots;
    for (const auto& card : config->Cards) slots.push_back({card.Position.x, card.Position.y, card.EulerAngles, card.zIndex});
    EXPECT_EQ(content::CheckLayout(slots, config->Scale), std::vector<std::string>{}) << "level " << level;
  }
}

TEST(ShippedLevels, DealWithACardToPlayAndEveryCardReachable) {
  Quiet quiet;
  for (int level = 0; level <= kLastLevel; ++level) {
    const auto deal = content::DealFromGame({kAssets, content::WorldOfLevel(level), level, 1, level <= 2});
    ASSERT_TRUE(deal) << "level " << level << " does not start";
    const bool uncovered = std::any_of(deal->desk.begin(), deal->desk.end(), [](const auto& c) { return c.coveredBy.empty(); });
    EXPECT_TRUE(uncovered) << "level " << level;
    EXPECT_TRUE(EveryCardReachable(*deal)) << "level " << level;
  }
}

// No two levels play alike: past the lessons, no level has the desk and the draw pile of another.
TEST(ShippedLevels, EveryLevelHasADeskAndDrawPileOfItsOwn) {
  std::map<std::string, int> seen;
  for (int level = 0; level <= kLastLevel; ++level) {
    std::string error;
    const auto config = summit::LevelConfig::Parse(content::ReadFile(content::LevelPath(kAssets, level)).value_or(""), error);
    ASSERT_TRUE(config) << "level " << level;
    std::vector<std::tuple<float, float, float, int>> desk;
    for (const auto& card : config->Cards) desk.emplace_back(card.Position.x, card.Position.y, card.EulerAngles, card.zIndex);
    std::sort(desk.begin(), desk.end());
    std::string key = std::to_string(config->HandCount) + "/" + std::to_string(config->Scale);
    for (const auto& [x, y, turn, z] : desk) key += " " + std::to_string(x) + "," + std::to_string(y) + "," + std::to_string(turn) + "," + std::to_string(z);
    const auto [where, fresh] = seen.emplace(key, level);
    EXPECT_TRUE(fresh || level <= 2) << "level " << level << " has the desk and draw pile of level " << where->second;
  }
}

TEST(ShippedLevels, EachIntroductionShowsItsKindOnAnOpenCard) {
  Quiet quiet;
  const auto introductions = content::Introductions(kAssets);
  ASSERT_FALSE(introductions.empty());
  for (const auto& [name, level] : introductions) {
    const auto deal = content::DealFromGame({kAssets, content::WorldOfLevel(level), level, 1, false});
    ASSERT_TRUE(deal) << "level " << level;
    const content::SpecialKind kind = content::SpecialKinds().at(name);
    const bool shown = std::any_of(deal->desk.begin(), deal->desk.end(), [&kind](const content::Deal::Card& c) {
      const bool holds = kind.cardType ? c.cardType == kind.cardType
                                       : kind.extraType == content::SpecialKinds().at("Rope").extraType ? c.rope : c.bomb;
      return holds && c.coveredBy.empty();
    });
    EXPECT_TRUE(shown) << name << " on level " << level;
  }
}

// The solver's rules against the game's: what the heuristic player wins in the search, the same
// taps win on the game's own table. Levels whose cards have random effects (colour, rocket) are
// left out, since the search only assumes the worst of them.
TEST(ShippedLevels, WinsOfTheHeuristicPlayerAreWinsOnTheGamesTable) {
  Quiet quiet;
  int played = 0;
  for (int level : {6, 9, 13, 17, 34, 46, 63, 64, 70, 72, 84, 89, 104, 118, 125, 143, 151, 166, 172, 188, 196}) {
    for (unsigned long long seed = 1; seed <= 4; ++seed) {
      content::DealtTable table({kAssets, content::WorldOfLevel(level), level, seed, false});
      ASSERT_TRUE(table.GetDeal()) << "level " << level;
      const content::Deal& deal = *table.GetDeal();
      const bool random = std::any_of(deal.draw.begin(), deal.draw.end(), [](int code) { return code == content::kBlankDraw; }) ||
                          std::any_of(deal.desk.begin(), deal.desk.end(), [](const content::Deal::Card& c) {
                            return c.kind == content::Kind::Colour || c.kind == content::Kind::Rocket;
                          });
      const auto play = content::PlayHeuristic(deal);
      if (random || !play.won) continue;
      EXPECT_TRUE(table.Play(play.moves)) << "level " << level << " seed " << seed;
      ++played;
    }
  }
  EXPECT_GT(played, 30);
}

TEST(ShippedLevels, TheCommittedSweepFitsTheFilesAndTheIslandFloors) {
  const auto text = content::ReadFile(kAssets + "/Games/Levels/sweep.json");
  ASSERT_TRUE(text) << "run scripts/content sweep and commit its results";
  const auto sweep = nlohmann::json::parse(*text);
  std::vector<bool> seen(kLastLevel + 1, false);
  for (const auto& entry : sweep["levels"]) {
    const content::LevelSweep s = content::FromJson(entry);
    if (s.level < 0 || s.level > kLastLevel) continue;
    seen[static_cast<size_t>(s.level)] = true;
    EXPECT_EQ(s.hash, content::LevelHash(kAssets, s.level).value_or("")) << "level " << s.level << " changed since the sweep";
    EXPECT_GE(s.deals, 100) << "level " << s.level;
    EXPECT_GE(s.perfect, content::PerfectPlayFloor(s.level)) << "level " << s.level;
  }
  for (int level = 0; level <= kLastLevel; ++level) EXPECT_TRUE(seen[static_cast<size_t>(level)]) << "level " << level;
}

TEST(ShippedLevels, LessonsWorkWithTheirFixedDrawPiles) {
  Quiet quiet;
  for (int level = 0; level <= 2; ++level) {
    const auto deal = content::DealFromGame({kAssets, 1, level, 1, true});
    ASSERT_TRUE(deal) << "lesson " << level;
    EXPECT_TRUE(content::LessonWorks(level, *deal)) << "lesson " << level;
  }
  EXPECT_EQ(content::DealFromGame({kAssets, 1, 0, 1, true})->draw.size(), 12u);
  EXPECT_EQ(content::DealFromGame({kAssets, 1, 1, 1, true})->draw.size(), 24u);
  EXPECT_EQ(content::Rank(content::DealFromGame({kAssets, 1, 1, 1, true})->draw.front()), 5);  // a '6'
}

// The heuristic player, playing every level in turn until it wins it, affords each island from
// what it earned on the islands before and leaves none poorer than it came.
TEST(ShippedLevels, AHeuristicPlayerAffordsEveryIslandFromWhatItEarnedBefore) {
  Quiet quiet;
  const content::CoinRun run = content::PlayLevels(kAssets, 1, kLastLevel, content::Player::Heuristic, {});
  EXPECT_TRUE(run.affordable) << "the ticket of level " << run.shortAt << " could not be paid";
  int64_t before = 13000;
  for (const content::IslandCoins& island : run.islands) {
    EXPECT_GE(island.won, 18) << "island " << island.island;
    EXPECT_GE(island.coins, before) << "island " << island.island << " leaves the player poorer";
    before = island.coins;
  }
}

// The casual player, with the free coins of a break every ten levels, never runs out: it keeps
// its coins over the first two islands and loses at most a little on each island after them.
TEST(ShippedLevels, ACasualPlayerNeverRunsOutAndLosesCoinsOnlySlowly) {
  Quiet quiet;
  const content::CoinRun run = content::PlayLevels(kAssets, 1, kLastLevel, content::Player::Casual, content::CasualRules());
  EXPECT_TRUE(run.affordable) << "the ticket of level " << run.shortAt << " could not be paid";
  int64_t before = 13000;
  for (const content::IslandCoins& island : run.islands) {
    EXPECT_GE(island.coins, before - (island.island <= 2 ? 0 : 1000)) << "island " << island.island;
    before = island.coins;
  }
}

// A lucky win pays well, but never a pile of tickets at once: the best play of the sweep's deals
// earns at most eight tickets on every level, and the draw-pile payout rises ever more slowly.
TEST(ShippedLevels, ALuckyWinPaysAHandfulOfTickets) {
  const auto text = content::ReadFile(kAssets + "/Games/Levels/sweep.json");
  ASSERT_TRUE(text);
  const auto sweep = nlohmann::json::parse(*text);
  for (const auto& entry : sweep["levels"]) {
    const content::LevelSweep s = content::FromJson(entry);
    const auto info = Economics(s.level);
    ASSERT_TRUE(info) << "level " << s.level;
    if (info->LevelTicketCoins > 0) {
      EXPECT_LE(s.bestCoins, 8 * info->LevelTicketCoins) << "level " << s.level;
    }
    // Forty cards left pay less than four times what twenty do (a payout growing with the square
    // of the cards left would pay eight times as much).
    EXPECT_LT(content::LeftCardsPayout(*info, 40), 4 * content::LeftCardsPayout(*info, 20)) << "level " << s.level;
  }
}

#ifdef NDEBUG
// Perfect play over a sample of levels, measured again (the optimized build only; the full sweep is
// the content_sweep tool).
TEST(ShippedLevels, ASampleMeetsItsIslandFloorWhenMeasuredAgain) {
  Quiet quiet;
  for (int level : {3, 10, 20, 27, 43, 50, 60, 73, 80, 99, 106, 130, 147, 160, 171, 190, 194, 200}) {
    const auto s = content::SweepLevel(kAssets, level, 40);
    ASSERT_TRUE(s) << "level " << level;
    EXPECT_GE(s->perfect, content::PerfectPlayFloor(level) - 0.1) << "level " << level;
  }
}
#endif
