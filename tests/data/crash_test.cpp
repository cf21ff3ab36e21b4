#include <gtest/gtest.h>

#include <csignal>
#include <cstdio>
#include <filesystem>
#include <random>
#include <sstream>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

#include "data/local_data_json.h"
#include "data_fixture.h"
#include "save_loop.h"

namespace summit::testing {
namespace {

namespace fs = std::filesystem;

using tools::SaveLoopState;

long long Changes(const SaveLoopState& s) { return s.coin + s.diamond + s.wild + s.levels; }

std::optional<SaveLoopState> ParseLine(const std::string& line) {
  SaveLoopState s;
  char tag[16];
  if (std::sscanf(line.c_str(), "%15s coin=%lld diamond=%lld wild=%lld levels=%d", tag, &s.coin, &s.diamond, &s.wild,
                  &s.levels) != 5) {
    return std::nullopt;
  }
  return s;
}

// A child process running the save loop of tools/save_loop, its output read line by line. It is
// forked rather than started afresh, which keeps a hundred starts quick in sanitizer builds.
class SaveLoop {
 public:
  explicit SaveLoop(const fs::path& db) {
    int fds[2];
    if (pipe(fds) != 0) return;
    pid_ = fork();
    if (pid_ == 0) {
      close(fds[0]);
      FILE* out = fdopen(fds[1], "w");
      _exit(out ? tools::RunSaveLoop(db, 0, out) : 127);
    }
    close(fds[1]);
    out_ = fdopen(fds[0], "r");
  }
  ~SaveLoop() {
    Kill();
    if (out_) fclose(out_);
  }
  bool Started() const { return pid_ > 0 && out_; }
  // The next line, or none at the end of the output.
  std::optional<std::string> ReadLine() {
    char buffer[256];
    if (!fgets(buffer, sizeof buffer, out_)) return std::nullopt;
    return std::string(buffer);
  }
  void Kill() {
    if (pid_ <= 0) return;
    kill(pid_, SIGKILL);
    int status = 0;
    waitpid(pid_, &status, 0);
    pid_ = -1;
  }

 private:
  pid_t pid_ = -1;
  FILE* out_ = nullptr;
};

// The record as the next start of the game finds it.
SaveLoopState LoadAsTheGameDoes(const fs::path& db, std::vector<std::string>& brokenKeys) {
  engine::PrefsStore prefs;
  EXPECT_TRUE(prefs.Open(db));
  engine::World world;
  world.SetPrefs(&prefs);
  auto* data = world.PersistentRoot().AddNew<DadidirudData>();
  data->LoadRecord();
  for (const auto& key : prefs.Keys()) {
    if (key != GameDefine::DADIDIRUD_DATA) brokenKeys.push_back(key);
  }
  return tools::StateOf(data->GetDadidirudLocalData());
}

TEST(SaveCrash, KilledAtAnyMomentTheRecordLoadsWithEverySaveThatReturned) {
  TempFolder folder;
  const fs::path db = folder.Path() / "prefs.db";
  engine::InstallLogging(false);
  std::mt19937 random(20240305);
  std::uniform_int_distribution<int> delayMicros(0, 3000);
  std::uniform_int_distribution<int> savesFirst(0, 4);
  SaveLoopState verified{GameDefine::COIN_DEFAULT, GameDefine::DIAMOND_DEFAULT, 0, 0};
  long long totalSaves = 0;
  for (int run = 0; run < 100; ++run) {
    SaveLoopState last = verified;
    {
      SaveLoop loop(db);
      ASSERT_TRUE(loop.Started());
      const auto ready = loop.ReadLine();  // the record is loaded; saving starts now
      ASSERT_TRUE(ready && ParseLine(*ready)) << "run " << run;
      // A few saves first, however slow the machine, then a moment inside the next ones.
      for (int wait = savesFirst(random); wait > 0; --wait) {
        const auto line = loop.ReadLine();
        ASSERT_TRUE(line) << "run " << run;
        if (auto state = ParseLine(*line)) {
          last = *state;
          ++totalSaves;
        }
      }
      std::this_thread::sleep_for(std::chrono::microseconds(delayMicros(random)));
      loop.Kill();
      while (auto line = loop.ReadLine()) {
        if (auto state = ParseLine(*line)) {
          last = *state;
          ++totalSaves;
        }
      }
    }
    std::vector<std::string> broken;
    const SaveLoopState stored = LoadAsTheGameDoes(db, broken);
    ASSERT_TRUE(broken.empty()) << "run " << run << ": the record did not load, kept as " << broken[0];
    // Every printed change is there; at most the one save in flight when killed is there too.
    ASSERT_GE(stored.coin, last.coin) << "run " << run;
    ASSERT_GE(stored.diamond, last.diamond) << "run " << run;
    ASSERT_GE(stored.wild, last.wild) << "run " << run;
    ASSERT_GE(stored.levels, last.levels) << "run " << run;
    ASSERT_LE(Changes(stored) - Changes(last), 1) << "run " << run;
    verified = stored;
  }
  EXPECT_GT(totalSaves, 100) << "the kills should mostly land while saving";
  std::printf("[ crash test ] %lld saves confirmed over 100 kills\n", totalSaves);
}

}  // namespace
}  // namespace summit::testing
