#pragma once

// The platform clients of the desktop build: nothing leaves the computer. Videos are short
// breaks, the social login is a local profile with a display name, analytics events and
// leaderboard scores are journals in the preference store.

#include <string>

#include "services/platform_clients.h"

namespace summit {

// No interstitials; a rewarded video is the bonus break dialog, always ready.
class LocalAdvertClient final : public AdvertClient {
 public:
  void LoadRewardVideo() override {}
  bool IsRewardVideoLoaded() const override { return true; }
  void ShowRewardVideo(VideoEvents events) override;
  void LoadInterstitial() override {}
  bool IsInterstitialLoaded() const override { return false; }
  void ShowInterstitial() override {}
};

// A profile of this computer: a random id made at the first sign-in and the display name the
// player chose, kept under its own key of the preference store. A sign-in asks for the name,
// unless the profile is still signed in from an earlier run.
class LocalSocialLoginClient final : public SocialLoginClient {
 public:
  static constexpr const char* kProfileKey = "summit.localProfile";
  struct Profile {
    std::string id;
    std::string name;
    bool signedIn = false;
  };

  bool IsInitialized() const override { return initialized_; }
  void Init(std::function<void()> initComplete) override;
  void ActivateApp() override {}
  void LogIn(const std::vector<std::string>& permissions, std::function<void(const LoginResult&)> done) override;
  bool IsLoggedIn() const override { return loggedIn_; }
  std::optional<AccessToken> CurrentToken() const override;
  void LogOut() override;
  void Request(const std::string& path, std::function<void(const ProfileResult&)> done) override;

  static Profile LoadProfile();
  static void SaveProfile(const Profile& profile);

 private:
  bool initialized_ = false;
  bool loggedIn_ = false;
  std::vector<std::string> permissions_;
};

// Events appended to the journal "events" of the preference store, the newest 10,000 kept.
class LocalAnalyticsClient final : public AnalyticsClient {
 public:
  static constexpr const char* kJournal = "events";
  static constexpr size_t kKeep = 10000;
  void EventLogin() override { LogEvent("login"); }
  void LogEvent(const std::string& name) override;
  void LogEvent(const std::string& name, const std::string& parameter, long long value) override;
};

// Signing in always works; every score goes to the journal "leaderboard"; showing opens the
// leaderboard dialog with the player's scores.
class LocalGameServicesClient final : public GameServicesClient {
 public:
  static constexpr const char* kJournal = "leaderboard";
  static constexpr size_t kKeep = 1000;
  bool IsSignedIn() const override { return signedIn_; }
  void SignIn(std::function<void(bool)> done) override;
  void ReportScore(const std::string& leaderboard, long long score, std::function<void(bool)> done) override;
  void ShowLeaderboard(const std::string& leaderboard) override;

 private:
  bool signedIn_ = false;
};

}  // namespace summit
