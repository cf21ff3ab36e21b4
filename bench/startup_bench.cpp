// Start-up beside its floor: process start to the first frame shown, for the game (a returning
// player at 1280 × 720, its default renderer) and for a minimal SDL program that opens the same
// window and shows one frame, in interleaved runs. `ratio` is the game's median over the floor's.
// It needs a display (run it under xvfb-run -a); with BENCH_STARTUP_FLOOR=1 in its environment
// this program is the floor itself.
#include <benchmark/benchmark.h>

#include <SDL.h>

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "bench_main.h"

extern char** environ;

namespace {

namespace fs = std::filesystem;

long long RealtimeNs() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::system_clock::now().time_since_epoch()).count();
}

// The floor: the game's own way to a window (SDL's software renderer on the window system's
// framebuffer), one cleared frame, then waiting to be stopped.
int Floor() {
  SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  if (SDL_Init(SDL_INIT_VIDEO) != 0) return 1;
  SDL_Window* window = SDL_CreateWindow("floor", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 1280, 720, SDL_WINDOW_RESIZABLE);
  SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE) : nullptr;
  if (!renderer) return 1;
  SDL_SetRenderDrawColor(renderer, 12, 26, 20, 255);
  SDL_RenderClear(renderer);
  SDL_RenderPresent(renderer);
  if (const char* path = std::getenv("SUMMIT_MEASURE")) std::ofstream(path, std::ios::app) << "firstFrame " << RealtimeNs() << "\n";
  for (SDL_Event e; SDL_WaitEvent(&e) && e.type != SDL_QUIT;) {
  }
  SDL_Quit();
  return 0;
}

// Milliseconds from starting `argv` to its first frame (as it writes to SUMMIT_MEASURE); negative
// when it shows none within ten seconds.
double TimeToFirstFrame(std::vector<std::string> argv, const std::vector<std::string>& extraEnv, const fs::path& measure) {
  fs::remove(measure);
  std::vector<std::string> env = extraEnv;
  env.push_back("SUMMIT_MEASURE=" + measure.string());
  for (char** e = environ; *e; ++e) env.emplace_back(*e);
  auto pointers = [](std::vector<std::string>& strings) {
    std::vector<char*> out;
    for (auto& s : strings) out.push_back(s.data());
    out.push_back(nullptr);
    return out;
  };
  auto args = pointers(argv);
  auto envp = pointers(env);
  const long long start = RealtimeNs();
  pid_t pid = 0;
  if (posix_spawn(&pid, args[0], nullptr, nullptr, args.data(), envp.data()) != 0) return -1;
  double ms = -1;
  for (int i = 0; i < 2000 && ms < 0; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    std::ifstream in(measure);
    for (std::string word; in >> word;) {
      long long at = 0;
      if (word == "firstFrame" && in >> at) ms = static_cast<double>(at - start) / 1e6;
    }
  }
  kill(pid, SIGTERM);
  waitpid(pid, nullptr, 0);
  return ms;
}

double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  return v.empty() ? 0 : v[v.size() / 2];
}

void StartUp(benchmark::State& state) {
  if (!std::getenv("DISPLAY")) {
    state.SkipWithError("needs a display: run it under xvfb-run -a");
    return;
  }
  const fs::path dir = fs::temp_directory_path() / ("summit-startup-" + std::to_string(getpid()));
  fs::create_directories(dir / "data");
  const std::vector<std::string> game = {SUMMIT_BUILD_DIR "/summit", "--data", (dir / "data").string(), "--screen", "1280x720"};
  const std::vector<std::string> floor = {fs::read_symlink("/proc/self/exe").string()};
  const std::vector<std::string> gameEnv = {"SDL_AUDIODRIVER=dummy"}, floorEnv = {"BENCH_STARTUP_FLOOR=1"};
  TimeToFirstFrame(game, gameEnv, dir / "measure");  // the first start makes the player's record
  std::vector<double> games, floors;
  for (auto _ : state) {
    floors.push_back(TimeToFirstFrame(floor, floorEnv, dir / "measure"));
    games.push_back(TimeToFirstFrame(game, gameEnv, dir / "measure"));
    state.SetIterationTime(games.back() / 1000);
  }
  fs::remove_all(dir);
  const double g = Median(games), f = Median(floors);
  state.counters["game_ms"] = g;
  state.counters["floor_ms"] = f;
  state.counters["ratio"] = f > 0 ? g / f : 0;
}

}  // namespace

BENCHMARK(StartUp)->UseManualTime()->Iterations(7)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
  if (const char* floor = std::getenv("BENCH_STARTUP_FLOOR"); floor && *floor == '1') return Floor();
  return bench::RunBenchmarks(argc, argv);
}
