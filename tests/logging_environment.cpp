// Every test process keeps the lines it logs, so a test that reads them finds them whichever test
// ran first (ctest starts each test in its own process).
#include <gtest/gtest.h>

#include "engine/log.h"

namespace {
class LoggingEnvironment : public ::testing::Environment {
 public:
  void SetUp() override { engine::InstallLogging(true); }
};
[[maybe_unused]] ::testing::Environment* const kLogging = ::testing::AddGlobalTestEnvironment(new LoggingEnvironment);
}  // namespace
