#include "shell/sound_manager.h"

namespace summit {

void SoundManager::PlaySound(const std::string&) {}
void SoundManager::PlayLoopSound(const std::string&) {}
void SoundManager::PlayLoopSound(const std::string&, int) {}
void SoundManager::PlayLoopSound(const std::string&, float) {}
void SoundManager::StopSoundLoop(const std::string&) {}
void SoundManager::PlayMusic(const std::string&) {}

}  // namespace summit
