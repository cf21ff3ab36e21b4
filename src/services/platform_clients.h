#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace summit {

// The platform's analytics client: named events, never answered.
class AnalyticsClient {
 public:
  virtual ~AnalyticsClient() = default;
  virtual void EventLogin() = 0;
  virtual void LogEvent(const std::string& name) = 0;
  virtual void LogEvent(const std::string& name, const std::string& parameter, long long value) = 0;
};

// Sends nothing: the client of a build without analytics.
class SilentAnalyticsClient final : public AnalyticsClient {
 public:
  void EventLogin() override {}
  void LogEvent(const std::string&) override {}
  void LogEvent(const std::string&, const std::string&, long long) override {}
};

// The platform's game-services client: sign-in and one leaderboard. Answers arrive on the main
// thread through the callbacks.
class GameServicesClient {
 public:
  virtual ~GameServicesClient() = default;
  virtual bool IsSignedIn() const = 0;
  virtual void SignIn(std::function<void(bool success)> done) = 0;
  virtual void ReportScore(const std::string& leaderboard, long long score, std::function<void(bool success)> done) = 0;
  virtual void ShowLeaderboard(const std::string& leaderboard) = 0;
};

// Never signed in; every request fails at once.
class SilentGameServicesClient final : public GameServicesClient {
 public:
  bool IsSignedIn() const override { return false; }
  void SignIn(std::function<void(bool)> done) override {
    if (done) done(false);
  }
  void ReportScore(const std::string&, long long, std::function<void(bool)> done) override {
    if (done) done(false);
  }
  void ShowLeaderboard(const std::string&) override {}
};

// The platform's advertising client: interstitials and rewarded videos. A rewarded video watched
// to its end raises `rewarded` and then `closed`; one left early only `closed`. Events arrive on
// the main thread.
class AdvertClient {
 public:
  struct VideoEvents {
    std::function<void()> rewarded;
    std::function<void()> closed;
  };
  virtual ~AdvertClient() = default;
  virtual void LoadRewardVideo() = 0;
  virtual bool IsRewardVideoLoaded() const = 0;
  virtual void ShowRewardVideo(VideoEvents events) = 0;
  virtual void LoadInterstitial() = 0;
  virtual bool IsInterstitialLoaded() const = 0;
  virtual void ShowInterstitial() = 0;
};

// Nothing ever loads: no video and no interstitial is shown.
class SilentAdvertClient final : public AdvertClient {
 public:
  void LoadRewardVideo() override {}
  bool IsRewardVideoLoaded() const override { return false; }
  void ShowRewardVideo(VideoEvents) override {}
  void LoadInterstitial() override {}
  bool IsInterstitialLoaded() const override { return false; }
  void ShowInterstitial() override {}
};

// The platform's social login client: a login with read permissions, the access token of the
// player logged in, and profile requests by path. Answers arrive on the main thread.
class SocialLoginClient {
 public:
  struct LoginResult {
    bool loggedIn = false;
    bool cancelled = false;
    std::string error;
  };
  struct AccessToken {
    std::string userId;
    std::vector<std::string> permissions;
  };
  // What a profile request ("/me", "/me/picture") answers.
  struct ProfileResult {
    std::string error;
    bool cancelled = false;
    std::string rawText;
    std::map<std::string, std::string> values;
    std::optional<std::string> picture;  // an image name, for picture requests
  };
  virtual ~SocialLoginClient() = default;
  virtual bool IsInitialized() const = 0;
  virtual void Init(std::function<void()> initComplete) = 0;
  virtual void ActivateApp() = 0;
  virtual void LogIn(const std::vector<std::string>& permissions, std::function<void(const LoginResult&)> done) = 0;
  virtual bool IsLoggedIn() const = 0;
  virtual std::optional<AccessToken> CurrentToken() const = 0;
  virtual void LogOut() = 0;
  virtual void Request(const std::string& path, std::function<void(const ProfileResult&)> done) = 0;
};

// Never initialised; every login fails at once and every request answers an error.
class SilentSocialLoginClient final : public SocialLoginClient {
 public:
  bool IsInitialized() const override { return false; }
  void Init(std::function<void()> initComplete) override {
    if (initComplete) initComplete();
  }
  void ActivateApp() override {}
  void LogIn(const std::vector<std::string>&, std::function<void(const LoginResult&)> done) override {
    if (done) done({false, false, "no social login in this build"});
  }
  bool IsLoggedIn() const override { return false; }
  std::optional<AccessToken> CurrentToken() const override { return std::nullopt; }
  void LogOut() override {}
  void Request(const std::string&, std::function<void(const ProfileResult&)> done) override {
    if (done) done({"no social login in this build", false, "", {}, std::nullopt});
  }
};

}  // namespace summit
