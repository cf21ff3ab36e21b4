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
  Driver(engine::World& world, std::ostream& out);
  int Run(std::istream& script);
  // One command; returns an error text, empty on success.
  std::string Execute(const std::string& line);

  void Frames(long count);
  // Advances frames until nothing that changes the game is pending, or `maxSeconds` passed.
  void Settle(double maxSeconds);

 private:
  using Args = std::vector<std::string>;
  using Handler = std::function<std::string(const Args&)>;
  void AddCommands();
  engine::World& world_;
  std::ostream& out_;
  std::map<std::string, Handler> commands_;
};

std::vector<std::string> SplitWords(const std::string& line);
// "90s", "30m", "25h", "2d" (with an optional leading "+") in seconds; negative when malformed.
double ParseDuration(std::string text);

}  // namespace app
