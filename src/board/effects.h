#pragma once

#include <functional>
#include <string>

#include "core/booster_type.h"
#include "engine/math.h"
#include "engine/node.h"
#include "engine/services.h"

namespace summit {

// The short-lived feedback of play that the rules ask for: floating coin amounts, combo labels,
// the booster banner and the streak bar's coins flying to the counter. The silent version shows
// nothing and runs a label's `then` at once, so a chain of labels still ends.
class Effects {
 public:
  virtual ~Effects() = default;

  virtual void BoosterEffect(BoosterType /*type*/) {}
  virtual void CreateCoinEffect(engine::Vec3 /*position*/, long long /*value*/, int /*layer*/) {}
  // `then` runs when the label has finished.
  virtual void CreateCoinCombo(engine::Vec3 /*position*/, long long /*value*/, const std::string& /*caption*/,
                               std::function<void()> then = {}) {
    if (then) then();
  }
  virtual void CreateCoinMiniCombo(engine::Vec3 /*position*/, long long /*value*/, int /*combo*/,
                                   std::function<void()> then = {}) {
    if (then) then();
  }
  // Coins burst from `from` and fly to the coin counter.
  virtual void CreateCoinBurst(engine::Vec3 /*from*/, engine::SortingLayer /*layer*/) {}
  // A few kind words over a lost table, with the coins the level still paid.
  virtual void ShowLoss(const std::string& /*caption*/, long long /*coinsKept*/) {}
};

inline Effects& TheEffects() { return engine::Service<Effects>(); }

}  // namespace summit
