/*
 * Answers video and login requests from preset fields, with no waiting unless answers are held,
 * and counts the calls. A login's answer sets loggedIn_, which the token and profile requests then
 * depend on.
 */
#include "services/scripted_clients.h"

namespace summit {

void ScriptedAdvertClient::ShowRewardVideo(VideoEvents events) {
  // Counted even in mode None, where no event follows.
  ++shows;
  if (mode == Mode::None) return;
  if (mode == Mode::Ok && events.rewarded) events.rewarded();
  if (events.closed) events.closed();
}

void ScriptedLoginClient::LogIn(const std::vector<std::string>&, std::function<void(const LoginResult&)> done) {
  ++logins;
  if (holdAnswers) {
    held_.push_back(std::move(done));
    return;
  }
  Answer(done);
}

void ScriptedLoginClient::AnswerHeld() {
  // Taken out first, because an answer may start another login; that one is held for the next call
  // instead of changing the list being walked.
  auto held = std::move(held_);
  held_.clear();
  for (const auto& done : held) Answer(done);
}

void ScriptedLoginClient::Answer(const std::function<void(const LoginResult&)>& done) {
  // Set before done runs, since the callback may ask IsLoggedIn. A failed login also ends an
  // earlier one.
  loggedIn_ = succeed;
  if (done) done({succeed, false, succeed ? "" : "scripted failure"});
}

std::optional<SocialLoginClient::AccessToken> ScriptedLoginClient::CurrentToken() const {
  if (!loggedIn_) return std::nullopt;
  return AccessToken{kUserId, {"public_profile", "email"}};
}

void ScriptedLoginClient::Request(const std::string& path, std::function<void(const ProfileResult&)> done) {
  if (!done) return;
  ProfileResult result;
  if (!loggedIn_) {
    result.error = "not signed in";
  } else if (path == "/me") {
    result.values = {{"id", kUserId}, {"name", name}};
    result.rawText = R"({"id":")" + std::string(kUserId) + R"(","name":")" + name + "\"}";
  } else {
    result.error = "no picture";
  }
  done(result);
}

}  // namespace summit
