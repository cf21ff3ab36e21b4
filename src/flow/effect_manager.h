#pragma once

#include <functional>
#include <string>

#include "board/effects.h"
#include "shell/mono_singleton.h"

namespace summit {

// The short-lived feedback of play on the card table: floating coin amounts, combo labels, the
// booster banner and the coins that fly to the counter.
class EffectManager : public MonoSingleton<EffectManager>, public Effects {
 public:
  EffectManager() : MonoSingleton("EffectManager") {}

  void BoosterEffect(BoosterType type) override;
  void CreateCoinEffect(engine::Vec3 position, long long value, int layer) override;
  void CreateCoinCombo(engine::Vec3 position, long long value, const std::string& caption,
                       std::function<void()> then = {}) override;
  void CreateCoinMiniCombo(engine::Vec3 position, long long value, int combo, std::function<void()> then = {}) override;
  void CreateCoinBurst(engine::Vec3 from, engine::SortingLayer layer) override;

  static constexpr const char* kCoinTemplate = "Games/Effects/Coin";
  static constexpr const char* kComboTemplate = "Games/Effects/Combo";
  static constexpr const char* kMiniComboTemplate = "Games/Effects/ComboCoin";

 private:
  void Awake() override;
};

}  // namespace summit
