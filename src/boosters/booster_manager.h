#pragma once

#include <functional>
#include <vector>

#include "boosters/booster_type.h"
#include "shell/mono_singleton.h"

namespace summit {

// Starts the boosters of a level and asks the active ones after every desk change whether they act.
class BoosterManager : public MonoSingleton<BoosterManager> {
 public:
  BoosterManager() : MonoSingleton("BoosterManager") {}

  bool IsRunning = true;

  // Starts the picked boosters one after another; `callback` runs once all have started.
  void OnStart(const std::vector<BoosterType>& globalBoosterTypes, std::function<void()> callback);
  // The act step after a desk change.
  void ActiveBooster();
  // The factor every active booster applies to streak progress (1 with none).
  int MultipleStreaks() const { return 1; }
  bool IsHasBooster(BoosterType) const { return false; }
};

}  // namespace summit
