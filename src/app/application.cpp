/*
 * Runs the program from the command line to the exit code. Main parses the options, opens the
 * preference store, builds the world, sets its clock and services, loads the first scene and hands
 * over to a script driver or the window. A bad command line, an unreadable script or a failed
 * screenshot ends with 2; otherwise the driver's or the window's status is returned. Lifetimes are
 * nested: the world uses the store through a pointer and goes first, then the store is closed, and
 * the temporary folder is removed last.
 */
#include "app/application.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <iostream>
#include <random>
#include <spdlog/spdlog.h>

#include "app/bootstrap.h"
#include "app/driver.h"
#include "app/window.h"
#include "art/art.h"
#include "engine/software_renderer.h"
#include "engine/log.h"
#include "engine/prefs_store.h"
#include "engine/world.h"
#include "shell/shell_types.h"

namespace app {

namespace fs = std::filesystem;

namespace {
// Printed after a command-line error and above kHelp for --help, so a new option needs an entry
// here, in kHelp and in ParseOptions.
constexpr const char* kUsage =
    "usage: summit [--headless] [--assets DIR] [--data DIR] [--seed N] [--now \"YYYY-MM-DD HH:MM:SS\"]\n"
    "              [--screen WxH] [--script FILE|-] [--screenshot OUT.png] [--adverts ok|fail|none]\n"
    "              [--login ok|fail]";

// What --help prints after the usage; the manual page is made from it, so keep its shape: a
// paragraph, then "options:" and one entry per option, its text indented below.
constexpr const char* kHelp =
    "A solitaire game of card peaks on an island map of levels. Without --headless it opens a window;\n"
    "with it, it runs without a window or sound and plays the commands of a script.\n"
    "\n"
    "options:\n"
    "  --headless\n"
    "      Run without a window and without sound; time moves only by the script's commands.\n"
    "  --assets DIR\n"
    "      The game's content (default: ../share/summit from the program's folder, else assets/ in it).\n"
    "  --data DIR\n"
    "      The player's progress, kept in DIR/prefs.db (default: $XDG_DATA_HOME/summit or\n"
    "      ~/.local/share/summit; for --headless a new temporary folder removed at exit).\n"
    "  --seed N\n"
    "      Seed of the game's random draws, so that a run can be replayed (default: a random one).\n"
    "  --now \"YYYY-MM-DD HH:MM:SS\"\n"
    "      Start the game's clock at this local time.\n"
    "  --screen WxH\n"
    "      The window's size, or the screen size of a headless run (default: 1280x720 for the\n"
    "      window, 1920x1080 headless).\n"
    "  --script FILE|-\n"
    "      With --headless: the commands to play, one a line, from FILE or standard input.\n"
    "  --screenshot OUT.png\n"
    "      With --headless: after the script, save the current frame as a PNG picture.\n"
    "  --adverts ok|fail|none\n"
    "      Scripted bonus breaks instead of the five-second break dialog: each one watched to its\n"
    "      end at once (ok), each one left early (fail), or none ever ready (none).\n"
    "  --login ok|fail\n"
    "      A scripted sign-in instead of the display-name dialog: every sign-in succeeds (ok), or\n"
    "      every one fails (fail).\n"
    "  --help, -h\n"
    "      Print this help and exit.";

// "WxH" with both sides in range and nothing after them.
bool ParseScreen(const std::string& text, int& width, int& height) {
  // For "1280x720" the first side stops at the "x" and the second must stop at the end of the
  // text. "1280x720p" fails on the leftover "p", and "32x720" because 32 is below kMinScreen. A
  // failed parse may already have written a side, which does no harm as long as the caller gives
  // up, as ParseOptions does.
  const char* end = text.data() + text.size();
  // Returns the position after the number, or null when there is no number or it is out of range.
  auto side = [&](const char* from, int& out) {
    auto [ptr, ec] = std::from_chars(from, end, out);
    return ec == std::errc() && out >= kMinScreen && out <= kMaxScreen ? ptr : nullptr;
  };
  const char* x = side(text.data(), width);
  // The end is tested before the character is read, which turns away "1280" on its own.
  if (!x || x == end || *x != 'x') return false;
  return side(x + 1, height) == end;
}

// A folder that is removed when the run ends.
class TemporaryFolder {
 public:
  TemporaryFolder() {
    std::random_device rd;
    // Two random draws make it very unlikely that runs at the same time share a folder.
    path_ = fs::temp_directory_path() / ("summit-" + std::to_string(rd()) + std::to_string(rd()));
    fs::create_directories(path_);
  }
  ~TemporaryFolder() {
    std::error_code ec;
    // The error_code form does not report failures by throwing, which matters in a destructor; a
    // folder that cannot be removed is left behind.
    fs::remove_all(path_, ec);
  }
  const fs::path& Path() const { return path_; }

 private:
  fs::path path_;
};

// Without a script no commands are run and the status stays 0, so a screenshot shows the world as
// it was after loading the first scene.
int RunHeadless(engine::World& world, const Options& options) {
  Driver driver(world, std::cout);
  int status = 0;
  if (options.script == "-") {
    status = driver.Run(std::cin);
  } else if (!options.script.empty()) {
    std::ifstream file(options.script);
    // The folder test is needed because on Linux opening a folder as an ifstream can succeed, and
    // the stream test alone would let it through.
    if (fs::is_directory(options.script) || !file) {
      std::cerr << "cannot read script " << options.script << (fs::is_directory(options.script) ? ": it is a folder" : "")
                << std::endl;
      return 2;
    }
    status = driver.Run(file);
  }
  // A script that ends with another status than 0 keeps that status and gets no screenshot.
  if (status == 0 && !options.screenshot.empty() && !TakeScreenshot(world, options.screenshot)) {
    std::cerr << "cannot write the screenshot " << options.screenshot << std::endl;
    status = 2;
  }
  return status;
}
}  // namespace

// Returns nothing on success and stops at the first error, with the options before it already
// stored. When an option is repeated, the last value counts.
std::optional<std::string> ParseOptions(const std::vector<std::string>& args, Options& o) {
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // Takes the next argument whatever it looks like, so "--data --headless" names a folder called
    // "--headless". Advancing i keeps the loop from reading the value as an option.
    auto value = [&](std::string& into) -> bool {
      if (i + 1 >= args.size()) return false;
      into = args[++i];
      return true;
    };
    std::string v;
    if (a == "--headless") {
      o.headless = true;
    } else if (a == "--assets") {
      if (!value(o.assets)) return "--assets needs a folder";
    } else if (a == "--data") {
      if (!value(o.data)) return "--data needs a folder";
    } else if (a == "--seed") {
      if (!value(v)) return "--seed needs a number";
      try {
        size_t used = 0;
        o.seed = std::stoull(v, &used);
        // stoull stops at the first character that is not a digit: for "12abc" it uses 2 of 5
        // characters, which is refused here. Text without a number, or one too large, throws and
        // is caught below.
        if (used != v.size()) return "--seed needs a number";
      } catch (const std::exception&) {
        return "--seed needs a number";
      }
      o.seedGiven = true;
    } else if (a == "--now") {
      // Checked here so that Main can dereference the parsed time without testing it again.
      if (!value(o.now) || !engine::ParseDateTime(o.now)) return "--now needs \"YYYY-MM-DD HH:MM:SS\"";
    } else if (a == "--screen") {
      if (!value(v) || !ParseScreen(v, o.screenWidth, o.screenHeight)) {
        return "--screen needs WxH, each from " + std::to_string(kMinScreen) + " to " + std::to_string(kMaxScreen);
      }
    } else if (a == "--script") {
      if (!value(o.script)) return "--script needs a file or -";
    } else if (a == "--screenshot") {
      if (!value(o.screenshot)) return "--screenshot needs a file";
    } else if (a == "--adverts") {
      const std::map<std::string, ServiceChoice::Adverts> kinds = {
          {"ok", ServiceChoice::Adverts::Ok}, {"fail", ServiceChoice::Adverts::Fail}, {"none", ServiceChoice::Adverts::None}};
      if (!value(v) || !kinds.count(v)) return "--adverts needs ok, fail or none";
      o.services.adverts = kinds.at(v);
    } else if (a == "--login") {
      if (!value(v) || (v != "ok" && v != "fail")) return "--login needs ok or fail";
      o.services.login = v == "ok" ? ServiceChoice::Login::Ok : ServiceChoice::Login::Fail;
    } else if (a == "--help" || a == "-h") {
      o.help = true;
    } else {
      return "unknown option " + a;
    }
  }
  return std::nullopt;
}

namespace {

// Where the game's content may be, in the order DefaultAssetsFolder looks.
std::vector<fs::path> AssetsCandidates() {
  std::error_code ec;
  // The link gives the program's real location, whatever the current folder or the symlink it was
  // started by. For /opt/game/bin/summit the candidates are /opt/game/share/summit and
  // /opt/game/bin/assets. These two are present on every call, and AssetsFolder relies on that
  // when it logs them by index.
  const fs::path program = fs::read_symlink("/proc/self/exe", ec).parent_path();
  std::vector<fs::path> candidates = {program.parent_path() / "share/summit", program / "assets"};
  // A program still in the folder it was built in uses the source tree's content.
  const fs::path built = fs::weakly_canonical(SUMMIT_BUILD_DIR, ec);
  // Reaching the end of the build path means it is a leading part of the program's folder. The
  // comparison goes by path component, so /src/build does not match /src/build2. An empty build
  // path would match every program, hence the first test.
  if (!built.empty() && std::mismatch(built.begin(), built.end(), program.begin(), program.end()).first == built.end()) {
    candidates.push_back(fs::path(SUMMIT_SOURCE_DIR) / "assets");
  }
  return candidates;
}

// The folder the game reads its content from, saying so in the log when it has none.
std::string AssetsFolder(const Options& options) {
  // A folder given by the user is used even without game content; that is logged, and no other
  // place is tried.
  if (!options.assets.empty()) {
    if (!HasGameContent(options.assets)) spdlog::error("ASSETS: no game content in {}", options.assets);
    return options.assets;
  }
  const std::string folder = DefaultAssetsFolder();
  if (!HasGameContent(folder)) {
    const auto candidates = AssetsCandidates();
    spdlog::error("ASSETS: no game content in {} or {}", candidates[0].string(), candidates[1].string());
  }
  return folder;
}

}  // namespace

std::string DefaultAssetsFolder() {
  const auto candidates = AssetsCandidates();
  for (const fs::path& folder : candidates) {
    if (HasGameContent(folder.string())) return folder.string();
  }
  return candidates[0].string();
}

bool HasGameContent(const std::string& folder) {
  std::error_code ec;
  // A "Games" folder is the whole test. With the error_code form, a path that cannot be examined
  // counts as having no content.
  return fs::is_directory(fs::path(folder) / "Games", ec);
}

std::string UserDataFolder() {
  // The base directory rules: a relative XDG_DATA_HOME is ignored.
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && fs::path(xdg).is_absolute()) {
    return (fs::path(xdg) / "summit").string();
  }
  // An empty HOME counts as unset, as it would otherwise give a path relative to the current
  // folder.
  if (const char* home = std::getenv("HOME"); home && *home) return (fs::path(home) / ".local/share/summit").string();
  return (fs::temp_directory_path() / "summit").string();
}

std::string DataFolder(const Options& options) {
  if (!options.data.empty()) return options.data;
  // The empty string tells Main to make a temporary folder.
  return options.headless ? std::string() : UserDataFolder();
}

int Main(int argc, char** argv) {
  Options options;
  const std::vector<std::string> args(argv + 1, argv + argc);
  if (auto error = ParseOptions(args, options)) {
    std::cerr << *error << "\n" << kUsage << std::endl;
    return 2;
  }
  if (options.help) {
    std::cout << kUsage << "\n\n" << kHelp << std::endl;
    return 0;
  }
  // A named folder that does not exist ends the run, while an existing one without content is
  // merely logged by AssetsFolder.
  if (!options.assets.empty() && !fs::is_directory(options.assets)) {
    std::cerr << "the assets folder " << options.assets << " does not exist\n" << kUsage << std::endl;
    return 2;
  }
  engine::InstallLogging(true);
  // Checked after the whole line is parsed, because --headless may come after --script.
  if (!options.headless && (!options.script.empty() || !options.screenshot.empty())) {
    std::cerr << "--script and --screenshot need --headless\n" << kUsage << std::endl;
    return 2;
  }

  // Declared before the store and the world so that it is destroyed after them, when nothing uses
  // the folder any more.
  std::optional<TemporaryFolder> temporary;
  fs::path dataFolder = DataFolder(options);
  if (dataFolder.empty()) {
    temporary.emplace();
    dataFolder = temporary->Path();
  }
  std::error_code made;
  // With the error_code form a folder that cannot be made does not end the run here.
  fs::create_directories(dataFolder, made);
  engine::PrefsStore prefs;
  prefs.Open(dataFolder / "prefs.db");

  engine::WorldOptions worldOptions;
  worldOptions.assetsRoot = AssetsFolder(options);
  // The default seed of 1 in Options is not used for a run without --seed, which draws a new one.
  worldOptions.seed = options.seedGiven ? options.seed : std::random_device{}();
  // Testing the width is enough, as a successful parse sets both sides to at least 64. At 0 the
  // defaults of WorldOptions stay.
  if (options.screenWidth > 0) {
    worldOptions.screenWidth = options.screenWidth;
    worldOptions.screenHeight = options.screenHeight;
  }
  int status = 0;
  {
    // The inner block destroys the world before prefs.Close(), since the world holds a pointer to
    // the store.
    engine::World world(worldOptions);
    world.SetPrefs(&prefs);
    world.GetAudio().SetClipProvider(art::ClipProvider(world.GetAudio().IsSilent()));
    // A headless run gets a simulated clock even without --now, starting at the current time; a
    // window run gets one when --now is given.
    if (options.headless || !options.now.empty()) {
      const auto start = options.now.empty() ? engine::WallClock{}.NowTicks() : engine::ToTicks(*engine::ParseDateTime(options.now));
      world.Clock().SetSimulated(start);
    }
    // Has to come before LoadSceneNow, because it registers the scenes, and after the store and
    // the clock are set, so that the managers it creates find both in place.
    Bootstrap(world, options.services);
    world.LoadSceneNow(summit::SceneName::LOADING);
    status = options.headless ? RunHeadless(world, options) : RunWindow(world, options);
  }
  prefs.Close();
  return status;
}

}  // namespace app
