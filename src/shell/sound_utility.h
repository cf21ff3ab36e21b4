#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "engine/audio_source.h"
#include "engine/world.h"
#include "shell/loader_utility.h"

namespace summit {

// A sound clip known to the audio backend, loaded (and cached) by resource path.
struct AudioClip {
  int id = -1;
  float length = 0;
};

template <>
struct AssetTraits<AudioClip> {
  static std::shared_ptr<const AudioClip> Load(engine::World& world, const std::string& path) {
    const int id = world.GetAudio().FindClip(path);
    if (id < 0) return nullptr;
    return std::make_shared<const AudioClip>(AudioClip{id, world.GetAudio().ClipLength(id)});
  }
};

// One sound channel: a pool of players, one-shots and loops stopped after a count or a time.
class SoundUtility : public engine::Node {
 public:
  explicit SoundUtility(std::string name) : engine::Node(std::move(name)) {}

  float volume = 1;
  std::vector<engine::AudioSource*> soundEffects;                // the pool, oldest first
  std::map<std::string, engine::AudioSource*> soundLoopEffects;  // running loops by key

  void SetVolume(float value);
  engine::AudioSource* Play(const std::string& fileName);
  engine::AudioSource* PlayLoop(const std::string& fileName, int loopCount);
  engine::AudioSource* PlayLoop(const std::string& fileName, float loopTime);
  engine::AudioSource* PlayLoop(const std::string& key, std::shared_ptr<const AudioClip> clip, int loopCount);
  void StopLoopSound(const std::string& key);
  engine::AudioSource* GetSoundEffect();

 private:
  std::shared_ptr<const AudioClip> Clip(const std::string& fileName);
  void EndLoop(engine::AudioSource* player, const std::string& key);
  std::set<std::string> missing_;  // named once in the log
};

}  // namespace summit
