#include "boosters/booster_manager.h"

#include <spdlog/spdlog.h>


namespace summit {

void BoosterManager::OnStart(const std::vector<BoosterType>& globalBoosterTypes, std::function<void()> callback) {
  spdlog::info("BOOSTER : {}", globalBoosterTypes.size());
  // No booster kind has its class yet, so none starts.
  for (BoosterType type : globalBoosterTypes) {
    spdlog::error("CREATE BOOSTER FAIL: {}", static_cast<int>(type));
  }
  if (callback) callback();
}

void BoosterManager::ActiveBooster() {}

}  // namespace summit
