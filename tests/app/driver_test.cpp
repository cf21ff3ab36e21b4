#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <nlohmann/json.hpp>
#include <string>

namespace {
struct RunResult {
  int status;
  std::string out;
};

RunResult Summit(const std::string& script, const std::string& flags = "") {
  const std::string command = "printf '" + script + "' | " SUMMIT_BINARY " --headless --seed 5 --now '2026-12-23 10:00:00' " +
                              flags + " --script - 2>/dev/null";
  RunResult run{0, {}};
  FILE* pipe = popen(command.c_str(), "r");
  std::array<char, 4096> buffer{};
  while (fgets(buffer.data(), buffer.size(), pipe)) run.out += buffer.data();
  const int raw = pclose(pipe);
  run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  return run;
}
}  // namespace

TEST(Driver, DumpReportsTheSceneAndTheStartUpHandsOver) {
  const RunResult run = Summit("dump\\nsettle\\ndump\\n");
  ASSERT_EQ(run.status, 0);
  const auto newline = run.out.find('\n');
  const auto first = nlohmann::json::parse(run.out.substr(0, newline));
  EXPECT_EQ(first["scene"], "Loading");
  EXPECT_TRUE(first["dialogs"].is_array());
  EXPECT_TRUE(first["message"].is_null());
  const auto second = nlohmann::json::parse(run.out.substr(newline + 1));
  EXPECT_NE(second["scene"], "Loading");
  EXPECT_TRUE(second.contains("desk"));
}

TEST(Driver, BadCommandsEndTheRunWithStatusTwo) {
  for (const char* script : {"wait\\n", "dance\\n", "wait -1\\n", "clock 5m\\n", "press nothing-here\\n", "settle x\\n"}) {
    EXPECT_EQ(Summit(script).status, 2) << script;
  }
  EXPECT_EQ(Summit("# a comment\\n\\nwait 0.5 # and another\\nclock +2d\\n").status, 0);
}

TEST(Driver, RejectsMalformedFlags) {
  EXPECT_EQ(Summit("", "--seed abc").status, 2);
  EXPECT_EQ(Summit("", "--now tomorrow").status, 2);
  EXPECT_EQ(Summit("", "--screen 100").status, 2);
}
