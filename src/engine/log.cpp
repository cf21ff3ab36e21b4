#include "engine/log.h"

#include <mutex>
#include <spdlog/sinks/base_sink.h>
#include <spdlog/sinks/stdout_sinks.h>
#include <spdlog/spdlog.h>

namespace engine {

namespace {
class CaptureSink final : public spdlog::sinks::base_sink<std::mutex> {
 public:
  std::vector<std::string> Take() {
    std::lock_guard<std::mutex> lock(mutex_);
    std::vector<std::string> out;
    out.swap(lines_);
    return out;
  }

 protected:
  void sink_it_(const spdlog::details::log_msg& msg) override {
    if (lines_.size() < kMaxLines) lines_.emplace_back(msg.payload.data(), msg.payload.size());
  }
  void flush_() override {}

 private:
  static constexpr size_t kMaxLines = 10000;
  std::vector<std::string> lines_;
};

std::shared_ptr<CaptureSink>& Capture() {
  static auto sink = std::make_shared<CaptureSink>();
  return sink;
}
}  // namespace

void InstallLogging(bool toStderr) {
  std::vector<spdlog::sink_ptr> sinks{Capture()};
  if (toStderr) {
    auto err = std::make_shared<spdlog::sinks::stderr_sink_mt>();
    err->set_pattern("[%l] %v");
    sinks.push_back(err);
  }
  auto logger = std::make_shared<spdlog::logger>("summit", sinks.begin(), sinks.end());
  logger->set_level(spdlog::level::info);
  logger->flush_on(spdlog::level::info);
  spdlog::set_default_logger(logger);
}

std::vector<std::string> TakeLoggedLines() { return Capture()->Take(); }

void ClearLoggedLines() { Capture()->Take(); }

}  // namespace engine
