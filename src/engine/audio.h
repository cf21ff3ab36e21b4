#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

// 16-bit PCM, interleaved.
struct ClipData {
  int rate = 44100;
  int channels = 1;
  std::vector<int16_t> samples;
  float Length() const {
    return rate > 0 && channels > 0 ? static_cast<float>(samples.size()) / static_cast<float>(rate * channels) : 0;
  }
};

using ClipProvider = std::function<std::optional<ClipData>(std::string_view path)>;

// Sound output. Clips are known by resource path; a provider (the synthesizer) makes the ones
// that are asked for the first time. A backend that cannot play keeps time itself, so that the
// game's rules about playing and finished sounds hold without a sound card.
class Audio {
 public:
  virtual ~Audio() = default;
  void SetClipProvider(ClipProvider provider) { provider_ = std::move(provider); }
  int FindClip(std::string_view path);  // -1 when there is no such sound
  float ClipLength(int clip) const;
  const ClipData* Clip(int clip) const;

  virtual int Play(int clip, bool loop, float volume) = 0;  // a voice id, or -1
  virtual void Stop(int voice) = 0;
  virtual bool IsPlaying(int voice) const = 0;
  virtual void SetVolume(int voice, float volume) = 0;
  virtual void Update(double /*now*/) {}
  virtual bool IsSilent() const { return true; }

 protected:
  virtual void OnClipAdded(int /*clip*/) {}

 private:
  ClipProvider provider_;
  std::map<std::string, int, std::less<>> byPath_;
  std::vector<ClipData> clips_;
};

// No device: voices play for their clip's length of game time and make no sound. A voice that has
// ended is forgotten at the next update, so a long run keeps only the voices still playing.
class SilentAudio final : public Audio {
 public:
  int Play(int clip, bool loop, float volume) override;
  void Stop(int voice) override;
  bool IsPlaying(int voice) const override;
  void SetVolume(int voice, float volume) override;
  void Update(double now) override;
  float Volume(int voice) const;  // 0 for a voice that has ended
  size_t VoiceCount() const { return voices_.size(); }

 private:
  struct Voice {
    int clip;
    double start;
    bool loop;
    bool stopped;
    float volume;
  };
  bool Playing(const Voice& v) const;
  double now_ = 0;
  int nextVoice_ = 0;
  std::map<int, Voice> voices_;
};

}  // namespace engine
