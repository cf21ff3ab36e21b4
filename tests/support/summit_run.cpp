/*
 * Runs the game once from start to end: the script goes into a randomly named temporary folder, a
 * shell command sends standard error to a file there, and standard output comes back through a
 * pipe, each non-empty line parsed as one JSON dump.
 */
#include "support/summit_run.h"

#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

namespace testing_app {

SummitRun RunSummit(const std::string& flags, const std::string& script, const std::string& prefix) {
  std::random_device rd;
  const auto folder = std::filesystem::temp_directory_path() / ("summit-run-" + std::to_string(rd()) + std::to_string(rd()));
  std::filesystem::create_directories(folder);
  std::ofstream(folder / "script.txt") << script;
  // With a `prefix` the game may run as another user, who must be able to enter this folder and
  // read the script. The error file needs no such right, since the shell opens it before the
  // prefix takes effect.
  std::filesystem::permissions(folder, std::filesystem::perms::others_read | std::filesystem::perms::others_exec,
                               std::filesystem::perm_options::add);
  const std::string command = prefix + " '" + SUMMIT_BINARY + "' --headless " + flags + " --script '" +
                              (folder / "script.txt").string() + "' 2>'" + (folder / "err.txt").string() + "'";
  SummitRun run;
  if (FILE* pipe = popen(command.c_str(), "r")) {
    std::string out;
    char buffer[65536];
    for (size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) out.append(buffer, n);
    const int raw = pclose(pipe);
    run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
    std::istringstream lines(out);
    for (std::string line; std::getline(lines, line);) {
      if (!line.empty()) run.dumps.push_back(nlohmann::json::parse(line));
    }
  }
  std::ifstream err(folder / "err.txt");
  std::ostringstream text;
  text << err.rdbuf();
  run.errors = text.str();
  std::filesystem::remove_all(folder);
  return run;
}

}  // namespace testing_app
