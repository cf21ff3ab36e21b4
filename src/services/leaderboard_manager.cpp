#include "services/leaderboard_manager.h"

#include <spdlog/spdlog.h>

namespace summit {

void LeaderboardManager::AddScore(int level, std::function<void(bool)> callback) {
  spdlog::info("LEADERBOARD SCORE: {}", level);
  if (callback) callback(false);
}

}  // namespace summit
