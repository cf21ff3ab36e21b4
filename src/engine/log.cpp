#include "engine/log.h"

#include <cstdio>
#include <mutex>
#include <spdlog/sinks/base_sink.h>
#include <spdlog/spdlog.h>

#include "engine/utf8.h"

namespace engine {

namespace {
// Keeps each line for the driver's dump and, when asked, writes it to standard error as
// "[level] text". Texts read from files may hold any bytes; both copies are valid UTF-8.
class LogSink final : public spdlog::sinks::base_sink<std::mutex> {
 public:
  std::vector<std::string> Take() {
    std::lock_guard<std::mutex> lock(mutex_);
    std::vector<std::string> out;
    out.swap(lines_);
    bytes_ = 0;
    return out;
  }
  void SetStderr(bool on) {
    std::lock_guard<std::mutex> lock(mutex_);
    toStderr_ = on;
  }

 protected:
  void sink_it_(const spdlog::details::log_msg& msg) override {
    std::string text = ValidUtf8({msg.payload.data(), msg.payload.size()});
    if (toStderr_) {
      const auto level = spdlog::level::to_string_view(msg.level);
      std::fprintf(stderr, "[%.*s] ", static_cast<int>(level.size()), level.data());
      std::fwrite(text.data(), 1, text.size(), stderr);
      std::fputc('\n', stderr);
    }
    // Nothing may take the lines (a window run), so they are kept up to a bound.
    if (lines_.size() < kMaxLines && bytes_ + text.size() <= kMaxBytes) {
      bytes_ += text.size();
      lines_.push_back(std::move(text));
    }
  }
  void flush_() override { std::fflush(stderr); }

 private:
  static constexpr size_t kMaxLines = 10000;
  static constexpr size_t kMaxBytes = 4 << 20;
  std::vector<std::string> lines_;
  size_t bytes_ = 0;
  bool toStderr_ = true;
};

std::shared_ptr<LogSink>& Sink() {
  static auto sink = std::make_shared<LogSink>();
  return sink;
}
}  // namespace

void InstallLogging(bool toStderr) {
  Sink()->SetStderr(toStderr);
  auto logger = std::make_shared<spdlog::logger>("summit", Sink());
  logger->set_level(spdlog::level::info);
  logger->flush_on(spdlog::level::info);
  spdlog::set_default_logger(logger);
}

std::vector<std::string> TakeLoggedLines() { return Sink()->Take(); }

void ClearLoggedLines() { Sink()->Take(); }

}  // namespace engine
