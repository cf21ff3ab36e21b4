/*
 * Checks the command-line manners of the built programs and the scripts by running them, and the
 * argument parser behind such tools by calling it directly. The ProgramRuns fixture starts each
 * program through the shell in an empty folder and gathers its exit status, both output streams
 * and the names of what it left there. Around every such test it also compares git's view of the
 * source tree. The Args tests need no process: they feed argument lists to one sample table and
 * check the status, the values and the usage text.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "lib/args.h"

namespace {

namespace fs = std::filesystem;

std::vector<std::string> Programs() {
  std::vector<std::string> programs;
  std::istringstream list(SUMMIT_PROGRAMS);
  for (std::string path; std::getline(list, path, ':');) programs.push_back(path);
  // The paths come as one text separated by colons. Without this check an empty list would let the
  // loops over it pass without running anything.
  EXPECT_FALSE(programs.empty()) << "the build named no programs";
  return programs;
}

struct Output {
  int status = -1;
  std::string out, err;
  std::vector<std::string> written;  // what the program left in its folder
};

// A file that cannot be opened gives an empty text, not an error.
std::string ReadAll(const fs::path& file) {
  std::ostringstream text;
  text << std::ifstream(file).rdbuf();
  return text.str();
}

// Runs `command` in the shell and returns its exit status, or -1 when it did not exit.
int Shell(const std::string& command) {
  const int raw = std::system(command.c_str());
  return WIFEXITED(raw) ? WEXITSTATUS(raw) : -1;
}

// Each program runs in a new empty folder; what it prints is kept beside that folder.
class ProgramRuns : public ::testing::Test {
 protected:
  void SetUp() override {
    std::random_device rd;
    root_ = fs::temp_directory_path() / ("summit-programs-" + std::to_string(rd()) + std::to_string(rd()));
    fs::create_directories(root_);
    sourceStatus_ = SourceStatus();
  }
  void TearDown() override {
    // Only the two listings are compared, so a tree with uncommitted changes passes as long as its
    // listing stays the same. When git cannot tell, both sides are empty optionals and count as
    // equal.
    EXPECT_EQ(SourceStatus(), sourceStatus_) << "a program changed the source tree";
    fs::remove_all(root_);
  }

  Output RunIn(const std::string& program, const std::string& argument) const {
    // The folder is made and removed within each call, so `written` holds only this run's files.
    // The captured streams go one level up, where they are not counted among them.
    const fs::path folder = root_ / "run";
    fs::create_directories(folder);
    Output run;
    // `argument` is left unquoted so that the shell splits it into several options; a value with
    // spaces must bring its own quotes. A program that hangs is stopped after twenty seconds and
    // then shows timeout's status, 124, rather than its own.
    run.status = Shell("cd '" + folder.string() + "' && timeout 20 '" + program + "' " + argument + " >'" +
                       (root_ / "out").string() + "' 2>'" + (root_ / "err").string() + "'");
    run.out = ReadAll(root_ / "out");
    run.err = ReadAll(root_ / "err");
    for (const auto& entry : fs::recursive_directory_iterator(folder)) run.written.push_back(entry.path().filename().string());
    fs::remove_all(folder);
    return run;
  }

 private:
  // What git sees changed in the source tree; nothing when git cannot tell.
  static std::optional<std::string> SourceStatus() {
    const std::string listing = fs::temp_directory_path() / ("summit-status-" + std::to_string(std::random_device{}()));
    // `--untracked-files=all` names each new file, where git would otherwise show just a new
    // folder, so a file added to a folder that is already untracked is still noticed. The listing
    // goes to the temporary folder to stay out of what it lists.
    const int status = Shell("git -C '" SUMMIT_SOURCE_DIR "' status --porcelain --untracked-files=all >'" + listing +
                             "' 2>/dev/null");
    const std::string text = ReadAll(listing);
    fs::remove(listing);
    if (status != 0) return std::nullopt;
    return text;
  }

  fs::path root_;
  std::optional<std::string> sourceStatus_;
};

TEST_F(ProgramRuns, HelpPrintsTheUsageAndWritesNothing) {
  for (const std::string& program : Programs()) {
    const Output run = RunIn(program, "--help");
    const std::string name = fs::path(program).filename().string();
    EXPECT_EQ(run.status, 0) << name;
    EXPECT_FALSE(run.out.empty()) << name << " printed no usage";
    EXPECT_EQ(run.err, "") << name;
    EXPECT_EQ(run.written, std::vector<std::string>{}) << name;
  }
}

TEST_F(ProgramRuns, AnUnknownOptionEndsWithStatusTwoAndWritesNothing) {
  for (const std::string& program : Programs()) {
    const Output run = RunIn(program, "--no-such-option");
    const std::string name = fs::path(program).filename().string();
    // Status 2 stands for a mistake on the command line; the solver's missing content below gives
    // 1. The complaint belongs on standard error, leaving standard output empty for whatever reads
    // it.
    EXPECT_EQ(run.status, 2) << name;
    EXPECT_EQ(run.out, "") << name;
    EXPECT_NE(run.err.find("no-such-option"), std::string::npos) << name << " did not say what it refused";
    EXPECT_EQ(run.written, std::vector<std::string>{}) << name;
  }
}

// The scripts under scripts/ answer --help and refuse what they do not know before they build or
// install anything; scripts/play is left out, as its options are the game's own (after a build).
TEST_F(ProgramRuns, ScriptsPrintTheirUsageAndRefuseWhatTheyDoNotKnow) {
  // The folder itself is the list, so a script added there is held to these rules without a change
  // here.
  for (const auto& entry : fs::directory_iterator(SUMMIT_SOURCE_DIR "/scripts")) {
    const std::string name = entry.path().filename().string();
    if (name == "play") continue;
    const std::string script = entry.path().string();
    const Output help = RunIn(script, "--help");
    EXPECT_EQ(help.status, 0) << name;
    // Leaving out the first letter accepts both "Usage" and "usage".
    EXPECT_NE(help.out.find("sage"), std::string::npos) << name << " printed no usage: " << help.out;
    EXPECT_EQ(help.err, "") << name;
    const Output refused = RunIn(script, "--no-such-option");
    EXPECT_EQ(refused.status, 2) << name;
    EXPECT_EQ(refused.out, "") << name;
    EXPECT_NE(refused.err.find("no-such-option"), std::string::npos) << name << " did not say what it refused";
    for (const Output* run : {&help, &refused}) EXPECT_EQ(run->written, std::vector<std::string>{}) << name;
  }
}

TEST_F(ProgramRuns, TheSolverWithEachPrintsEveryDealsAnswerBeforeTheSummary) {
  std::string solver;
  // Keeps the path whose file name is "solver" and otherwise the value so far; if none matches,
  // the assertion below stops the test before an empty command is run.
  for (const std::string& program : Programs()) solver = fs::path(program).filename() == "solver" ? program : solver;
  ASSERT_FALSE(solver.empty());
  const Output run = RunIn(solver, "--assets '" SUMMIT_SOURCE_DIR "/assets' --level 0 --seeds 3 --seed 5 --each");
  ASSERT_EQ(run.status, 0) << run.err;
  std::istringstream lines(run.out);
  std::vector<std::string> seeds;
  std::string line, last;
  // `last = line` runs after the body and before the next read, so when reading fails `last` still
  // holds the final line, the summary.
  for (; std::getline(lines, line); last = line) {
    // `rfind(text, 0) == 0` asks whether the line starts with the text. "seed 5: won, ..." is cut
    // at the colon to "seed 5"; starting at 5 with three seeds must give 5, 6 and 7 in that order.
    if (line.rfind("seed ", 0) == 0) seeds.push_back(line.substr(0, line.find(':')));
  }
  EXPECT_EQ(seeds, (std::vector<std::string>{"seed 5", "seed 6", "seed 7"})) << run.out;
  EXPECT_EQ(last.rfind("level 0: 3 deals", 0), 0u) << run.out;
  EXPECT_NE(run.out.find("seed 5: won, draws "), std::string::npos) << run.out;  // the lesson is always won
}

// A tool copied out of the tree finds no content of its own: it says so only when it has to read
// some, and reads what --assets gives it.
TEST_F(ProgramRuns, AToolOutsideTheTreeSaysWhenItHasNoContent) {
  std::string solver;
  for (const std::string& program : Programs()) solver = fs::path(program).filename() == "solver" ? program : solver;
  ASSERT_FALSE(solver.empty());
  const fs::path lone = fs::temp_directory_path() / ("summit-lone-" + std::to_string(std::random_device{}()));
  // The `bin` level matters: the message expected below names `share/summit` beside the folder
  // that holds the program. This tree lies outside `root_`, so the test removes it itself.
  const fs::path copy = lone / "bin/solver";
  fs::create_directories(copy.parent_path());
  fs::copy_file(solver, copy);
  const Output help = RunIn(copy.string(), "--help");
  EXPECT_EQ(help.status, 0);
  EXPECT_EQ(help.err, "");
  // The same copy answered --help without complaint; only playing a level makes it look for
  // content, and the failure is status 1, not the 2 of a wrong option.
  const Output bare = RunIn(copy.string(), "--level 3 --seeds 1");
  EXPECT_EQ(bare.status, 1);
  EXPECT_EQ(bare.out, "");
  EXPECT_NE(bare.err.find("no game content in " + (lone / "share/summit").string()), std::string::npos) << bare.err;
  const Output given = RunIn(copy.string(), "--assets '" SUMMIT_SOURCE_DIR "/assets' --level 3 --seeds 1");
  EXPECT_EQ(given.status, 0) << given.err;
  EXPECT_EQ(given.err, "");
  EXPECT_EQ(given.out.rfind("level 3: 1 deals", 0), 0u) << given.out;
  fs::remove_all(lone);
}

// The table every case below reads: a required operand, a number, a flag, a size and a text.
tools::Args SampleArgs() {
  // The columns are name, value placeholder, description, default and kind. An empty placeholder
  // makes `--four` a flag, and `tools::kRequired` in the place of a default makes OUT compulsory.
  return tools::Args("sample", "A tool for the tests.",
                     {{"OUT", "", "where to write", tools::kRequired},
                      {"--deals", "N", "deals", "100", tools::Kind::Number},
                      {"--four", "", "a flag"},
                      {"--screen", "WxH", "size", "1920x1080", tools::Kind::Size},
                      {"--name", "TEXT", "a text"}});
}

// Puts the program name in front, as main would receive it, in a copy of the list. An empty result
// means the tool goes on; a number is the status to end with.
std::optional<int> Parse(tools::Args& args, std::vector<const char*> argv) {
  argv.insert(argv.begin(), "sample");
  return args.Parse(static_cast<int>(argv.size()), argv.data());
}

TEST(Args, MistakesEndWithStatusTwoAndHelpWithZero) {
  struct Case {
    std::vector<const char*> argv;
    std::optional<int> status;
  };
  const Case cases[] = {
      {{"out.png"}, std::nullopt},
      {{"-"}, std::nullopt},                             // "-" is an operand, as for standard input
      {{"out.png", "--deals", "-3"}, std::nullopt},      // a negative number is a value
      {{"--help"}, 0},                                   // even with the operand missing
      {{"out.png", "--bogus"}, 2},
      {{"out.png", "-x"}, 2},
      {{}, 2},                                           // the required operand missing
      {{"--deals", "7"}, 2},
      {{"out.png", "--deals"}, 2},                       // a value missing at the end
      {{"--name", "--help", "out.png"}, 2},              // a value missing before the next option
      {{"out.png", "--deals", "seven"}, 2},
      {{"out.png", "--deals", "7x"}, 2},
      {{"out.png", "--screen", "800"}, 2},
      {{"out.png", "--screen", "0x600"}, 2},
      {{"out.png", "extra"}, 2},
  };
  for (const Case& c : cases) {
    // A fresh table for each case, so no value given in one carries over to the next.
    tools::Args args = SampleArgs();
    std::string shown;
    for (const char* a : c.argv) shown += std::string(a) + " ";
    EXPECT_EQ(Parse(args, c.argv), c.status) << shown;
  }
}

TEST(Args, GivenValuesReplaceTheDefaults) {
  tools::Args args = SampleArgs();
  ASSERT_EQ(Parse(args, {"out.png"}), std::nullopt);
  EXPECT_EQ(args.Text("OUT"), "out.png");
  EXPECT_EQ(args.Number("--deals"), 100);
  EXPECT_FALSE(args.Given("--four"));
  // `--name` has no default, so its text is empty when it is left out; Given tells that apart from
  // a name given as empty.
  EXPECT_FALSE(args.Given("--name"));
  EXPECT_EQ(args.Text("--name"), "");
  EXPECT_EQ(args.Screen("--screen").width, 1920);

  tools::Args other = SampleArgs();
  // The operand may stand among the options: `--four` takes no value, so "a.png" after it is OUT.
  ASSERT_EQ(Parse(other, {"--deals", "7", "--four", "a.png", "--screen", "800x600", "--name", "x"}), std::nullopt);
  EXPECT_EQ(other.Text("OUT"), "a.png");
  EXPECT_EQ(other.Int("--deals"), 7);
  EXPECT_TRUE(other.Given("--four"));
  EXPECT_EQ(other.Screen("--screen").width, 800);
  EXPECT_EQ(other.Screen("--screen").height, 600);
  EXPECT_EQ(other.Text("--name"), "x");
}

TEST(Args, UsageListsEveryOptionWithItsDefault) {
  const std::string usage = SampleArgs().Usage();
  // The required operand stands bare and the options stand in brackets, in the order of the table.
  EXPECT_EQ(usage.substr(0, usage.find('\n')),
            "usage: sample OUT [--deals N] [--four] [--screen WxH] [--name TEXT]");
  EXPECT_NE(usage.find("deals (default 100)"), std::string::npos) << usage;
  // `--help` is listed although the sample table does not declare it.
  EXPECT_NE(usage.find("--help"), std::string::npos);
}

}  // namespace
