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
// file of its own.
SummitRun RunSummit(const std::string& flags, const std::string& script);

}  // namespace testing_app
