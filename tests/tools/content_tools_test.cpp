// The content tools' own parts: the new layout families, the plan's desks, the casual player,
// the coin runs and the tools' process pool.
#include <gtest/gtest.h>

#include <set>
#include <spdlog/spdlog.h>

#include "board/streaks.h"
#include "lib/economy.h"
#include "lib/game_deal.h"
#include "lib/players.h"
#include "lib/layouts.h"
#include "lib/parallel.h"
#include "lib/plan_builder.h"
#include "lib/solver.h"
#include "lib/sweep.h"

namespace {

// Checks the content tools from layout to payout. The layout tests build slots from a family name
// and parameters, then look at the fit in view and at the cover graph, where entry i lists the
// slots lying on slot i. The plan test works on what DefaultPlan returns. The player and economy
// tests deal real levels from the assets folder, so changed level data there can move their
// results.
const std::string kAssets = std::string(SUMMIT_SOURCE_DIR) + "/assets";

// A layout that cannot be made fails the test by name and gives an empty list. The check is EXPECT
// because gtest's ASSERT returns no value.
std::vector<content::Slot> Layout(const std::string& name, const nlohmann::json& params) {
  auto slots = content::MakeLayout(name, params);
  EXPECT_TRUE(slots) << name;
  return slots.value_or(std::vector<content::Slot>{});
}

size_t Uncovered(const std::vector<content::Slot>& slots) {
  const auto covers = content::CoverGraph(slots, 1);
  return static_cast<size_t>(std::count_if(covers.begin(), covers.end(), [](const auto& c) { return c.empty(); }));
}

}  // namespace

TEST(Layouts, RangesAndRosesLayOutSoundly) {
  using J = nlohmann::json;
  for (const auto& [name, params] : std::vector<std::pair<std::string, J>>{
           {"range", J{{"depths", {4, 4}}}},
           {"range", J{{"depths", {3, 5, 3}}, {"base", 2}, {"turn", 30}}},
           {"range", J{{"depths", {4, 4, 4, 4}}, {"base", 1}}},
           {"rose", J{{"rings", {8, 14}}}},
           {"rose", J{{"rings", {6, 10, 14}}, {"radius", 1.6}, {"stretch", 1.3}, {"step", 1.7}}},
           {"pyramid", J{{"rows", 5}, {"top", 4}}},
           {"diamond", J{{"half", 3}, {"top", 3}, {"count", 3}}}}) {
    const auto slots = Layout(name, params);
    const float scale = content::FitScale(slots, 1);
    // Centring and checking use the one scale FitScale gave. Comparing with an empty list, not its
    // size, prints the complaints on failure.
    EXPECT_EQ(content::CheckLayout(content::CentreInView(slots, scale), scale), std::vector<std::string>{}) << name << params;
  }
}

TEST(Layouts, ARangesWidestRowAndItsWedgeLieOnTop) {
  // Two peaks of four: rows of 1, 2, 3, 4 each; the two rows of four are the only open cards.
  EXPECT_EQ(Layout("range", {{"depths", {4, 4}}}).size(), 20u);
  EXPECT_EQ(Uncovered(Layout("range", {{"depths", {4, 4}}})), 8u);
  // A wedge of two rows (7 and 6 cards) beneath: only its last row is open.
  const auto wedge = Layout("range", {{"depths", {4, 4}}, {"base", 2}});
  // The two peaks give 2 x (1 + 2 + 3 + 4) = 20 cards and the wedge adds 7 + 6 = 13.
  EXPECT_EQ(wedge.size(), 33u);
  EXPECT_EQ(Uncovered(wedge), 6u);
  // Turning the summits turns nothing else.
  const auto turned = Layout("range", {{"depths", {4, 4}}, {"turn", 30}});
  EXPECT_EQ(std::count_if(turned.begin(), turned.end(), [](const content::Slot& s) { return s.rotation != 0; }), 2);
}

TEST(Layouts, ARosesOuterRingLiesOnTopAndItsCardsPointOutwards) {
  const auto rose = Layout("rose", {{"rings", {8, 14}}});
  ASSERT_EQ(rose.size(), 22u);
  const auto covers = content::CoverGraph(rose, 1);
  int coveredInner = 0;
  // Slots come ring by ring from the inside: 0 to 7 are the ring of 8, 8 to 21 the ring of 14.
  for (size_t i = 0; i < 8; ++i) coveredInner += covers[i].empty() ? 0 : 1;
  EXPECT_GE(coveredInner, 4);
  for (size_t i = 8; i < rose.size(); ++i) {
    for (int on : covers[i]) EXPECT_GE(on, 8) << "an inner card lies on outer card " << i;
  }
  // The card right of the middle lies on its side, the one above it stands upright.
  EXPECT_NEAR(std::fabs(rose[0].rotation), 90, 0.5);
  // Eight cards round the ring are 45 degrees apart, so index 2 is a quarter turn on from index 0.
  EXPECT_NEAR(rose[2].rotation, 0, 0.5);
}

TEST(PlanBuilder, EveryPlannedLevelHasADeskOfItsOwnAndTheLessonsAreKept) {
  content::LevelPlan lesson;
  lesson.level = 1;
  lesson.layout = "peaks";
  lesson.params = {{"peaks", 3}, {"depth", 4}};
  lesson.faces = {7, 8, 9};
  const std::map<std::string, int> kinds = {{"Wild", 6}, {"Rope", 17}, {"Bomb", 64}};
  const auto plans = content::DefaultPlan(kinds, {lesson});
  // Plans are indexed by level number, so entry 0 makes the size one more than the last level.
  ASSERT_EQ(plans.size(), static_cast<size_t>(content::kLastPlannedLevel + 1));
  EXPECT_EQ(plans[1].faces, lesson.faces);
  // The lesson's desk goes in first, so a later level repeating it fails too: insert gives false
  // for a key already there.
  std::set<std::string> desks{content::Shape{lesson.layout, lesson.params}.Key()};
  for (size_t i = 2; i < plans.size(); ++i) {
    ASSERT_FALSE(plans[i].layout.empty()) << "level " << i;
    EXPECT_TRUE(desks.insert(content::Shape{plans[i].layout, plans[i].params}.Key()).second) << "level " << i;
  }
  for (int island = 6; island <= 10; ++island) {
    for (const auto& [kind, from] : kinds) {
      const bool shown = std::any_of(plans.begin(), plans.end(), [&](const content::LevelPlan& p) { return p.World() == island && p.special.count(kind); });
      EXPECT_TRUE(shown) << kind << " on island " << island;
    }
  }
}

namespace {
// Switches the global log off for one scope. The destructor also runs when an ASSERT leaves the
// test early, and sets info whatever the level was before.
struct Quiet {
  Quiet() { spdlog::set_level(spdlog::level::off); }
  ~Quiet() { spdlog::set_level(spdlog::level::info); }
};
}  // namespace

TEST(CasualPlayer, WithoutSlipsPlaysAsTheHeuristicPlayerAndSlipsTheSameWayForOneSeed) {
  Quiet quiet;
  int differed = 0;
  for (unsigned long long seed = 1; seed <= 12; ++seed) {
    const int level = seed % 2 ? 63 : 100;
    const auto deal = content::DealFromGame({kAssets, content::WorldOfLevel(level), level, seed, false});
    ASSERT_TRUE(deal);
    EXPECT_EQ(content::PlayCasual(*deal, seed, {0, 0}).moves, content::PlayHeuristic(*deal).moves) << seed;
    EXPECT_EQ(content::PlayCasual(*deal, seed).moves, content::PlayCasual(*deal, seed).moves) << seed;
    // A slip need not change the moves of each deal, so one difference over the twelve seeds is
    // enough.
    differed += content::PlayCasual(*deal, seed).moves != content::PlayHeuristic(*deal).moves ? 1 : 0;
  }
  EXPECT_GT(differed, 0) << "the casual player never slipped";
}

TEST(CasualPlayer, OverlookingEveryMatchDrawsTheWholePileFirst) {
  Quiet quiet;
  const auto deal = content::DealFromGame({kAssets, 2, 27, 1, false});
  ASSERT_TRUE(deal);
  const auto play = content::PlayCasual(*deal, 1, {0, 1});
  // The pile's first card is turned up at the start and costs no move, so a pile of n cards allows
  // n - 1 draws, each written as -1 in the moves.
  const int draws = static_cast<int>(deal->draw.size()) - 1;
  ASSERT_GE(static_cast<int>(play.moves.size()), draws);
  EXPECT_EQ(std::count(play.moves.begin(), play.moves.begin() + draws, -1), draws);
}

TEST(Economy, TheCardsLeftPayTheStreakTableFromItsFirstEntry) {
  summit::LevelInfoData info;
  info.StreaksRewardCoin = {0, 10, 20};
  info.StreaksFormulaParameters = {0, 0, 0, 5};
  EXPECT_EQ(content::LeftCardsPayout(info, 0), 0);
  EXPECT_EQ(content::LeftCardsPayout(info, 3), 30);
  // The fourth card pays 20 + 5 = 25 and the fifth 25 + 5 = 30, after 0 + 10 + 20 for the first
  // three.
  EXPECT_EQ(content::LeftCardsPayout(info, 5), 30 + 25 + 30);  // past the table each card adds 5
}

TEST(Economy, ABreaksFreeCoinsComeEveryTenLevelsAndAShortPlayerStops) {
  Quiet quiet;
  content::RunRules plain;
  plain.startCoins = 1'000'000;
  content::RunRules resting = plain;
  resting.freeEvery = 10;
  resting.freeCoins = 1000;
  const auto a = content::PlayLevels(kAssets, 1, 20, content::Player::Casual, plain);
  const auto b = content::PlayLevels(kAssets, 1, 20, content::Player::Casual, resting);
  ASSERT_EQ(a.islands.size(), 1u);
  ASSERT_EQ(b.islands.size(), 1u);
  // Twenty levels with a break every ten make two breaks of 1000 coins.
  EXPECT_EQ(b.islands[0].coins - a.islands[0].coins, 2000);
  EXPECT_EQ(b.islands[0].plays, a.islands[0].plays);
  content::RunRules broke;
  broke.startCoins = 0;
  const auto c = content::PlayLevels(kAssets, 21, 40, content::Player::Heuristic, broke);
  EXPECT_FALSE(c.affordable);
  EXPECT_EQ(c.shortAt, 21);
}

TEST(ProcessPool, ResultsComeBackInItemOrderFromEveryChild) {
  for (int jobs : {1, 3}) {
    // Item 3 gives "xxx", a line break and "9"; item 0 begins with the break. Differing lengths
    // and breaks inside a result show up any that were cut, joined or swapped.
    const auto results = tools::RunInProcesses(7, jobs, [](int i) { return std::string(static_cast<size_t>(i), 'x') + "\n" + std::to_string(i * i); });
    ASSERT_EQ(results.size(), 7u);
    for (int i = 0; i < 7; ++i) EXPECT_EQ(results[static_cast<size_t>(i)], std::string(static_cast<size_t>(i), 'x') + "\n" + std::to_string(i * i)) << jobs;
  }
}
