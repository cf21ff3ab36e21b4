#pragma once

#include <functional>

#include "shell/mono_singleton.h"

namespace summit {

// The one leaderboard of the game. The game-services client comes with the online services; until
// then a submitted score is written to the log and reported as not sent.
class LeaderboardManager : public MonoSingleton<LeaderboardManager> {
 public:
  static constexpr bool kRunLong = true;
  LeaderboardManager() : MonoSingleton("LeaderboardManager") {}

  void InitLeaderBoard() {}
  bool IsLogin() const { return false; }
  void AddScore(int level, std::function<void(bool)> callback = {});
};

}  // namespace summit
