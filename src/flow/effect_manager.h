#pragma once

#include <functional>
#include <string>
#include <vector>

#include "board/effects.h"
#include "flow/effect_views.h"
#include "shell/mono_singleton.h"

namespace engine {
class World;
}

namespace summit {

// The short-lived feedback of play on the card table: floating coin amounts, combo labels, the
// booster banner and the coins that fly to the counter. Each view comes from its template; a
// missing template shows nothing (and a label's `then` never runs).
class EffectManager : public MonoSingleton<EffectManager>, public Effects {
 public:
  EffectManager();

  IBoosterEffect* boosterEffect = nullptr;

  void BoosterEffect(BoosterType type) override;
  void CreateCoinEffect(engine::Vec3 position, long long value, int layer) override;
  void CreateCoinCombo(engine::Vec3 position, long long value, const std::string& caption,
                       std::function<void()> then = {}) override;
  void CreateCoinMiniCombo(engine::Vec3 position, long long value, int combo, std::function<void()> then = {}) override;
  void CreateCoinBurst(engine::Vec3 from, engine::SortingLayer layer) override;
  void ShowLoss(const std::string& caption, long long coinsKept) override;

  static constexpr const char* kCoinTemplate = "Games/Effects/Coin";
  static constexpr const char* kComboTemplate = "Games/Effects/Combo";
  static constexpr const char* kMiniComboTemplate = "Games/Effects/ComboCoin";
  static constexpr const char* kConfettiTemplate = "Games/Particles/ConfettiExplosionRainbow";

 private:
  void Awake() override;
  template <class T>
  T* Create(const char* path);
  // Rises by `height` over `seconds`, fading in and out; then runs `then` and goes.
  void Rise(IEffect& effect, float height, float seconds, std::function<void()> then);
  void MakeRoom(const ICoin& newcomer);
  static std::string FadeId(const IEffect& effect) { return "EffectFade_" + std::to_string(effect.Id()); }
};

// The effects' templates, under their resource paths.
void RegisterEffectTemplates(engine::World& world);

// The effects on the screen now, for the driver: kind, text and (for amounts) the amount.
struct ShownEffect {
  EffectKind kind;
  std::string text;
  long long amount = 0;
};
std::vector<ShownEffect> ShownEffects(engine::World& world);

}  // namespace summit
