#pragma once

#include <functional>
#include <string>

#include "boosters/booster_type.h"
#include "engine/math.h"
#include "shell/mono_singleton.h"

namespace summit {

// The short-lived feedback of play: floating coin amounts, combo labels and the booster banner.
class EffectManager : public MonoSingleton<EffectManager> {
 public:
  EffectManager() : MonoSingleton("EffectManager") {}

  void BoosterEffect(BoosterType type);
  void CreateCoinEffect(engine::Vec3 position, long long value, int layer);
  // `then` runs when the label has finished.
  void CreateCoinCombo(engine::Vec3 position, long long value, const std::string& caption, std::function<void()> then = {});
  void CreateCoinMiniCombo(engine::Vec3 position, long long value, int combo, std::function<void()> then = {});

  static constexpr const char* kCoinTemplate = "Games/Effects/Coin";
  static constexpr const char* kComboTemplate = "Games/Effects/Combo";
  static constexpr const char* kMiniComboTemplate = "Games/Effects/ComboCoin";
};

}  // namespace summit
