#pragma once

#include <string>

#include "data/schedule_data.h"
#include "shell/mono_singleton.h"

namespace summit {

// Named analytics events. The platform client comes with the online services; until then every
// event is written to the log, so that a run shows what would have been sent.
class AnalyticsManager : public MonoSingleton<AnalyticsManager> {
 public:
  static constexpr bool kRunLong = true;
  AnalyticsManager() : MonoSingleton("AnalyticsManager") {}

  void LogEvent(const std::string& name);
  void LogLevelPlay(const ScheduleData& schedule);
  void LogLevelComplete(const ScheduleData& schedule);
  void LogLevelFail(const ScheduleData& schedule);

  // "LEVEL_WIN_007": the level number with at least three digits; the world is not part of it.
  static std::string LevelEventName(const std::string& prefix, const ScheduleData& schedule);
};

}  // namespace summit
