#pragma once

#include <optional>
#include <string>
#include <vector>

namespace app {

struct Options {
  bool headless = false;
  std::string assets;
  std::string data;
  unsigned long long seed = 1;
  bool seedGiven = false;
  std::string now;
  int screenWidth = 0, screenHeight = 0;
  std::string script;
  std::string screenshot;
};

// Parses the command line; an error text when it is malformed.
std::optional<std::string> ParseOptions(const std::vector<std::string>& args, Options& options);
std::string DefaultAssetsFolder();
std::string UserDataFolder();

int Main(int argc, char** argv);

}  // namespace app
