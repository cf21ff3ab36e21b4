// Plays the levels of islands 1 to 10 over and over in one process with the greedy player, through
// one World and one preference store, and reports how it went: levels played, wins and losses,
// resident memory over time, and any level that got stuck (did not start, did not end, or left
// work pending after its result). Exits 1 when a level got stuck.
//
//   soak [--minutes M] [--levels N] [--every N] [--seed S] [--assets DIR]

#include <malloc.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <random>
#include <sstream>
#include <spdlog/spdlog.h>
#include <string>
#include <unistd.h>

#include "app/application.h"
#include "app/bootstrap.h"
#include "app/driver.h"
#include "art/art.h"
#include "engine/log.h"
#include "engine/prefs_store.h"
#include "lib/args.h"
#include "lib/board_bot.h"
#include "lib/game_deal.h"
#include "shell/game_manager.h"

namespace {

constexpr int kLastLevel = 200;         // islands 1 to 10
constexpr double kResultSeconds = 60;   // from the level's end to a result with nothing pending

struct Options {
  long minutes = 10;
  long levels = 0;  // 0: no bound
  long every = 500;
  unsigned long long seed = 1;
  std::string assets;
};

// The options from the command line, or the exit status when the tool should stop here.
std::optional<int> ReadOptions(int argc, char** argv, Options& o) {
  tools::Args args("soak", "Plays levels 0 to 200 in turn until the minutes or the levels have passed, printing resident memory as it goes.",
                   {{"--minutes", "M", "how long to play", "10", tools::Kind::Number},
                    {"--levels", "N", "how many levels to play at most (0: no bound)", "0", tools::Kind::Number},
                    {"--every", "N", "levels between two lines of figures", "500", tools::Kind::Number},
                    {"--seed", "S", "the seed of the run", "1", tools::Kind::Number},
                    {"--assets", "DIR", "the game's content (default: the program's own)"}});
  if (auto status = args.Parse(argc, argv)) return status;
  o.minutes = static_cast<long>(args.Number("--minutes"));
  o.levels = static_cast<long>(args.Number("--levels"));
  o.every = static_cast<long>(args.Number("--every"));
  o.seed = static_cast<unsigned long long>(args.Number("--seed"));
  o.assets = args.Given("--assets") ? args.Text("--assets") : app::DefaultAssetsFolder();
  if (o.minutes <= 0 || o.levels < 0 || o.every <= 0) {
    std::fprintf(stderr, "soak: --minutes and --every must be above 0, --levels at least 0\n%s", args.Usage().c_str());
    return 2;
  }
  if (!content::HasGameContent("soak", o.assets)) return 1;
  return std::nullopt;
}

double ResidentMegabytes() {
  long pages = 0, resident = 0;
  std::ifstream("/proc/self/statm") >> pages >> resident;
  return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / (1 << 20);
}

// Bytes handed out by malloc and not freed, in every arena and in mapped blocks.
double HeapMegabytes() {
  const struct mallinfo2 info = mallinfo2();
  return static_cast<double>(info.uordblks + info.hblkhd) / (1 << 20);
}

summit::ScheduleData Key(int level) { return {level == 0 ? 1 : (level - 1) / summit::kLevelsPerWorld + 1, 0, level}; }

// Steps frames while work is pending, up to `seconds`; false when it is still pending then.
bool Settle(engine::World& world, double seconds) {
  for (long i = 0; i < static_cast<long>(seconds * 60); ++i) {
    if (!world.HasPendingWork()) return true;
    world.Step(bot::kFrame);
  }
  return !world.HasPendingWork();
}

std::string DeskState() {
  const auto* desk = summit::GameDesk::TryInstance();
  if (!desk) return "no desk";
  return fmt::format("desk {} cards, playing {}, over {}, busy {:.2f}, click {}", desk->Pokers.size(), desk->IsPlaying,
                     desk->IsGameOver, desk->BusyTime, desk->IsClickEnable);
}

struct Tally {
  long played = 0, won = 0, lost = 0, stuck = 0;
};

// One level from its start, joined as the driver's `play` joins it, to its result; a line on
// standard output when it got stuck.
void PlayOne(app::Driver& driver, int level, Tally& tally) {
  engine::World& world = driver.World();
  const summit::ScheduleData key = Key(level);
  ++tally.played;
  auto stuck = [&](const std::string& why) {
    ++tally.stuck;
    std::printf("stuck: level %d (%s) %s; %s\n", level, key.ToJson().c_str(), why.c_str(), DeskState().c_str());
  };
  const std::string refused = driver.Execute("play " + std::to_string(key.world) + " " + std::to_string(level));
  if (!refused.empty()) return stuck("did not start: " + refused);
  const bot::Result result = bot::PlayGreedy(world);
  const auto* desk = summit::GameDesk::TryInstance();
  if (!desk || !desk->IsGameOver) return stuck("did not end within 900 s of play");
  ++(result.won ? tally.won : tally.lost);
  if (!Settle(world, kResultSeconds)) stuck("still had work pending a minute after it ended");
}

}  // namespace

int main(int argc, char** argv) {
  Options options;
  if (auto status = ReadOptions(argc, argv, options)) return *status;
  engine::InstallLogging(false);
  std::random_device rd;
  const auto folder = std::filesystem::temp_directory_path() / ("summit-soak-" + std::to_string(rd()));
  engine::PrefsStore prefs;
  prefs.Open(folder / "prefs.db");
  Tally tally;
  double afterHundred = 0, atEnd = 0;
  {
    engine::WorldOptions worldOptions;
    worldOptions.assetsRoot = options.assets;
    worldOptions.seed = options.seed;
    engine::World world(worldOptions);
    world.SetPrefs(&prefs);
    world.GetAudio().SetClipProvider(art::ClipProvider(world.GetAudio().IsSilent()));  // as the program does
    world.Clock().SetSimulated(engine::ToTicks({2026, 12, 23, 10, 0, 0, 0}));
    app::Bootstrap(world);
    world.LoadSceneNow(summit::SceneName::LOADING);
    std::ostringstream printed;  // `dump` and `save` lines, never asked for
    app::Driver driver(world, printed);
    const auto start = std::chrono::steady_clock::now();
    auto minutes = [&] { return std::chrono::duration<double, std::ratio<60>>(std::chrono::steady_clock::now() - start).count(); };
    std::printf("levels      won     lost  stuck  minutes  resident MB  heap MB\n");
    auto report = [&] {
      std::printf("%6ld %8ld %8ld %6ld %8.2f %12.1f %8.1f\n", tally.played, tally.won, tally.lost, tally.stuck, minutes(),
                  ResidentMegabytes(), HeapMegabytes());
      std::fflush(stdout);
    };
    for (int level = 0; minutes() < static_cast<double>(options.minutes) && (options.levels == 0 || tally.played < options.levels);
         level = level == kLastLevel ? 0 : level + 1) {
      PlayOne(driver, level, tally);
      engine::ClearLoggedLines();  // nothing takes them in this run
      if (tally.played == 100) afterHundred = ResidentMegabytes();
      if (tally.played % options.every == 0) report();
    }
    if (tally.played % options.every != 0) report();
    atEnd = ResidentMegabytes();
  }
  prefs.Close();
  std::error_code ec;
  std::filesystem::remove_all(folder, ec);
  std::printf("played %ld levels: %ld won, %ld lost, %ld stuck; resident %.1f MB at the end", tally.played, tally.won,
              tally.lost, tally.stuck, atEnd);
  if (afterHundred > 0) std::printf(", %+.1f MB since the first 100 levels", atEnd - afterHundred);
  std::printf("\n");
  return tally.stuck > 0 ? 1 : 0;
}
