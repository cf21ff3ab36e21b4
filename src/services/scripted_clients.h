#pragma once

// Platform clients that answer as a script says, for the headless driver and the tests.

#include <functional>
#include <vector>

#include "services/platform_clients.h"

namespace summit {

// Ok: every video is watched to its end at once; Fail: every video closes early; None: no video
// is ever ready. There are no interstitials.
class ScriptedAdvertClient final : public AdvertClient {
 public:
  enum class Mode { Ok, Fail, None };
  explicit ScriptedAdvertClient(Mode mode) : mode(mode) {}
  Mode mode;
  int loads = 0, shows = 0;

  void LoadRewardVideo() override { ++loads; }
  bool IsRewardVideoLoaded() const override { return mode != Mode::None; }
  void ShowRewardVideo(VideoEvents events) override;
  void LoadInterstitial() override {}
  bool IsInterstitialLoaded() const override { return false; }
  void ShowInterstitial() override {}
};

// Every login succeeds (as `name`) or every login fails. With `holdAnswers` the answers wait for
// AnswerHeld(), as a network's would.
class ScriptedLoginClient final : public SocialLoginClient {
 public:
  static constexpr const char* kUserId = "scripted-player";
  explicit ScriptedLoginClient(bool succeed) : succeed(succeed) {}
  bool succeed;
  bool holdAnswers = false;
  std::string name = "Player";
  int logins = 0;

  bool IsInitialized() const override { return true; }
  void Init(std::function<void()> initComplete) override {
    if (initComplete) initComplete();
  }
  void ActivateApp() override {}
  void LogIn(const std::vector<std::string>& permissions, std::function<void(const LoginResult&)> done) override;
  bool IsLoggedIn() const override { return loggedIn_; }
  std::optional<AccessToken> CurrentToken() const override;
  void LogOut() override { loggedIn_ = false; }
  void Request(const std::string& path, std::function<void(const ProfileResult&)> done) override;
  void AnswerHeld();

 private:
  void Answer(const std::function<void(const LoginResult&)>& done);
  bool loggedIn_ = false;
  std::vector<std::function<void(const LoginResult&)>> held_;
};

}  // namespace summit
