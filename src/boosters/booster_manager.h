#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "board/board_boosters.h"
#include "boosters/base_booster.h"
#include "core/booster_type.h"
#include "engine/math.h"
#include "shell/loader_utility.h"
#include "shell/mono_singleton.h"
#include "shell/utils.h"

namespace summit {

// The classes of the booster kinds that have one; a kind registers its class here.
using BoosterClasses = EnumTypeTable<BoosterType, BaseBooster>;

// Whether the level on the card table is being played (and has not ended).
bool IsLevelPlaying();

// Starts the boosters of a level, keeps the active ones and asks them after every desk change
// whether they act; turns the store boosters into cards on the collected pile. Special cards start
// short-lived effects of their own through it.
class BoosterManager : public MonoSingleton<BoosterManager>, public BoardBoosters {
 public:
  BoosterManager() : MonoSingleton("BoosterManager") {}

  std::vector<BaseBooster*> boosters;  // active, in start order
  bool IsRunning = true;

  // Level start: the picked boosters this level offers, one after another; `callback` runs once
  // all have started.
  void OnStart(const std::vector<BoosterType>& levelBoosters, std::function<void()> callback) override;
  // A new booster of the kind's class under this manager, or null when the kind has none.
  BaseBooster* CreateBoosterByType(BoosterType type);
  // A booster used from the booster bar during play.
  void PutBooster(BoosterType type);
  // The act step, at the end of the frame of a desk change.
  void ActiveBooster() override;
  // The product of every active booster's factor (1 with none).
  int MultipleStreaks() const override;
  bool IsHasBooster(BoosterType type) const;
  // A store booster (wild or rocket) from its button at `position`: its card flies to the
  // collected pile. False when nothing was used: taps are not taken now, none is held, or no
  // card could be made.
  bool UserBooster(BoosterType type, engine::Vec3 position);
  void StartRockets() override;
  void StartColorMatch(int color) override;

  // The effects of special cards keep the desk and the piles from taps while they run; taps come
  // back when the last of them lets go.
  void HoldTaps();
  void ReleaseTaps();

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
  // Creates the booster and only then spends its unit and reports the use; null, with nothing
  // spent, for a kind without a class.
  BaseBooster* UseBooster(BoosterType type);
  std::unique_ptr<TaskQueueOnByoneUtility> startQueue_;
  bool actPending_ = false;
  int tapHolds_ = 0;
};

}  // namespace summit
