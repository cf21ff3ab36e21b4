/*
 * These tests give the program input it cannot honour and check that it ends with a reason or
 * carries on in a defined way. They cover absurd numbers and paths, bytes that are not UTF-8, and
 * a data folder without write permission. Most runs use a small fixture folder as assets; the test
 * of broken bytes works on a copy of it, and the read-only test uses the real assets. Status 2
 * stands for a refusal and 0 for a run that went through.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "data/local_data_json.h"
#include "data/data_fixture.h"
#include "engine/prefs_store.h"
#include "support/summit_run.h"

namespace {

namespace fs = std::filesystem;
using testing_app::RunSummit;
using testing_app::SummitRun;
using summit::testing::TempFolder;

const std::string kFixtures = std::string(SUMMIT_FIXTURES) + "/driver";

// The extra flags come after the fixed ones, so a case can name its own assets folder behind the
// fixture's.
SummitRun RunFixture(const std::string& script, const std::string& flags = "") {
  return RunSummit("--seed 3 --assets '" + kFixtures + "' " + flags, script);
}

// Commands and flags that asked for the impossible used to run for ever, do nothing, or report
// success; each now ends the run with status 2 and says why.
TEST(HostileDriver, ImpossibleCommandsAndFlagsFailWithAReason) {
  TempFolder folder;
  struct Case {
    std::string script, flags, reason;
  };
  // The cases with an empty script test flags, the others commands. /dev/full can be opened but
  // fails on writing with "no space left", which shows that the write itself is checked and not
  // just the opening.
  for (const auto& [script, flags, reason] : {
           Case{"wait 1e9\n", "", "wait: at most 3600 seconds"},
           Case{"wait 1e300\n", "", "wait: at most 3600 seconds"},
           Case{"settle 1e12\n", "", "settle: at most 3600 seconds"},
           Case{"clock +1e12s\n", "", "clock: the clock cannot pass the end of year 9999"},
           Case{"settle\nscreenshot /dev/full\n", "", "cannot write the screenshot /dev/full"},
           Case{"", "--screenshot /dev/full", "cannot write the screenshot /dev/full"},
           Case{"", "--screen 99999999999x1", "--screen needs WxH"},
           Case{"", "--screen 5x5junk", "--screen needs WxH"},
           Case{"", "--screen 10x10", "--screen needs WxH"},
           Case{"", "--assets /nonexistent/summit-assets", "the assets folder /nonexistent/summit-assets does not exist"},
       }) {
    const SummitRun run = RunFixture(script, flags);
    EXPECT_EQ(run.status, 2) << script << flags;
    EXPECT_NE(run.errors.find(reason), std::string::npos) << script << flags << " said: " << run.errors.substr(0, 300);
  }
  // The program is started directly here because --script has to name the folder. Standard error
  // is merged into the pipe, since the reason is looked for in what was said.
  FILE* pipe = popen(("'" SUMMIT_BINARY "' --headless --script '" + folder.Path().string() + "' 2>&1").c_str(), "r");
  std::string said;
  std::array<char, 512> buffer{};
  while (fgets(buffer.data(), buffer.size(), pipe)) said += buffer.data();
  const int raw = pclose(pipe);
  EXPECT_EQ(WEXITSTATUS(raw), 2) << "a folder is no script";
  EXPECT_NE(said.find("it is a folder"), std::string::npos) << said;
}

TEST(HostileDriver, LongestBoundsAreStillTaken) {
  // The counterpart to the refusals above: a clock step of about a hundred years and a narrow,
  // very tall screen still have to be accepted.
  const SummitRun run = RunFixture("clock +36500d\nsettle 0.5\nwait 0.5\n", "--screen 64x8192");
  EXPECT_EQ(run.status, 0) << run.errors.substr(0, 300);
}

TEST(HostileDriver, HelpPrintsTheUsageOnceOnStandardOutput) {
  FILE* pipe = popen("'" SUMMIT_BINARY "' --help 2>/dev/null", "r");
  std::string out;
  std::array<char, 512> buffer{};
  while (fgets(buffer.data(), buffer.size(), pipe)) out += buffer.data();
  const int raw = pclose(pipe);
  EXPECT_EQ(WEXITSTATUS(raw), 0);
  // Position 0 means that nothing is printed before the usage; the next search starts at 1 and so
  // finds any second copy.
  ASSERT_EQ(out.find("usage: summit"), 0u) << out;
  EXPECT_EQ(out.find("usage: summit", 1), std::string::npos) << "printed once: " << out;
}

// A file whose parse error quotes bytes that are not UTF-8: the log and the dump carry the
// replacement character, and the dump is still one line of JSON.
TEST(HostileDriver, BrokenBytesInAFileReachTheDumpAsValidText) {
  TempFolder assets;
  // The fixture is copied first, because a file in it is overwritten and other tests read the
  // original.
  fs::copy(kFixtures, assets.Path(), fs::copy_options::recursive);
  // The bytes ff and fe never occur in UTF-8, and c3 opens a two-byte character that the closing
  // brace does not complete.
  std::ofstream(assets.Path() / "Games/Maps/1/4.json") << "{\"LevelTicketCoins\": \xff\xfe\xc3}";
  const SummitRun run = RunSummit("--seed 3 --assets '" + assets.Path().string() + "'", "play 1 3\ndump\n");
  ASSERT_EQ(run.status, 0) << run.errors.substr(0, 300);
  ASSERT_EQ(run.dumps.size(), 1u);
  bool replaced = false;
  for (const auto& line : run.dumps[0]["log"]) {
    const std::string text = line.get<std::string>();
    // EF BF BD is the UTF-8 form of the replacement character U+FFFD. Lines about other matters
    // are passed over, and if no line about this file is logged, the flag stays false and the test
    // fails.
    if (text.starts_with("LEVEL INFO FAIL: Games/Maps/1/4")) replaced = text.find("\xEF\xBF\xBD") != std::string::npos;
  }
  EXPECT_TRUE(replaced);
  EXPECT_EQ(run.errors.find('\xff'), std::string::npos) << "standard error holds valid text too";

  const SummitRun unknown = RunFixture("d\xffnce\n");
  // The same holds for a command read from the script: the message quotes its name with the bad
  // byte replaced.
  EXPECT_EQ(unknown.status, 2);
  EXPECT_NE(unknown.errors.find("line 1: unknown command 'd\xEF\xBF\xBDnce'"), std::string::npos) << unknown.errors;
}

// A data folder the game may not write still holds the player's record: it is loaded, play goes
// on in memory, the player is told once, and the stored file is left as it was.
TEST(HostileDriver, AReadOnlyDataFolderLoadsTheRecordAndSaysProgressIsNotKept) {
  TempFolder data;
  // The record carries a time one hour before the clock of the run, and a sum of coins that is
  // easy to recognise in the dump.
  summit::DadidirudLocalData record = summit::DadidirudLocalData::New(summit::testing::Ticks("2026-12-23 09:00:00"));
  record.UserData.coin = 4321;
  record.UserData.isFirstPlay = false;
  summit::LevelMapData won;
  won.ScheduleData = summit::ScheduleData(1, 0, 1);
  record.MapData.PutLevelMapData(won);
  {
    // The block ends the store's life before the permissions are taken away, so that the record is
    // completely written by then.
    engine::PrefsStore store;
    ASSERT_TRUE(store.Open(data.Path() / "prefs.db"));
    ASSERT_TRUE(store.Set(summit::GameDefine::DADIDIRUD_DATA, summit::WriteLocalData(record)));
  }
  // Write permission goes from the folder as well as from the file, so nothing can be created
  // beside the record either. Read and execute stay for everyone, because the game may run as
  // another user and still has to reach the file.
  fs::permissions(data.Path(), fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                   fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
  fs::permissions(data.Path() / "prefs.db", fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  // The time is noted before the run and compared at the end, which shows whether the file was
  // written to.
  const auto before = fs::last_write_time(data.Path() / "prefs.db");
  // Root writes anywhere, so the game runs as another user there.
  const std::string as = geteuid() == 0 ? "setpriv --reuid=65534 --regid=65534 --clear-groups" : "";
  const SummitRun run = RunSummit("--seed 3 --now '2026-12-23 10:00:00' --assets '" + std::string(SUMMIT_SOURCE_DIR) +
                                      "/assets' --data '" + data.Path().string() + "'",
                                  "settle\ndump\npress ok\nsettle\ndump\n", as);
  // Write permission is given back before the first assertion, because a failing ASSERT leaves the
  // function at once and the temporary folder still has to be removable.
  fs::permissions(data.Path(), fs::perms::owner_all, fs::perm_options::add);
  ASSERT_EQ(run.status, 0) << run.errors.substr(0, 600);
  ASSERT_EQ(run.dumps.size(), 2u);
  EXPECT_EQ(run.dumps[0]["coins"], 4321) << "the stored record, not a new player";
  EXPECT_EQ(run.dumps[0]["scene"], "Home");
  EXPECT_EQ(run.dumps[0]["message"]["title"], "Progress cannot be saved");
  // The message is confirmed with ok between the two dumps and must not have come back by the
  // second.
  EXPECT_TRUE(run.dumps[1]["message"].is_null()) << "told once";
  EXPECT_EQ(fs::last_write_time(data.Path() / "prefs.db"), before);
}

}  // namespace
