/*
 * Copies the started sounds and the shown effects into the dump. Taking the sounds uses them up,
 * so a dump is not a pure read: a second one does not repeat them. Without a sound manager the
 * list is empty.
 */
#include <nlohmann/json.hpp>

#include "engine/world.h"
#include "flow/effect_manager.h"
#include "shell/sound_manager.h"

namespace app {

using nlohmann::ordered_json;

// `sounds`: the sound paths started since the previous dump; `effects`: the effects on the screen.
void DumpEffects(engine::World& world, ordered_json& out) {
  ordered_json sounds = ordered_json::array();
  if (auto* manager = summit::SoundManager::TryInstance()) {
    for (const std::string& path : manager->TakeStarted()) sounds.push_back(path);
  }
  out["sounds"] = sounds;
  ordered_json effects = ordered_json::array();
  for (const summit::ShownEffect& effect : summit::ShownEffects(world)) {
    ordered_json item = {{"kind", summit::EffectKindName(effect.kind)}, {"text", effect.text}};
    // Only these three kinds get an amount; for the others the key is absent, not zero.
    if (effect.kind == summit::EffectKind::Coin || effect.kind == summit::EffectKind::Combo ||
        effect.kind == summit::EffectKind::MiniCombo) {
      item["amount"] = effect.amount;
    }
    effects.push_back(item);
  }
  out["effects"] = effects;
}

}  // namespace app
