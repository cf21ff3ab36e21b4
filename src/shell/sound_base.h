#pragma once

#include <any>
#include <string>

#include "engine/node.h"
#include "shell/sound_utility.h"

namespace summit {

// The sound player of one scene: a music channel and an effects channel. It announces itself to
// SoundManager when it joins the scene and follows the volume settings from then on.
class SoundBase : public engine::Node {
 public:
  SoundBase();
  SoundUtility* audioMusic = nullptr;
  SoundUtility* audioSound = nullptr;
  std::any data;

  virtual void OnLoadSound(std::any data);
  virtual void OnPlayMusic(float value);
  virtual void OnPlaySound(float value);
  virtual void PlaySound(const std::string& fileName);
  virtual void PlayMusic(const std::string& fileName);
  virtual void PlayLoopSound(const std::string& fileName);
  virtual void PlayLoopSound(const std::string& fileName, int loopCount);
  virtual void PlayLoopSound(const std::string& fileName, float loopTime);
  virtual void StopSound(const std::string& fileName);

 protected:
  void Awake() override;
  void OnDestroy() override;
};

}  // namespace summit
