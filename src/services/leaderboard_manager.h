#pragma once

#include <functional>
#include <memory>

#include "services/platform_clients.h"
#include "shell/mono_singleton.h"

namespace summit {

// The one leaderboard of the game, over the game-services client chosen at start-up (silent until
// one is set: never signed in, every score reported as not sent).
class LeaderboardManager : public MonoSingleton<LeaderboardManager> {
 public:
  static constexpr bool kRunLong = true;
  LeaderboardManager() : MonoSingleton("LeaderboardManager") {}

  // The leaderboard's identifier: a setting of the game-services application.
  static constexpr const char* kLeaderboardTopScore = "leaderboard_top_score";

  void SetClient(std::unique_ptr<GameServicesClient> client);
  void InitLeaderBoard() {}
  bool IsLogin() const { return client_->IsSignedIn(); }
  void AddScore(int level, std::function<void(bool)> callback = {});

 private:
  std::unique_ptr<GameServicesClient> client_ = std::make_unique<SilentGameServicesClient>();
};

}  // namespace summit
