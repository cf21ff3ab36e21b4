#include <gtest/gtest.h>

#include <csignal>
#include <fcntl.h>
#include <cstdio>
#include <filesystem>
#include <random>
#include <sstream>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

#include "data/local_data_json.h"
#include "data_fixture.h"

namespace summit::testing {
namespace {

namespace fs = std::filesystem;

// What tools/save_loop prints after each save returned.
struct SavedState {
  long long coin = 0, diamond = 0, wild = 0;
  int levels = 0;
  long long Changes() const { return coin + diamond + wild + levels; }
};

std::optional<SavedState> ParseLine(const std::string& line) {
  SavedState s;
  char tag[16];
  if (std::sscanf(line.c_str(), "%15s coin=%lld diamond=%lld wild=%lld levels=%d", tag, &s.coin, &s.diamond, &s.wild,
                  &s.levels) != 5) {
    return std::nullopt;
  }
  return s;
}

SavedState StateOf(DadidirudLocalData& d) {
  SavedState s{d.UserData.coin, d.UserData.diamond, d.PackData.GetValueBooster(BoosterType::Wild), 0};
  for (const auto& world : d.MapData.worlds) s.levels += static_cast<int>(world.levels.size());
  return s;
}

// A running save_loop whose standard output is read line by line.
class SaveLoop {
 public:
  SaveLoop(const fs::path& tool, const fs::path& db) {
    int fds[2];
    if (pipe(fds) != 0) return;
    pid_ = fork();
    if (pid_ == 0) {
      dup2(fds[1], STDOUT_FILENO);
      if (int quiet = open("/dev/null", O_WRONLY); quiet >= 0) dup2(quiet, STDERR_FILENO);  // its log lines
      close(fds[0]);
      close(fds[1]);
      execl(tool.c_str(), tool.c_str(), db.c_str(), static_cast<char*>(nullptr));
      _exit(127);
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
SavedState LoadAsTheGameDoes(const fs::path& db, std::vector<std::string>& brokenKeys) {
  engine::PrefsStore prefs;
  EXPECT_TRUE(prefs.Open(db));
  engine::World world;
  world.SetPrefs(&prefs);
  auto* data = world.PersistentRoot().AddNew<DadidirudData>();
  data->LoadRecord();
  for (const auto& key : prefs.Keys()) {
    if (key != GameDefine::DADIDIRUD_DATA) brokenKeys.push_back(key);
  }
  return StateOf(data->GetDadidirudLocalData());
}

TEST(SaveCrash, KilledAtAnyMomentTheRecordLoadsWithEverySaveThatReturned) {
  const fs::path tool = fs::path(SUMMIT_BINARY).parent_path() / "save_loop";
  ASSERT_TRUE(fs::exists(tool)) << tool << " is built with the tools";
  TempFolder folder;
  const fs::path db = folder.Path() / "prefs.db";
  engine::InstallLogging(false);
  std::mt19937 random(20240305);
  std::uniform_int_distribution<int> delayMicros(0, 12000);
  SavedState verified{GameDefine::COIN_DEFAULT, GameDefine::DIAMOND_DEFAULT, 0, 0};
  long long totalSaves = 0;
  for (int run = 0; run < 100; ++run) {
    SavedState last = verified;
    {
      SaveLoop loop(tool, db);
      ASSERT_TRUE(loop.Started());
      const auto ready = loop.ReadLine();  // the record is loaded; saving starts now
      ASSERT_TRUE(ready && ParseLine(*ready)) << "run " << run;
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
    const SavedState stored = LoadAsTheGameDoes(db, broken);
    ASSERT_TRUE(broken.empty()) << "run " << run << ": the record did not load, kept as " << broken[0];
    // Every printed change is there; at most the one save in flight when killed is there too.
    ASSERT_GE(stored.coin, last.coin) << "run " << run;
    ASSERT_GE(stored.diamond, last.diamond) << "run " << run;
    ASSERT_GE(stored.wild, last.wild) << "run " << run;
    ASSERT_GE(stored.levels, last.levels) << "run " << run;
    ASSERT_LE(stored.Changes() - last.Changes(), 1) << "run " << run;
    verified = stored;
  }
  EXPECT_GT(totalSaves, 100) << "the kills should mostly land while saving";
  std::printf("[ crash test ] %lld saves confirmed over 100 kills\n", totalSaves);
}

}  // namespace
}  // namespace summit::testing
