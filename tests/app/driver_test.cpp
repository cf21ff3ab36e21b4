/*
 * These tests start the built program through a shell and look at its exit status and its text
 * output. Scripts are piped into standard input for the headless runs, while the help and option
 * tests pass flags alone and read one output stream at a time. They cover the first dumps, refused
 * commands and flags, and the agreement between the usage line and the option table.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <nlohmann/json.hpp>
#include <string>

namespace {
// The status is the program's exit code, or -1 when it did not exit by itself, for example after a
// signal.
struct RunResult {
  int status;
  std::string out;
};

// A shell command's status and standard output.
RunResult Run(const std::string& command) {
  RunResult run{0, {}};
  FILE* pipe = popen(command.c_str(), "r");
  std::array<char, 4096> buffer{};
  while (fgets(buffer.data(), buffer.size(), pipe)) run.out += buffer.data();
  // pclose returns a wait status and not the exit code, so it has to be unpacked before it can be
  // compared with 0 or 2.
  const int raw = pclose(pipe);
  run.status = WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
  return run;
}

// The shell's printf turns the two characters \n into a line break, which is why the scripts here
// are written with a doubled backslash. A script must not contain a single quote or a bare percent
// sign. The pipeline's status is that of its last command, the program.
RunResult Summit(const std::string& script, const std::string& flags = "") {
  return Run("printf '" + script + "' | " SUMMIT_BINARY " --headless --seed 5 --now '2026-12-23 10:00:00' " + flags +
             " --script - 2>/dev/null");
}

// The program run with `flags` alone: its status and standard output, or its standard error.
RunResult Program(const std::string& flags, bool errors) {
  // The order of the redirections matters: standard error is first pointed at the pipe, then
  // standard output is thrown away. The other way round both would be lost.
  return Run(std::string(SUMMIT_BINARY " ") + flags + (errors ? " 2>&1 >/dev/null" : " 2>/dev/null"));
}

// The search moves on by one character, so overlapping matches count too: "aa" is found twice in
// "aaa".
size_t Count(const std::string& text, const std::string& part) {
  size_t n = 0;
  for (size_t at = text.find(part); at != std::string::npos; at = text.find(part, at + 1)) ++n;
  return n;
}
}  // namespace

TEST(Driver, DumpReportsTheSceneAndTheStartUpHandsOver) {
  const RunResult run = Summit("dump\\nsettle\\ndump\\n");
  ASSERT_EQ(run.status, 0);
  // A dump is one line, so the first line break separates the two JSON texts.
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
  // Comments, blank lines and a comment after a command are accepted, as is a clock step with its
  // plus sign.
  EXPECT_EQ(Summit("# a comment\\n\\nwait 0.5 # and another\\nclock +2d\\n").status, 0);
}

TEST(Driver, RejectsMalformedFlags) {
  EXPECT_EQ(Summit("", "--seed abc").status, 2);
  EXPECT_EQ(Summit("", "--now tomorrow").status, 2);
  EXPECT_EQ(Summit("", "--screen 100").status, 2);
}

TEST(Driver, HelpPrintsTheUsageAndEveryOptionOnceOnStandardOutput) {
  for (const char* flag : {"--help", "-h"}) {
    const RunResult out = Program(flag, false), err = Program(flag, true);
    EXPECT_EQ(out.status, 0) << flag;
    EXPECT_EQ(Count(out.out, "usage: summit"), 1u) << out.out;
    EXPECT_EQ(err.out, "") << flag;
    // Every option of the usage line has its entry in the table the manual page is made from.
    const std::string usage = out.out.substr(0, out.out.find("\n\n"));
    for (size_t at = usage.find("[--"); at != std::string::npos; at = usage.find("[--", at + 1)) {
      // For "[--seed N]" the text after the bracket up to the space is taken, which gives
      // "--seed"; an option without a value ends at the closing bracket.
      const std::string option = usage.substr(at + 1, usage.find_first_of(" ]", at) - at - 1);
      // The entry must be followed by a line break or a space, so "--screen" is not also counted
      // at "--screenshot".
      EXPECT_EQ(Count(out.out, "\n  " + option + "\n") + Count(out.out, "\n  " + option + " "), 1u) << option;
    }
  }
}

TEST(Driver, AnUnknownOptionIsNamedWithTheUsageOnStandardError) {
  const RunResult out = Program("--frobnicate", false), err = Program("--frobnicate", true);
  EXPECT_EQ(out.status, 2);
  EXPECT_EQ(out.out, "");
  EXPECT_NE(err.out.find("unknown option --frobnicate"), std::string::npos) << err.out;
  EXPECT_EQ(Count(err.out, "usage: summit"), 1u) << err.out;
}
