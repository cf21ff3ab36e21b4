/*
 * Runs a script against the game, one command a line. Run reads the lines, Execute drops comments
 * and looks up the first word, and the handler found there steps the world, sends it input or
 * prints its state. `tap` and `press` look up their second word in tables that the subsystems
 * fill, then fall back to plain coordinates or a button name. An empty text means success all the
 * way up, and the first other text stops the run.
 */
#include "app/driver.h"

#include <cmath>
#include <iostream>
#include <sstream>
#include <spdlog/spdlog.h>

#include "app/dump.h"
#include "engine/prefs_store.h"
#include "engine/ui.h"
#include "engine/utf8.h"
#include "engine/wall_clock.h"
#include "engine/world.h"
#include "shell/game_manager.h"
#include "shell/message_box.h"

namespace app {

// The whole text must be a finite number: "12x" fails because only two of its three characters are
// used, and an empty or too large one throws. The value may have been written even when the result
// is false.
bool ParseNumber(const std::string& text, double& value) {
  try {
    size_t used = 0;
    value = std::stod(text, &used);
    return used == text.size() && std::isfinite(value);
  } catch (const std::exception&) {
    return false;
  }
}

bool ParseInt(const std::string& text, int& value) {
  try {
    size_t used = 0;
    // stoi stops at the point of "3.5", having used one character of three, so fractions are
    // refused rather than cut off.
    value = std::stoi(text, &used);
    return used == text.size();
  } catch (const std::exception&) {
    return false;
  }
}

std::vector<std::string> SplitWords(const std::string& line) {
  std::istringstream in(line);
  std::vector<std::string> words;
  for (std::string w; in >> w;) words.push_back(w);
  return words;
}

// "+90s" gives 90 and "25h" gives 90000. Negative amounts are refused, which leaves -1 free to
// mean malformed.
double ParseDuration(std::string text) {
  if (!text.empty() && text.front() == '+') text.erase(0, 1);
  if (text.size() < 2) return -1;
  const char unit = text.back();
  double value = 0;
  if (!ParseNumber(text.substr(0, text.size() - 1), value) || value < 0) return -1;
  switch (unit) {
    case 's': return value;
    case 'm': return value * 60;
    case 'h': return value * 3600;
    case 'd': return value * 86400;
    default: return -1;
  }
}

// The handlers capture this driver and are stored in its own maps, so those in a copied driver
// would still act on the first one. Subsystems come second, and a command they add under an
// existing name replaces it.
Driver::Driver(engine::World& world, std::ostream& out) : world_(world), out_(out) {
  AddCommands();
  AddSubsystemCommands(*this);
}

void Driver::Frames(long count) {
  for (long i = 0; i < count; ++i) world_.Step(kFrame);
}

void Driver::Settle(double maxSeconds) {
  const long limit = std::lround(maxSeconds * 60);
  // Ends early once nothing is pending; running into the limit is not reported to the caller.
  for (long i = 0; i < limit && world_.HasPendingWork(); ++i) world_.Step(kFrame);
}

void Driver::AddCommands() {
  commands_["wait"] = [this](const Args& a) -> std::string {
    double s = 0;
    if (a.size() != 2 || !ParseNumber(a[1], s) || s < 0) return "usage: wait SECONDS";
    if (s > kMaxWait) return "wait: at most " + std::to_string(kMaxWait) + " seconds at a time";
    // Rounded to the nearest frame: 0.01 seconds is one frame, 0.005 is none.
    Frames(std::lround(s * 60));
    return {};
  };
  commands_["settle"] = [this](const Args& a) -> std::string {
    double s = 30;
    if (a.size() > 2 || (a.size() == 2 && (!ParseNumber(a[1], s) || s < 0))) return "usage: settle [SECONDS]";
    if (s > kMaxWait) return "settle: at most " + std::to_string(kMaxWait) + " seconds at a time";
    Settle(s);
    return {};
  };
  commands_["clock"] = [this](const Args& a) -> std::string {
    // The plus sign is required here, although ParseDuration would do without it.
    if (a.size() != 2 || a[1].empty() || a[1][0] != '+') return "usage: clock +D (90s, 30m, 25h, 2d)";
    const double seconds = ParseDuration(a[1]);
    if (seconds < 0) return "usage: clock +D (90s, 30m, 25h, 2d)";
    // The seconds left before the clock's last tick, checked before the clock is moved. Advancing
    // it steps no frames.
    const double room = static_cast<double>(engine::kMaxTicks - world_.Clock().NowTicks()) / engine::kTicksPerSecond;
    if (seconds > room) return "clock: the clock cannot pass the end of year 9999";
    world_.Clock().Advance(seconds);
    return {};
  };
  commands_["dump"] = [this](const Args& a) -> std::string {
    if (a.size() != 1) return "usage: dump";
    // Texts from files may hold broken UTF-8; the line is still JSON.
    out_ << BuildDump(world_).dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace) << std::endl;
    return {};
  };
  commands_["save"] = [this](const Args& a) -> std::string {
    if (a.size() != 1) return "usage: save";
    std::string text;
    // Without a store or a saved value an empty line is still printed, so each `save` gives
    // output.
    if (auto* prefs = world_.Prefs()) text = prefs->Get(summit::GameDefine::DADIDIRUD_DATA).value_or("");
    out_ << text << std::endl;
    return {};
  };
  commands_["tap"] = [this](const Args& a) -> std::string {
    if (a.size() >= 2) {
      // A registered word wins over coordinates, and its handler checks the number of words
      // itself.
      if (auto it = tapTargets_.find(a[1]); it != tapTargets_.end()) return it->second(a);
    }
    double x = 0, y = 0;
    if (a.size() == 3 && ParseNumber(a[1], x) && ParseNumber(a[2], y)) {
      world_.Tap({static_cast<float>(x), static_cast<float>(y)});
      return {};
    }
    return "usage: tap X Y";
  };
  commands_["press"] = [this](const Args& a) -> std::string {
    // Two words always mean a button name. The `card` and `claim` targets rely on this: they
    // execute "press card-0" or "press claim-0", which comes through here without reaching them
    // again.
    if (a.size() >= 3) {
      if (auto it = pressTargets_.find(a[1]); it != pressTargets_.end()) return it->second(a);
    }
    if (a.size() != 2) return "usage: press NAME";
    return Press(a[1]);
  };
}

std::string Driver::Press(const std::string& name) {
  auto* gm = summit::GameManager::TryInstance();
  engine::Node* root = nullptr;
  // Only the frontmost layer is searched: while a message box is shown, a button on the dialog
  // behind it is not found.
  if (gm && gm->ShownMessageBox()) {
    root = gm->ShownMessageBox();
  } else if (gm && gm->FrontDialog()) {
    root = gm->FrontDialog();
  } else if (gm && gm->GetBaseScene()) {
    root = gm->GetBaseScene();
  }
  engine::Button* button = root ? engine::FindPressable(*root, name) : nullptr;
  if (!button) return "no button '" + name + "' can be pressed";
  button->Click();
  return {};
}

std::string Driver::Execute(const std::string& rawLine) {
  std::string line = rawLine;
  if (auto hash = line.find('#'); hash != std::string::npos) line.erase(hash);
  const Args words = SplitWords(line);
  if (words.empty()) return {};
  auto it = commands_.find(words[0]);
  if (it == commands_.end()) return "unknown command '" + words[0] + "'";
  // Noted before the handler runs, so the input is on record when the click or key takes effect.
  if (words[0] == "press" || words[0] == "key") world_.NoteInput();  // a player's input (taps note their own)
  return it->second(words);
}

int Driver::Run(std::istream& script) {
  std::string line;
  int number = 0;
  // A game that has quit reads no more commands.
  while (!world_.QuitRequested() && std::getline(script, line)) {
    // Blank and comment lines count too, so the number matches the script.
    ++number;
    const std::string error = Execute(line);
    if (!error.empty()) {
      std::cerr << "line " << number << ": " << engine::ValidUtf8(error) << std::endl;  // it may quote the line
      return 2;
    }
  }
  if (script.bad()) {
    // The line that failed to read was not counted, hence the one added.
    std::cerr << "line " << number + 1 << ": the script cannot be read" << std::endl;
    return 2;
  }
  return 0;
}

}  // namespace app
