/*
 * Connects a scene's two sound channels to the sound manager. On joining the scene it registers
 * itself as the current player along with its volume callbacks, and on leaving it has both
 * removed.
 */
#include "shell/sound_base.h"

#include "shell/sound_manager.h"

namespace summit {

SoundBase::SoundBase() : engine::Node("SoundBase") {
  audioMusic = AddNew<SoundUtility>("Music");
  audioSound = AddNew<SoundUtility>("Sound");
}

void SoundBase::Awake() {
  if (auto* manager = SoundManager::Instance()) OnLoadSound(manager->data);
}

void SoundBase::OnDestroy() {
  if (auto* manager = SoundManager::TryInstance()) manager->Forget(this);
}

void SoundBase::OnLoadSound(std::any loaded) {
  data = std::move(loaded);
  auto* manager = SoundManager::Instance();
  if (!manager) return;
  manager->sound = this;
  // Registering calls the callback at once with the current volume, so a new scene starts at the
  // player's chosen level. A repeated load adds no second callback for this object.
  manager->AddSettingMusic(this, [this](float value) { OnPlayMusic(value); });
  manager->AddSettingSound(this, [this](float value) { OnPlaySound(value); });
}

void SoundBase::OnPlayMusic(float value) {
  if (audioMusic) audioMusic->SetVolume(value);
}

void SoundBase::OnPlaySound(float value) {
  if (audioSound) audioSound->SetVolume(value);
}

void SoundBase::PlaySound(const std::string& fileName) { audioSound->Play(fileName); }
void SoundBase::PlayMusic(const std::string& fileName) { audioMusic->PlayLoop(fileName, -1); }
void SoundBase::PlayLoopSound(const std::string& fileName) { audioSound->PlayLoop(fileName, -1); }
void SoundBase::PlayLoopSound(const std::string& fileName, int loopCount) { audioSound->PlayLoop(fileName, loopCount); }
// The argument's type picks the meaning: 2 plays the clip twice, 2.0f loops it for at least two
// seconds.
void SoundBase::PlayLoopSound(const std::string& fileName, float loopTime) { audioSound->PlayLoop(fileName, loopTime); }
void SoundBase::StopSound(const std::string& fileName) { audioSound->StopLoopSound(fileName); }

}  // namespace summit
