#pragma once

#include <optional>
#include <string>
#include <vector>

#include "app/bootstrap.h"

namespace app {

struct Options {
  bool help = false;
  bool headless = false;
  std::string assets;
  std::string data;
  unsigned long long seed = 1;
  bool seedGiven = false;
  std::string now;
  int screenWidth = 0, screenHeight = 0;
  std::string script;
  std::string screenshot;
  ServiceChoice services;
};

// The headless screen's sides, in pixels.
inline constexpr int kMinScreen = 64, kMaxScreen = 8192;

// Parses the command line; an error text when it is malformed.
std::optional<std::string> ParseOptions(const std::vector<std::string>& args, Options& options);
// The game's content: ../share/summit from the program's folder, else assets/ beside it, else
// (for a program in its build folder) the source tree's assets/; the first of these when none
// holds any.
std::string DefaultAssetsFolder();
bool HasGameContent(const std::string& folder);
std::string UserDataFolder();  // $XDG_DATA_HOME/summit, else ~/.local/share/summit
// The folder of the preference store: --data, else the user's data folder in window mode; empty
// for a headless run without --data, which uses a new temporary folder removed at exit.
std::string DataFolder(const Options& options);

int Main(int argc, char** argv);

}  // namespace app
