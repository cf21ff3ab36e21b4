// Deals levels with the game's own code and decides them: perfect play (complete search) and the
// heuristic player, over many seeds.
#include <chrono>
#include <cstdio>
#include <spdlog/spdlog.h>
#include <optional>
#include <string>

#include "app/application.h"
#include "config/level_info_data.h"
#include "lib/args.h"
#include "lib/economy.h"
#include "lib/game_deal.h"
#include "lib/players.h"
#include "lib/solver.h"

// Each seed's deal goes to the complete search and to the heuristic, casual and greedy players, so
// their rates compare on the same deals. Totals build up in the loop and are divided once at the
// end. Exits 1 when the content is missing or no deal could be made.
int main(int argc, char** argv) {
  tools::Args args("solver",
                   "Deals a level with the game's own code over many seeds and decides every deal with perfect play\n"
                   "and the heuristic player.",
                   {{"--assets", "DIR", "the game's assets", app::DefaultAssetsFolder()},
                    {"--level", "L", "the level", "1", tools::Kind::Number},
                    {"--seeds", "N", "how many deals", "50", tools::Kind::Number},
                    {"--seed", "S", "the seed of the first deal; the others follow it", "1", tools::Kind::Number},
                    {"--lesson", "", "a lesson level (levels 0 to 2 deal their lesson's fixed draw pile in any case)"},
                    {"--each", "", "also print a line per deal: its seed and perfect play's answer"}});
  if (auto status = args.Parse(argc, argv)) return *status;
  content::DealRequest request;
  request.assets = args.Text("--assets");
  if (!content::HasGameContent("solver", request.assets)) return 1;
  request.level = args.Int("--level");
  request.seed = static_cast<unsigned long long>(args.Number("--seed"));
  request.lesson = args.Given("--lesson");
  const int seeds = args.Int("--seeds");
  // Twenty levels to a world: level 20 is in world 1, level 21 gives 20 / 20 + 1 = 2. Level 0 also
  // belongs to world 1.
  request.world = request.level <= 20 ? 1 : (request.level - 1) / 20 + 1;
  // Silences the game's own logging, which would otherwise mix with the figures.
  spdlog::set_level(spdlog::level::off);
  int dealt = 0, perfect = 0, heuristic = 0, casual = 0, greedy = 0, undecided = 0;
  double solveMs = 0, draws = 0, earnings = 0, winEarnings = 0;
  // Stays empty when the level's file cannot be parsed; the win rates are still measured and only
  // the earnings are left out.
  std::optional<summit::LevelInfoData> info;
  {
    std::string error;
    const std::string file = request.assets + "/Games/Maps/" + std::to_string(request.world) + "/" +
                             std::to_string(request.level) + ".json";
    std::FILE* f = std::fopen(file.c_str(), "rb");
    std::string text;
    // `ch` is an int so that EOF differs from a 0xFF byte. A file that did not open skips the loop
    // and leaves `text` empty for Parse.
    for (int ch; f && (ch = std::fgetc(f)) != EOF;) text += static_cast<char>(ch);
    if (f) std::fclose(f);
    info = summit::LevelInfoData::Parse(text, error);
  }
  // Kept apart because the loop overwrites request.seed: a first seed of 5 with 3 deals plays 5, 6
  // and 7.
  const unsigned long long first = request.seed;
  for (int s = 0; s < seeds; ++s) {
    request.seed = first + static_cast<unsigned long long>(s);
    const auto deal = content::DealFromGame(request);
    // A seed that gives no deal is left out of `dealt`, the divisor of every average below, so it
    // does not count as a loss.
    if (!deal) continue;
    ++dealt;
    // Only the search is timed; dealing and the other players stay out of the time per solve.
    const auto start = std::chrono::steady_clock::now();
    const auto solved = content::Solve(*deal);
    solveMs += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    // An undecided deal still counts in `dealt`, so unless the search marks it winnable it lowers
    // the perfect share. The summary prints their number for that reason.
    undecided += solved.decided ? 0 : 1;
    if (args.Given("--each")) {
      std::printf("seed %llu: %s, draws %d%s, %llu states\n", request.seed,
                  !solved.decided ? "undecided" : solved.winnable ? "won" : "lost", solved.draws,
                  solved.winnable && !solved.fewest ? " (maybe not the fewest)" : "",
                  static_cast<unsigned long long>(solved.states));
    }
    if (solved.winnable) {
      ++perfect;
      draws += solved.draws;
    }
    const auto play = content::PlayHeuristic(*deal);
    heuristic += play.won ? 1 : 0;
    // The casual player is given the deal's own seed, so its play is tied to that deal and not to
    // how many came before.
    casual += content::PlayCasual(*deal, request.seed).won ? 1 : 0;
    greedy += content::PlayGreedy(*deal).won ? 1 : 0;
    if (info) {
      // Earnings follow the heuristic player alone. `earnings` takes lost plays too, `winEarnings`
      // only won ones.
      const double coins = static_cast<double>(content::PlayEarnings(*info, play, static_cast<int>(deal->draw.size())));
      earnings += coins;
      winEarnings += play.won ? coins : 0;
    }
  }
  // Also guards the divisions by `dealt` below.
  if (dealt == 0) {
    std::fprintf(stderr, "level %d did not start\n", request.level);
    return 1;
  }
  // Draws are averaged over the deals perfect play won, not over all: 40 wins in 50 deals print
  // 80.0% and divide the draws by 40. With no win the average prints as 0.
  std::printf("level %d: %d deals, perfect %.1f%% (%.1f draws when won), heuristic %.1f%%, casual %.1f%%, greedy %.1f%%, %.1f ms per solve",
              request.level, dealt, 100.0 * perfect / dealt, perfect ? draws / perfect : 0.0, 100.0 * heuristic / dealt,
              100.0 * casual / dealt, 100.0 * greedy / dealt, solveMs / dealt);
  if (undecided) std::printf(" (%d undecided)", undecided);
  // Two averages with different divisors: if four deals earn 300 and 500 in wins and 100 in each
  // of two losses, that is 1000 / 4 = 250 per play but 800 / 2 = 400 per win.
  if (info) {
    std::printf(", heuristic earns %.0f per play (%.0f per win), ticket %d", earnings / dealt,
                heuristic ? winEarnings / heuristic : 0.0, info->LevelTicketCoins);
  }
  std::printf("\n");
  return 0;
}
