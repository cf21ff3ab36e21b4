#include <nlohmann/json.hpp>

#include "engine/world.h"
#include "shell/player_settings.h"
#include "shell/sound_manager.h"

namespace app {

using nlohmann::ordered_json;

void DumpComfort(engine::World& /*world*/, ordered_json& out) {
  const summit::PlayerSettings* settings = summit::PlayerSettings::TryInstance();
  const summit::SoundManager* sound = summit::SoundManager::TryInstance();
  out["settings"] = {
      {"speed", summit::PlayerSettings::SpeedName(settings ? settings->Speed() : summit::AnimationSpeed::Normal)},
      {"reduceMotion", summit::PlayerSettings::IsReducedMotion()},
      {"leftHanded", summit::PlayerSettings::IsLeftHanded()},
      {"fourColour", settings && settings->FourColour()},
      {"sound", sound ? sound->volumeSound : 1.0f},
      {"music", sound ? sound->volumeMusic : 1.0f}};
}

}  // namespace app
