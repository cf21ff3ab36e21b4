#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "board/board_boosters.h"
#include "boosters/base_booster.h"
#include "core/booster_type.h"
#include "shell/loader_utility.h"
#include "shell/mono_singleton.h"
#include "shell/utils.h"

namespace summit {

// The classes of the booster kinds that have one; a kind registers its class here.
using BoosterClasses = EnumTypeTable<BoosterType, BaseBooster>;

// Starts the boosters of a level, keeps the active ones and asks them after every desk change
// whether they act. Special cards start short-lived effects of their own through it.
class BoosterManager : public MonoSingleton<BoosterManager>, public BoardBoosters {
 public:
  BoosterManager() : MonoSingleton("BoosterManager") {}

  std::vector<BaseBooster*> boosters;  // active, in start order
  bool IsRunning = true;

  // Starts the picked boosters one after another; `callback` runs once all have started.
  void OnStart(const std::vector<BoosterType>& globalBoosterTypes, std::function<void()> callback) override;
  // A new booster of the kind's class under this manager, or null when the kind has none.
  BaseBooster* CreateBoosterByType(BoosterType type);
  // The act step, at the end of the frame of a desk change.
  void ActiveBooster() override;
  // The product of every active booster's factor (1 with none).
  int MultipleStreaks() const override;
  bool IsHasBooster(BoosterType type) const;
  void StartRockets() override;
  void StartColorMatch(int color) override;

  // Starts an effect of class T that takes no part in the act step and ends itself.
  template <class T>
  T* AppendNormalBooster(int number) {
    T* booster = AddNew<T>();
    booster->OnStart({});
    booster->OnInit(number);
    return booster;
  }

 private:
  void Awake() override;
  void ActNow();
  std::unique_ptr<TaskQueueOnByoneUtility> startQueue_;
  bool actPending_ = false;
};

}  // namespace summit
