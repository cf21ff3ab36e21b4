#pragma once

#include <functional>
#include <vector>

#include "core/booster_type.h"
#include "engine/services.h"

namespace summit {

// What the rules ask of the boosters of the level: the booster manager implements it while the
// card table lives; without one no booster starts or acts and a level start goes straight on.
class BoardBoosters {
 public:
  virtual ~BoardBoosters() = default;

  // Level start: the boosters the player picked that this level offers (`levelBoosters`) start
  // one after another, each spending its unit; `callback` runs once all have started.
  virtual void OnStart(const std::vector<BoosterType>& /*levelBoosters*/, std::function<void()> callback) {
    if (callback) callback();
  }
  // The act step, after a desk change.
  virtual void ActiveBooster() {}
  // The factor every collected card applies to streak progress.
  virtual int MultipleStreaks() const { return 1; }
  // A rocket card on the collected pile: its rockets start.
  virtual void StartRockets() {}
  // A colour card on the collected pile: the open number cards of `color` are taken.
  virtual void StartColorMatch(int /*color*/) {}
};

inline BoardBoosters& TheBoosters() { return engine::Service<BoardBoosters>(); }

}  // namespace summit
