// The save record through whole runs of the game: the data folder, the stored text and the
// kept copy of a text that cannot be read.

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <nlohmann/json.hpp>

#include "app/application.h"
#include "data/local_data_json.h"
#include "data_fixture.h"

namespace summit::testing {
namespace {

// The script reaches the game through the shell's printf, which takes it as its format: the
// callers' \\n becomes a line break there, and a single quote or a percent sign in a script would
// change the command. The data folder is quoted the same way.
std::vector<std::string> RunLines(const std::string& script, const std::filesystem::path& data) {
  const std::string command = "printf '" + script + "' | " SUMMIT_BINARY
                              " --headless --seed 5 --now '2024-03-05 10:00:00' --data '" +
                              data.string() + "' --script - 2>/dev/null";
  std::vector<std::string> lines;
  FILE* pipe = popen(command.c_str(), "r");
  std::array<char, 1 << 16> buffer{};
  // One call takes at most 65535 characters, so a longer output line would come back as two
  // entries and upset the line counts the tests rely on.
  while (fgets(buffer.data(), buffer.size(), pipe)) {
    std::string line = buffer.data();
    if (!line.empty() && line.back() == '\n') line.pop_back();
    lines.push_back(line);
  }
  // The status is that of the last command of the pipeline, the game, and not of printf.
  EXPECT_EQ(pclose(pipe), 0) << script;
  return lines;
}

// A failed ASSERT leaves only this helper; the calling test goes on. The store object ends with
// the call, before the caller starts a run on the same file.
void Store(const std::filesystem::path& folder, const std::string& key, const std::string& value) {
  engine::PrefsStore prefs;
  ASSERT_TRUE(prefs.Open(folder / "prefs.db"));
  ASSERT_TRUE(prefs.Set(key, value));
}

TEST(DataRun, FirstRunStoresTheNewRecordInTheDataFolder) {
  TempFolder folder;
  // Four commands give three lines, since settle prints nothing: the empty first save, the stored
  // record, then the dump.
  const auto lines = RunLines("save\\nsettle\\nsave\\ndump\\n", folder.Path());
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0], "") << "nothing is stored before the loading bar is full";
  EXPECT_EQ(WithoutAchievements(WithoutLastLogin(lines[1])), kNewRecordText);
  EXPECT_EQ(nlohmann::json::parse(lines[2])["scene"], "Game");
  engine::PrefsStore prefs;
  prefs.Open(folder.Path() / "prefs.db");
  EXPECT_EQ(prefs.Get(GameDefine::DADIDIRUD_DATA), lines[1]) << "the same text is on the disk after the run";
}

TEST(DataRun, StoredProgressIsLoadedAndThePlayerReentersTheMap) {
  engine::InstallLogging(false);
  TempFolder folder;
  // The last login lies a day before the clock RunLines sets, and isNewDay is stored as false
  // below, so a true in the saved text must come from the run itself.
  DadidirudLocalData d = DadidirudLocalData::New(Ticks("2024-03-04 09:00:00"));
  LevelMapData level;
  level.StarComplete = true;
  level.ScheduleData = ScheduleData(1, 0, 20);
  d.MapData.PutLevelMapData(level);
  d.UserData.coin = 4321;
  d.UserData.diamond = 9;
  d.isNewDay = false;
  Store(folder.Path(), GameDefine::DADIDIRUD_DATA, WriteLocalData(d));
  const auto lines = RunLines("settle\\ndump\\nsave\\n", folder.Path());
  ASSERT_EQ(lines.size(), 2u);
  const auto dump = nlohmann::json::parse(lines[0]);
  EXPECT_EQ(dump["scene"], "Home");
  EXPECT_EQ(dump["coins"], 4321);
  EXPECT_EQ(dump["diamonds"], 9);
  const auto saved = ReadLocalData(lines[1], 0);
  ASSERT_TRUE(saved.data);
  EXPECT_TRUE(saved.data->isNewDay) << "yesterday was another day";
  // Only a lower bound, which leaves room for clock time that passes before the save.
  EXPECT_GE(saved.data->LastLogin, Ticks("2024-03-05 10:00:00"));
}

TEST(DataRun, UnreadableRecordIsKeptAndTheGameStartsAfresh) {
  TempFolder folder;
  // The text breaks off after the coin key, so it is no complete JSON.
  Store(folder.Path(), GameDefine::DADIDIRUD_DATA, "{\"UserData\":{\"coin\":");
  const auto lines = RunLines("settle\\nsave\\n", folder.Path());
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_EQ(WithoutAchievements(WithoutLastLogin(lines[0])), kNewRecordText);
  engine::PrefsStore prefs;
  prefs.Open(folder.Path() / "prefs.db");
  std::vector<std::string> kept;
  for (const auto& key : prefs.Keys()) {
    // Only the start of the key is compared; whatever follows the last dot is left open.
    if (key.rfind("DADIDIRUD_DATA.broken.", 0) == 0) kept.push_back(key);
  }
  ASSERT_EQ(kept.size(), 1u);
  EXPECT_EQ(prefs.Get(kept[0]), "{\"UserData\":{\"coin\":");
}

// Sets an environment variable for the life of the object.
class ScopedEnv {
 public:
  // The old value is copied, as setenv may overwrite what getenv points to. The name is kept as a
  // bare pointer and must outlive the object.
  ScopedEnv(const char* name, const char* value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    // A null value unsets the variable, which is a different case from setting it to an empty
    // string.
    value ? setenv(name, value, 1) : unsetenv(name);
  }
  ~ScopedEnv() { old_ ? setenv(name_, old_->c_str(), 1) : unsetenv(name_); }

 private:
  const char* name_;
  std::optional<std::string> old_;
};

// XDG_DATA_HOME counts only as an absolute path: unset, empty and relative values all fall back to
// .local/share under HOME. The data flag wins in both modes, and headless without it gives an
// empty path.
TEST(DataFolder, DataFlagElseTheUsersFolderInWindowModeElseATemporaryOne) {
  ScopedEnv home("HOME", "/home/ada");
  struct Case {
    const char* xdg;
    bool headless;
    const char* data;
    const char* folder;
  };
  for (auto [xdg, headless, data, folder] : {
           Case{"/xdg", false, "", "/xdg/summit"},
           Case{nullptr, false, "", "/home/ada/.local/share/summit"},
           Case{"", false, "", "/home/ada/.local/share/summit"},
           Case{"relative/dir", false, "", "/home/ada/.local/share/summit"},
           Case{"/xdg", false, "/my/data", "/my/data"},
           Case{"/xdg", true, "/my/data", "/my/data"},
           Case{"/xdg", true, "", ""},
       }) {
    ScopedEnv env("XDG_DATA_HOME", xdg);
    app::Options options;
    options.headless = headless;
    options.data = data;
    EXPECT_EQ(app::DataFolder(options), folder) << (xdg ? xdg : "(unset)") << " " << headless << " " << data;
  }
}

}  // namespace
}  // namespace summit::testing
