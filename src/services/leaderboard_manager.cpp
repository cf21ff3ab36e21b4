/*
 * Signs in to the game services, reports scores and opens the leaderboard, all through one client.
 * Answers come back through lambdas that call the caller first and then write the log; a sign-in's
 * answer also updates the user record. The methods rely on client_ never being null, which
 * SetClient keeps true.
 */
#include "services/leaderboard_manager.h"

#include <spdlog/spdlog.h>

#include "data/dadidirud_data.h"
#include "shell/game_manager.h"

namespace summit {

namespace {
void GameLog(const std::string& line) {
  if (auto* gm = GameManager::TryInstance()) gm->Log(line);
}
}  // namespace

void LeaderboardManager::SetClient(std::unique_ptr<GameServicesClient> client) {
  if (client) client_ = std::move(client);
}

void LeaderboardManager::LogIn(std::function<void(bool)> callback) {
  if (IsLogin()) return;
  client_->SignIn([callback = std::move(callback)](bool success) {
    if (callback) callback(success);
    spdlog::debug(success ? "Login Sucess" : "Login failed");
    GameLog(success ? "LeaderBoard: Login Success" : "LeaderBoard: Login Fail");
    auto* data = DadidirudData::Instance();
    // A failed sign-in is stored too and clears an earlier success.
    data->GetUser().isLoginGoogle = success;
    data->SaveDadidirud();
  });
}

void LeaderboardManager::AddScore(int level, std::function<void(bool)> callback) {
  spdlog::info("LEADERBOARD SCORE: {}", level);
  // Sign-in is not checked here; the client's answer tells whether the score was taken.
  client_->ReportScore(kLeaderboardTopScore, level, [callback = std::move(callback)](bool success) {
    if (callback) callback(success);
    spdlog::debug(success ? "Update Score Success" : "Update Score Fail");
    GameLog(success ? "LeaderBoard: Update Score Success" : "LeaderBoard: Update Score Fail");
  });
}

void LeaderboardManager::OnShowLeaderBoard() {
  if (!IsLogin()) {
    // This call ends with the sign-in; the leaderboard opens on a later call.
    LogIn();
    return;
  }
  client_->ShowLeaderboard(kLeaderboardTopScore);
}

}  // namespace summit
