/*
 * Gives each clip path a small integer id and, for SilentAudio, works out from game time alone
 * which voices are still playing. A clip id is its index in clips_, which only grows, so ids stay
 * valid for the life of the object.
 */
#include "engine/audio.h"

#include <limits>

namespace engine {

int Audio::FindClip(std::string_view path) {
  if (auto it = byPath_.find(path); it != byPath_.end()) return it->second;
  if (!provider_) return -1;
  auto data = provider_(path);
  // A failure is not remembered, so the provider is asked again the next time this path is looked
  // up.
  if (!data || data->samples.empty()) return -1;
  const int id = static_cast<int>(clips_.size());
  clips_.push_back(std::move(*data));
  byPath_.emplace(std::string(path), id);
  OnClipAdded(id);
  return id;
}

// The pointer leads into clips_, so a later FindClip that adds a clip may invalidate it.
const ClipData* Audio::Clip(int clip) const {
  return clip >= 0 && clip < static_cast<int>(clips_.size()) ? &clips_[static_cast<size_t>(clip)] : nullptr;
}

float Audio::ClipLength(int clip) const {
  const ClipData* c = Clip(clip);
  return c ? c->Length() : 0;
}

int SilentAudio::Play(int clip, bool loop, float volume) {
  if (!Clip(clip)) return -1;
  // Ids are never handed out twice, so a holder of an ended voice never reaches a newer one.
  if (nextVoice_ == std::numeric_limits<int>::max()) return -1;
  voices_.emplace(nextVoice_, Voice{clip, now_, loop, false, volume});
  return nextVoice_++;
}

// A one-second clip started at 2.0 plays until now_ reaches 3.0; a looping voice ends only when
// stopped.
bool SilentAudio::Playing(const Voice& v) const { return !v.stopped && (v.loop || now_ < v.start + ClipLength(v.clip)); }

void SilentAudio::Update(double now) {
  now_ = now;
  std::erase_if(voices_, [this](const auto& entry) { return !Playing(entry.second); });
}

void SilentAudio::Stop(int voice) {
  // Only marked here; the next Update erases it.
  if (auto it = voices_.find(voice); it != voices_.end()) it->second.stopped = true;
}

bool SilentAudio::IsPlaying(int voice) const {
  auto it = voices_.find(voice);
  return it != voices_.end() && Playing(it->second);
}

void SilentAudio::SetVolume(int voice, float volume) {
  if (auto it = voices_.find(voice); it != voices_.end()) it->second.volume = volume;
}

float SilentAudio::Volume(int voice) const {
  auto it = voices_.find(voice);
  return it == voices_.end() ? 0 : it->second.volume;
}

}  // namespace engine
