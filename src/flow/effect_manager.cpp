#include "flow/effect_manager.h"

namespace summit {

// The effect views arrive with their templates; while a template is missing nothing is shown and a
// label's `then` never runs.
void EffectManager::BoosterEffect(BoosterType) {}
void EffectManager::CreateCoinEffect(engine::Vec3, long long, int) {}
void EffectManager::CreateCoinCombo(engine::Vec3, long long, const std::string&, std::function<void()>) {}
void EffectManager::CreateCoinMiniCombo(engine::Vec3, long long, int, std::function<void()>) {}

}  // namespace summit
