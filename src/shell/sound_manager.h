#pragma once

#include <string>

#include "shell/mono_singleton.h"

namespace summit {

// The game's entry point for music and effects, by resource path.
class SoundManager : public MonoSingleton<SoundManager> {
 public:
  static constexpr bool kRunLong = true;
  SoundManager() : MonoSingleton("SoundManager") {}
  void PlaySound(const std::string& key);
  void PlayLoopSound(const std::string& key);
  void PlayLoopSound(const std::string& key, int loopCount);
  void PlayLoopSound(const std::string& key, float loopTime);
  void StopSoundLoop(const std::string& key);
  void PlayMusic(const std::string& key);
};

}  // namespace summit
