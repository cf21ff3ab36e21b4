// Picks each level's draw-pile size and each island's prices from measured play, then writes the
// plan back. Both are named on the command line: every measurement regenerates the level in the
// assets folder.
//
// Draw piles: for every level the smallest pile for which the heuristic player (a stand-in for a
// careful player) wins at least the level's target share of deals while perfect play stays above
// the level's floor. The target falls gently over each island and from island to island, with a
// harder level halfway and at the end of each.
//
// Prices: each island's tickets rise evenly over its levels, by a tenth of the first one every
// six levels. The island's first ticket is set against both players: on average over the
// measured deals, the heuristic player must end the island with no fewer coins than it began
// with, and the casual player (with the free coins of a break every ten levels) keep its coins on
// islands 1 and 2 and lose at most 1,000 an island after them. The highest such ticket (in steps
// of 50) is then lowered until the same holds when both play the island level by level from what
// they hold when they arrive, and neither runs short on the way.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <spdlog/spdlog.h>
#include <string>

#include "config/level_info_data.h"
#include "lib/args.h"
#include "lib/economy.h"
#include "lib/game_deal.h"
#include "lib/players.h"
#include "lib/level_writer.h"
#include "lib/parallel.h"
#include "lib/solver.h"
#include "lib/sweep.h"

namespace {

using content::LevelPlan;

double TargetWinRate(int level) {
  const int island = (level - 1) / 20, place = (level - 1) % 20;
  double target = 0.76 - 0.042 * island - 0.10 * place / 19.0;
  if (place == 9) target -= 0.08;   // a harder level halfway through the island
  if (place == 19) target -= 0.05;  // and its last level
  if (level <= 5) target = std::max(target, 0.8);
  return target;
}

// Perfect play must clear the level's floor with room to spare, so that the sweep's own deals
// meet it too.
constexpr double kFloorMargin = 0.03;

struct Measure {
  double heuristic = 0, casual = 0, perfect = 0;  // shares of the deals won
  double heuristicEarns = 0, casualEarns = 0;     // coins per play
};

std::optional<summit::LevelInfoData> Economics(const std::string& assets, int level) {
  const auto text = content::ReadFile(content::EconomicsPath(assets, level));
  std::string error;
  return text ? summit::LevelInfoData::Parse(*text, error) : std::nullopt;
}

// The level as planned, dealt `seeds` times. Perfect play is decided only as far as the floor
// needs: not at all when the heuristic player misses its target, and once enough deals are won
// (or too few can be) the rest are not searched.
Measure Evaluate(const LevelPlan& plan, const std::string& assets, int seeds, double target, double floor) {
  content::GenerateLevel(plan, assets);
  const auto info = Economics(assets, plan.level);
  Measure m;
  std::vector<content::Deal> lost;
  int dealt = 0, won = 0, casual = 0;
  for (int s = 0; s < seeds; ++s) {
    const unsigned long long seed = 1 + static_cast<unsigned long long>(s);
    const auto deal = content::DealFromGame({assets, plan.World(), plan.level, seed, false});
    if (!deal) continue;
    ++dealt;
    const auto strong = content::PlayHeuristic(*deal);
    const auto slipping = content::PlayCasual(*deal, seed);
    won += strong.won ? 1 : 0;
    casual += slipping.won ? 1 : 0;
    if (!strong.won) lost.push_back(*deal);
    if (info) {
      const int pile = static_cast<int>(deal->draw.size());
      m.heuristicEarns += static_cast<double>(content::PlayEarnings(*info, strong, pile));
      m.casualEarns += static_cast<double>(content::PlayEarnings(*info, slipping, pile));
    }
  }
  if (dealt == 0) return m;
  const int needed = static_cast<int>(std::ceil(floor * dealt - 1e-9));
  int winnable = won, left = won >= target * dealt - 1e-9 ? static_cast<int>(lost.size()) : 0;
  for (const content::Deal& deal : lost) {
    if (winnable >= needed || winnable + left < needed) break;
    --left;
    const auto solved = content::Solve(deal);
    winnable += solved.winnable || !solved.decided ? 1 : 0;  // the sweep decides what runs long
  }
  m.heuristic = static_cast<double>(won) / dealt;
  m.casual = static_cast<double>(casual) / dealt;
  m.perfect = static_cast<double>(winnable) / dealt;  // at least, when the search stopped early
  m.heuristicEarns /= dealt;
  m.casualEarns /= dealt;
  return m;
}

// The smallest draw pile that meets the level's target and floor; the line that says so.
std::string TunePile(LevelPlan plan, const std::string& assets, int seeds) {
  const double target = TargetWinRate(plan.level), floor = content::PerfectPlayFloor(plan.level) + kFloorMargin;
  constexpr double kEven = 1e-9;  // a share exactly at the bar meets it
  auto fits = [&](const Measure& m) { return m.heuristic >= target - kEven && m.perfect >= floor - kEven; };
  int lo = 6, hi = 60;
  while (lo < hi) {
    plan.handCount = (lo + hi) / 2;
    if (fits(Evaluate(plan, assets, seeds, target, floor))) {
      hi = plan.handCount;
    } else {
      lo = plan.handCount + 1;
    }
  }
  plan.handCount = lo;
  const Measure m = Evaluate(plan, assets, seeds, target, floor);
  char line[256];
  std::snprintf(line, sizeof line,
                "level %3d %-8s hand %2d  heuristic %.2f (target %.2f)  casual %.2f  perfect at least %.2f (floor %.2f)  earns %5.0f / %5.0f%s",
                plan.level, plan.layout.c_str(), plan.handCount, m.heuristic, target, m.casual, m.perfect, floor, m.heuristicEarns,
                m.casualEarns, fits(m) ? "" : "  OUT OF REACH");
  std::printf("%s\n", line);
  std::fflush(stdout);
  return std::to_string(plan.handCount);
}

int Round(double value, int step) { return std::max(step, static_cast<int>(std::lround(value / step)) * step); }

// The island's tickets from its first one: a tenth more every six levels, in steps of 50.
void SetTickets(std::vector<LevelPlan>& plans, int island, int first, const std::string& assets) {
  for (LevelPlan& plan : plans) {
    if (plan.level < 1 || plan.World() != island) continue;
    const int place = (plan.level - 1) % 20;
    plan.ticket = Round(first * (1 + place / 60.0), 50);
    content::GenerateLevel(plan, assets);
  }
}

struct Balances {
  int64_t heuristic = 0, casual = 0;
};

// What the tries at a level come to on average: the coins a try earns, and how many tries a
// player makes until it wins (at most the run's tries).
struct Odds {
  double earns = 0, tries = 1;
};
Odds OddsOf(double winRate, double earns, int most) {
  return {earns, winRate > 0 ? (1 - std::pow(1 - winRate, most)) / winRate : most};
}

// The coins per try and the tries until a win of both players at every level, measured.
// Only the islands `firstIsland` to `lastIsland` are measured (and regenerated).
std::map<int, std::pair<Odds, Odds>> MeasureOdds(const std::vector<LevelPlan>& plans, const std::string& assets, int seeds, int jobs,
                                                 int firstIsland, int lastIsland) {
  std::vector<const LevelPlan*> levels;
  for (const LevelPlan& plan : plans) {
    if (plan.level >= 1 && plan.World() >= firstIsland && plan.World() <= lastIsland) levels.push_back(&plan);
  }
  const int most = content::RunRules{}.tries;
  const auto measured = tools::RunInProcesses(static_cast<int>(levels.size()), jobs, [&](int i) {
    const Measure m = Evaluate(*levels[static_cast<size_t>(i)], assets, seeds, 2, 0);  // no search
    char line[96];
    std::snprintf(line, sizeof line, "%.6f %.2f %.6f %.2f", m.heuristic, m.heuristicEarns, m.casual, m.casualEarns);
    return std::string(line);
  });
  std::map<int, std::pair<Odds, Odds>> odds;
  for (size_t i = 0; i < levels.size(); ++i) {
    double h = 0, he = 0, c = 0, ce = 0;
    if (std::sscanf(measured[i].c_str(), "%lf %lf %lf %lf", &h, &he, &c, &ce) == 4) {
      odds[levels[i]->level] = {OddsOf(h, he, most), OddsOf(c, ce, most)};
    }
  }
  return odds;
}

// The highest first ticket at which, on average, the island's levels leave a player `allowed`
// coins short or better, counting the free coins it collects there.
double FairOnAverage(const std::vector<LevelPlan>& plans, int island, const std::map<int, std::pair<Odds, Odds>>& odds, bool casual,
                     double allowed, double freeCoins) {
  double earned = freeCoins + allowed, paid = 0;  // per unit of the first ticket
  for (const LevelPlan& plan : plans) {
    if (plan.level < 1 || plan.World() != island || !odds.count(plan.level)) continue;
    const Odds& o = casual ? odds.at(plan.level).second : odds.at(plan.level).first;
    earned += o.tries * o.earns;
    paid += o.tries * (1 + ((plan.level - 1) % 20) / 60.0);
  }
  return paid > 0 ? earned / paid : 0;
}

// Plays the island from the balances both players bring; whether its prices are fair to both,
// and what they hold after it.
bool PlayIsland(const std::string& assets, int island, const Balances& before, Balances& after) {
  const int first = std::max(1, 20 * (island - 1) + 1), last = 20 * island;
  content::RunRules strong;
  strong.startCoins = before.heuristic;
  content::RunRules casual = content::CasualRules();
  casual.startCoins = before.casual;
  const auto h = content::PlayLevels(assets, first, last, content::Player::Heuristic, strong);
  const auto c = content::PlayLevels(assets, first, last, content::Player::Casual, casual);
  if (h.islands.empty() || c.islands.empty()) return false;
  after = {h.islands.back().coins, c.islands.back().coins};
  const int64_t casualLoss = island <= 2 ? 0 : 1000;
  return h.affordable && c.affordable && after.heuristic >= before.heuristic && after.casual >= before.casual - casualLoss;
}

}  // namespace

int main(int argc, char** argv) {
  tools::Args args("tune_levels",
                   "Picks each level's draw-pile size and each island's ticket prices from measured play, regenerating\n"
                   "the levels in DIR for every measurement, and writes the chosen values back into FILE.",
                   {{"--plan", "FILE", "the content plan to tune (the shipped one: tools/content/plan.json)", tools::kRequired},
                    {"--assets", "DIR", "the assets folder whose levels are rewritten (the shipped one: assets)", tools::kRequired},
                    {"--from", "L", "the first level; the lessons, below 3, keep their draw piles", "3", tools::Kind::Number},
                    {"--to", "L", "the last level", "200", tools::Kind::Number},
                    {"--seeds", "N", "deals per measurement", "200", tools::Kind::Number},
                    {"--jobs", "N", "levels measured at once, each in a process of its own", "1", tools::Kind::Number},
                    {"--piles", "", "only choose the draw piles"},
                    {"--prices", "", "only set the prices (of every island from the one holding --from to the one holding --to)"}});
  if (auto status = args.Parse(argc, argv)) return *status;
  const std::string &planFile = args.Text("--plan"), &assets = args.Text("--assets");
  const int from = args.Int("--from"), to = args.Int("--to"), seeds = args.Int("--seeds");
  spdlog::set_level(spdlog::level::off);
  std::string error;
  auto plans = content::ReadPlanFile(planFile, error);
  if (!plans) {
    std::fprintf(stderr, "%s\n", error.c_str());
    return 1;
  }
  if (!args.Given("--prices")) {
    std::vector<LevelPlan*> tuned;
    for (LevelPlan& plan : *plans) {
      if (plan.level >= std::max(from, 3) && plan.level <= to) tuned.push_back(&plan);
    }
    const auto piles = tools::RunInProcesses(static_cast<int>(tuned.size()), args.Int("--jobs"),
                                             [&](int i) { return TunePile(*tuned[static_cast<size_t>(i)], assets, seeds); });
    for (size_t i = 0; i < tuned.size(); ++i) {
      if (!piles[i].empty()) tuned[i]->handCount = std::stoi(piles[i]);
      content::GenerateLevel(*tuned[i], assets);
    }
    content::WritePlanFile(planFile, *plans);
  }
  if (args.Given("--piles")) return 0;
  const auto odds = MeasureOdds(*plans, assets, seeds, args.Int("--jobs"), content::WorldOfLevel(from), content::WorldOfLevel(to));
  const content::RunRules casualRules = content::CasualRules();
  Balances coins{13000, 13000};
  for (int island = 1; island <= content::WorldOfLevel(to); ++island) {
    Balances after;
    if (island < content::WorldOfLevel(from)) {  // only played, to know what the players bring
      PlayIsland(assets, island, coins, after);
      coins = after;
      continue;
    }
    const double casualLoss = island <= 2 ? 0 : 1000;
    const double freeCoins = static_cast<double>(casualRules.freeCoins) * 20 / casualRules.freeEvery;
    const double average = std::min(FairOnAverage(*plans, island, odds, false, 0, 0),
                                    FairOnAverage(*plans, island, odds, true, -casualLoss, freeCoins));
    int lo = 50, hi = std::max(50, static_cast<int>(average / 50) * 50);  // the highest fair first ticket
    while (lo < hi) {
      const int first = lo + ((hi - lo) / 50 + 1) / 2 * 50;
      SetTickets(*plans, island, first, assets);
      if (PlayIsland(assets, island, coins, after)) {
        lo = first;
      } else {
        hi = first - 50;
      }
    }
    SetTickets(*plans, island, lo, assets);
    const bool fair = PlayIsland(assets, island, coins, after);
    std::printf("island %2d  first ticket %5d (fair on average %5.0f)  heuristic %6lld -> %6lld  casual %6lld -> %6lld%s\n", island, lo, average,
                static_cast<long long>(coins.heuristic), static_cast<long long>(after.heuristic), static_cast<long long>(coins.casual),
                static_cast<long long>(after.casual), fair ? "" : "  NOT FAIR AT ANY PRICE");
    std::fflush(stdout);
    coins = after;
    content::WritePlanFile(planFile, *plans);
  }
  return 0;
}
