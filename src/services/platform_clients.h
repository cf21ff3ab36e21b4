#pragma once

#include <functional>
#include <memory>
#include <string>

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

}  // namespace summit
