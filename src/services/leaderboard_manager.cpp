#include "services/leaderboard_manager.h"

#include <spdlog/spdlog.h>

namespace summit {

void LeaderboardManager::SetClient(std::unique_ptr<GameServicesClient> client) {
  if (client) client_ = std::move(client);
}

void LeaderboardManager::AddScore(int level, std::function<void(bool)> callback) {
  spdlog::info("LEADERBOARD SCORE: {}", level);
  client_->ReportScore(kLeaderboardTopScore, level, std::move(callback));
}

}  // namespace summit
