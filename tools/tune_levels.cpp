// Picks each level's draw-pile size and prices from measured play, then writes the plan back.
// Both are named on the command line: every measurement regenerates the level in the assets folder.
//
// For every level the draw pile is the smallest for which the heuristic player (a stand-in for a
// careful player) wins at least the level's target share of deals; the target falls gently over
// each island and from island to island, with two harder levels per island. The ticket is then set
// to about half of what a play earns on average (within the island's price range), so that winning
// most levels keeps a player able to afford the next ones.
#include <algorithm>
#include <cmath>
#include <cstdio>
#include <spdlog/spdlog.h>
#include <string>

#include "config/level_info_data.h"
#include "lib/args.h"
#include "lib/economy.h"
#include "lib/game_deal.h"
#include "lib/level_writer.h"
#include "lib/solver.h"
#include "lib/sweep.h"

namespace {

double TargetWinRate(int level) {
  const int island = (level - 1) / 20, place = (level - 1) % 20;
  double target = 0.70 - 0.06 * island - 0.14 * place / 19.0;
  if (place == 9) target -= 0.08;   // a harder level halfway through the island
  if (place == 19) target -= 0.04;  // and its last level
  if (level <= 5) target = std::max(target, 0.75);
  return target;
}

struct Measure {
  double winRate = 0;   // the heuristic player's
  double perfect = 0;   // perfect play's
  double earnings = 0;  // per play
};

Measure Evaluate(const content::LevelPlan& plan, const std::string& assets, int seeds) {
  content::GenerateLevel(plan, assets);
  content::DealRequest request{assets, plan.World(), plan.level, 1, false};
  std::string error;
  std::string text;
  if (std::FILE* f = std::fopen((assets + "/Games/Maps/" + std::to_string(plan.World()) + "/" + std::to_string(plan.level) + ".json").c_str(), "rb")) {
    for (int ch; (ch = std::fgetc(f)) != EOF;) text += static_cast<char>(ch);
    std::fclose(f);
  }
  const auto info = summit::LevelInfoData::Parse(text, error);
  Measure m;
  int dealt = 0, won = 0, solvable = 0;
  for (int s = 0; s < seeds; ++s) {
    request.seed = 1 + static_cast<unsigned long long>(s);
    const auto deal = content::DealFromGame(request);
    if (!deal) continue;
    ++dealt;
    const auto play = content::PlayHeuristic(*deal);
    won += play.won ? 1 : 0;
    // Tuning needs only whether a deal can be won; a search that runs long on a big desk counts the
    // deal as winnable (the sweep decides it properly).
    if (!play.won) {
      const auto solved = content::Solve(*deal, 400'000);
      solvable += solved.winnable || !solved.decided ? 1 : 0;
    } else {
      ++solvable;
    }
    if (info) m.earnings += static_cast<double>(content::PlayEarnings(*info, play, static_cast<int>(deal->draw.size())));
  }
  if (dealt > 0) {
    m.winRate = static_cast<double>(won) / dealt;
    m.perfect = static_cast<double>(solvable) / dealt;
    m.earnings /= dealt;
  }
  return m;
}

int Round(double value, int step) { return std::max(step, static_cast<int>(std::lround(value / step)) * step); }

}  // namespace

int main(int argc, char** argv) {
  tools::Args args("tune_levels",
                   "Picks each level's draw-pile size and ticket price from measured play, regenerating the level in\n"
                   "DIR for every measurement, and writes the chosen values back into FILE after each level.",
                   {{"--plan", "FILE", "the content plan to tune (the shipped one: tools/content/plan.json)", tools::kRequired},
                    {"--assets", "DIR", "the assets folder whose levels are rewritten (the shipped one: assets)", tools::kRequired},
                    {"--from", "L", "the first level; the lessons, below 3, are left alone", "3", tools::Kind::Number},
                    {"--to", "L", "the last level", "100", tools::Kind::Number},
                    {"--seeds", "N", "deals per measurement", "120", tools::Kind::Number}});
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
  for (auto& plan : *plans) {
    if (plan.level < std::max(from, 3) || plan.level > to) continue;
    const double target = TargetWinRate(plan.level);
    // Perfect play must clear the island's floor with room to spare, so that nearly every deal
    // the player loses could have been won.
    const double floor = content::PerfectPlayFloor(plan.level) + 0.04;
    plan.ticket = 0;
    int lo = 8, hi = 48;
    while (lo < hi) {
      plan.handCount = (lo + hi) / 2;
      const Measure m = Evaluate(plan, assets, seeds);
      if (m.winRate >= target && m.perfect >= floor) {
        hi = plan.handCount;
      } else {
        lo = plan.handCount + 1;
      }
    }
    plan.handCount = lo;
    const Measure m = Evaluate(plan, assets, seeds);
    // Large desks pay long runs; the ticket follows them only so far, so prices stay in one range
    // on each island.
    const double cap = 4000 + 1000 * (plan.World() - 1);
    plan.ticket = Round(0.5 * std::min(m.earnings, cap), 50);
    content::GenerateLevel(plan, assets);
    std::printf("level %3d %-8s hand %2d  heuristic %.2f (target %.2f)  perfect %.2f (floor %.2f)  earns %5.0f  ticket %d%s\n",
                plan.level, plan.layout.c_str(), plan.handCount, m.winRate, target, m.perfect, floor, m.earnings,
                plan.ticket, m.winRate < target || m.perfect < floor ? "  OUT OF REACH" : "");
    std::fflush(stdout);
    content::WritePlanFile(planFile, *plans);
  }
  return 0;
}
