/*
 * Sends named events to the analytics client: the level methods form a name with LevelEventName
 * and pass it to LogEvent, which writes a log line and then calls the client.
 */
#include "services/analytics_manager.h"

#include <fmt/format.h>
#include <spdlog/spdlog.h>

namespace summit {

std::string AnalyticsManager::LevelEventName(const std::string& prefix, const ScheduleData& schedule) {
  // Pads to three digits but never cuts: level 12 gives 012, level 1234 stays 1234.
  return fmt::format("{}{:03d}", prefix, schedule.level);
}

void AnalyticsManager::SetClient(std::unique_ptr<AnalyticsClient> client) {
  // A null client is ignored, so client_ can be used without a check.
  if (client) client_ = std::move(client);
}

void AnalyticsManager::EventLogin() { client_->EventLogin(); }

void AnalyticsManager::LogEvent(const std::string& name) {
  spdlog::info("ANALYTICS EVENT: {}", name);  // fixed text: tests read it
  client_->LogEvent(name);
}

void AnalyticsManager::LogEvent(const std::string& progress, const std::string& percent, long long value) {
  spdlog::info("ANALYTICS EVENT: {} {}={}", progress, percent, value);
  client_->LogEvent(progress, percent, value);
}

void AnalyticsManager::LogLevelPlay(const ScheduleData& schedule) { LogEvent(LevelEventName("LEVEL_PLAY_", schedule)); }

void AnalyticsManager::LogLevelComplete(const ScheduleData& schedule) {
  LogEvent(LevelEventName("LEVEL_WIN_", schedule));
}

void AnalyticsManager::LogLevelFail(const ScheduleData& schedule) { LogEvent(LevelEventName("LEVEL_FAIL_", schedule)); }

}  // namespace summit
