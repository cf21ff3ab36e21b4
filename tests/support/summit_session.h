#pragma once

#include <sys/types.h>

#include <cstdio>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

namespace testing_app {

// The game headless with `--script -`, played a command at a time: a test reads each dump before
// it chooses the next command, as another program playing the game would.
class SummitSession {
 public:
  explicit SummitSession(const std::string& flags);
  ~SummitSession();
  SummitSession(const SummitSession&) = delete;
  SummitSession& operator=(const SummitSession&) = delete;

  void Send(const std::string& command);
  // Sends `dump` and reads its line; none once the game has stopped.
  std::optional<nlohmann::json> Dump();
  // Closes the script and waits; the exit status.
  int Finish();

 private:
  pid_t pid_ = -1;
  FILE* in_ = nullptr;   // the game's standard input
  FILE* out_ = nullptr;  // its standard output
};

}  // namespace testing_app
