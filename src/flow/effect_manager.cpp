#include "flow/effect_manager.h"

#include "flow/top_user_ui.h"

namespace summit {

void EffectManager::Awake() {
  MonoSingleton::Awake();
  if (!IsDuplicate()) engine::ProvideService<Effects>(this, *this);
}

// The effect views arrive with their templates; until then nothing is shown and a label's `then`
// runs at once, so that what waits on it goes on.
void EffectManager::BoosterEffect(BoosterType) {}
void EffectManager::CreateCoinEffect(engine::Vec3, long long, int) {}

void EffectManager::CreateCoinCombo(engine::Vec3, long long, const std::string&, std::function<void()> then) {
  if (then) then();
}

void EffectManager::CreateCoinMiniCombo(engine::Vec3, long long, int, std::function<void()> then) {
  if (then) then();
}

void EffectManager::CreateCoinBurst(engine::Vec3 from, engine::SortingLayer layer) {
  if (auto* money = UserMoney::TryInstance()) money->CreateCoinEffect(from, layer);
}

}  // namespace summit
