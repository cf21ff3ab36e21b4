#pragma once

#include <functional>
#include <istream>
#include <map>
#include <ostream>
#include <string>
#include <vector>

namespace engine {
class World;
class PrefsStore;
}  // namespace engine

namespace app {

// The headless driver: one command per line; `dump` and `save` print to `out`, flushed at once.
// A bad or failed command ends the run with status 2 after naming its line on standard error.
class Driver {
 public:
  static constexpr float kFrame = 1.0f / 60.0f;
  // The longest `wait` or `settle`: an hour of game time, far more than any level needs.
  static constexpr int kMaxWait = 3600;
  Driver(engine::World& world, std::ostream& out);
  int Run(std::istream& script);
  // One command; returns an error text, empty on success.
  std::string Execute(const std::string& line);

  using Args = std::vector<std::string>;
  // A handler returns an error text, empty on success.
  using Handler = std::function<std::string(const Args&)>;
  void AddCommand(const std::string& name, Handler handler) { commands_[name] = std::move(handler); }
  // `tap WORD ...` forms (`tap card N`, `tap draw`); `tap X Y` is the driver's own.
  void AddTapTarget(const std::string& word, Handler handler) { tapTargets_[word] = std::move(handler); }
  // `press WORD ARG` forms (`press booster T`); `press NAME` is the driver's own.
  void AddPressTarget(const std::string& word, Handler handler) { pressTargets_[word] = std::move(handler); }
  // Clicks the named active button of the message box, else the front dialog, else the scene.
  std::string Press(const std::string& name);
  engine::World& World() { return world_; }
  std::ostream& Out() { return out_; }

  void Frames(long count);
  // Advances frames until nothing that changes the game is pending, or `maxSeconds` passed.
  void Settle(double maxSeconds);

 private:
  void AddCommands();
  engine::World& world_;
  std::ostream& out_;
  std::map<std::string, Handler> commands_;
  std::map<std::string, Handler> tapTargets_;
  std::map<std::string, Handler> pressTargets_;
};

// Commands that later subsystems add, each from its own file (commands.cpp lists them).
void AddSubsystemCommands(Driver& driver);

std::vector<std::string> SplitWords(const std::string& line);
bool ParseNumber(const std::string& text, double& value);
bool ParseInt(const std::string& text, int& value);
// "90s", "30m", "25h", "2d" (with an optional leading "+") in seconds; negative when malformed.
double ParseDuration(std::string text);

}  // namespace app
