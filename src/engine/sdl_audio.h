#pragma once

#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/audio.h"

struct Mix_Chunk;

namespace engine {

// Sound through SDL_mixer: one mixer channel per playing voice.
class SdlAudio final : public Audio {
 public:
  // The mixer when a sound device opens, else the silent backend (with a log line).
  static std::unique_ptr<Audio> Open();
  ~SdlAudio() override;

  int Play(int clip, bool loop, float volume) override;
  void Stop(int voice) override;
  bool IsPlaying(int voice) const override;
  void SetVolume(int voice, float volume) override;
  bool IsSilent() const override { return false; }

 protected:
  void OnClipAdded(int clip) override;

 private:
  SdlAudio() = default;
  int ChannelOf(int voice) const;
  std::vector<Mix_Chunk*> chunks_;
  std::vector<int> channelVoice_;
  std::unordered_map<int, int> voiceChannel_;
  int nextVoice_ = 0;
};

}  // namespace engine
