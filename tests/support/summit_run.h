#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace testing_app {

struct SummitRun {
  int status = -1;
  std::vector<nlohmann::json> dumps;  // one per output line
  std::string errors;                 // what the game wrote to standard error
};

// Runs the game headless with `flags` (already quoted for the shell) and `script`, written to a
// file of its own; `prefix` goes before the program (another user's `setpriv ...`).
SummitRun RunSummit(const std::string& flags, const std::string& script, const std::string& prefix = "");

}  // namespace testing_app
