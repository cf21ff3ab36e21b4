#pragma once

#include <any>
#include <functional>
#include <string>
#include <vector>

#include "shell/mono_singleton.h"

namespace summit {

class SoundBase;

// The game's entry point for music and effects, by resource path. Requests go to the current
// scene's sound player; `isMusic` / `isSound` true mute music / effects. Volumes reach the
// players through listeners and are kept in the preference store between runs.
class SoundManager : public MonoSingleton<SoundManager> {
 public:
  static constexpr bool kRunLong = true;
  SoundManager() : MonoSingleton("SoundManager") {}

  using OnSettingAudio = std::function<void(float volume)>;
  struct Listener {
    const void* owner;
    OnSettingAudio fn;
  };

  SoundBase* sound = nullptr;
  bool isMusic = false;
  bool isSound = false;
  float volumeMusic = 1;
  float volumeSound = 1;
  std::any data;
  std::vector<Listener> callbackMusic;
  std::vector<Listener> callbackSound;

  void PlaySound(const std::string& key);
  void PlayLoopSound(const std::string& key);
  void PlayLoopSound(const std::string& key, int loopCount);
  void PlayLoopSound(const std::string& key, float loopTime);
  void StopSoundLoop(const std::string& key);
  void PlayMusic(const std::string& key);

  // A listener is known by its owner; one per owner and kind.
  void AddSettingMusic(const void* owner, OnSettingAudio listener);
  void AddSettingSound(const void* owner, OnSettingAudio listener);
  void OnChangeVolumeMusic(float value);
  void OnChangeVolumeSound(float value);
  // Drops a sound player that leaves with its scene, and its listeners.
  void Forget(const SoundBase* player);

  // The paths of the sounds started since the last call, in order (a loop once, when it starts);
  // only the latest kStartedKept are kept between calls.
  void NoteStarted(const std::string& path);
  std::vector<std::string> TakeStarted();
  static constexpr size_t kStartedKept = 512;

  static constexpr const char* kVolumeMusicKey = "summit.volumeMusic";
  static constexpr const char* kVolumeSoundKey = "summit.volumeSound";

 protected:
  void Init() override;

 private:
  SoundBase* Sound();
  void SaveVolumes();
  std::vector<std::string> started_;
};

}  // namespace summit
