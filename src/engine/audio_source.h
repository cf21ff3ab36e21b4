#pragma once

#include <string>

#include "engine/node.h"

namespace engine {

// One player of sound clips, placed in the scene tree; its voice stops when it is destroyed.
class AudioSource : public Node {
 public:
  explicit AudioSource(std::string name = "Audio Source") : Node(std::move(name)) {}
  ~AudioSource() override;

  int clip = -1;  // an id from Audio::FindClip
  bool loop = false;
  float volume = 1;

  void Play();
  void Stop();
  bool isPlaying() const;
  void SetVolume(float value);
  float ClipLength() const;

 protected:
  void OnDestroy() override { Stop(); }

 private:
  int voice_ = -1;
};

}  // namespace engine
