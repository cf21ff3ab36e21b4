#pragma once

#include <functional>
#include <memory>

#include "services/platform_clients.h"
#include "shell/mono_singleton.h"

namespace summit {

// The one leaderboard of the game, over the game-services client chosen at start-up (silent until
// one is set: never signed in, every score reported as not sent). A sign-in's outcome is kept in
// the user record, so that the next start signs in again.
class LeaderboardManager : public MonoSingleton<LeaderboardManager> {
 public:
  static constexpr bool kRunLong = true;
  LeaderboardManager() : MonoSingleton("LeaderboardManager") {}

  // The leaderboard's identifier: a setting of the game-services application.
  static constexpr const char* kLeaderboardTopScore = "leaderboard_top_score";

  void SetClient(std::unique_ptr<GameServicesClient> client);
  void InitLeaderBoard() {}
  bool IsLogin() const { return client_->IsSignedIn(); }
  // Does nothing, the callback included, while signed in.
  void LogIn(std::function<void(bool)> callback = {});
  void AddScore(int level, std::function<void(bool)> callback = {});
  // Signs in first when needed; shows the leaderboard when signed in.
  void OnShowLeaderBoard();

 private:
  std::unique_ptr<GameServicesClient> client_ = std::make_unique<SilentGameServicesClient>();
};

}  // namespace summit
