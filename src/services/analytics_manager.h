#pragma once

#include <memory>
#include <string>

#include "core/schedule_data.h"
#include "services/platform_clients.h"
#include "shell/mono_singleton.h"

namespace summit {

// Named analytics events, sent through the platform client chosen at start-up (silent until one
// is set). Every event is also written to the log, so that a run shows what was sent.
class AnalyticsManager : public MonoSingleton<AnalyticsManager> {
 public:
  static constexpr bool kRunLong = true;
  AnalyticsManager() : MonoSingleton("AnalyticsManager") {}

  void SetClient(std::unique_ptr<AnalyticsClient> client);
  AnalyticsClient& Client() { return *client_; }

  void EventLogin();
  void LogEvent(const std::string& name);
  void LogEvent(const std::string& progress, const std::string& percent, long long value);
  void LogLevelPlay(const ScheduleData& schedule);
  void LogLevelComplete(const ScheduleData& schedule);
  void LogLevelFail(const ScheduleData& schedule);
  void LogShowRewardVideo() { LogEvent("AD_VIDEO_SHOW"); }
  void LogShowInterstitial() { LogEvent("AD_INTERSTITIAL"); }

  // "LEVEL_WIN_007": the level number with at least three digits; the world is not part of it.
  static std::string LevelEventName(const std::string& prefix, const ScheduleData& schedule);

 private:
  std::unique_ptr<AnalyticsClient> client_ = std::make_unique<SilentAnalyticsClient>();
};

}  // namespace summit
