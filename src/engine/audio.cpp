#include "engine/audio.h"

namespace engine {

int Audio::FindClip(std::string_view path) {
  if (auto it = byPath_.find(path); it != byPath_.end()) return it->second;
  if (!provider_) return -1;
  auto data = provider_(path);
  if (!data || data->samples.empty()) return -1;
  const int id = static_cast<int>(clips_.size());
  clips_.push_back(std::move(*data));
  byPath_.emplace(std::string(path), id);
  OnClipAdded(id);
  return id;
}

const ClipData* Audio::Clip(int clip) const {
  return clip >= 0 && clip < static_cast<int>(clips_.size()) ? &clips_[static_cast<size_t>(clip)] : nullptr;
}

float Audio::ClipLength(int clip) const {
  const ClipData* c = Clip(clip);
  return c ? c->Length() : 0;
}

int SilentAudio::Play(int clip, bool loop, float volume) {
  if (!Clip(clip)) return -1;
  voices_.push_back(Voice{clip, now_, loop, false, volume});
  return static_cast<int>(voices_.size()) - 1;
}

void SilentAudio::Stop(int voice) {
  if (voice >= 0 && voice < static_cast<int>(voices_.size())) voices_[static_cast<size_t>(voice)].stopped = true;
}

bool SilentAudio::IsPlaying(int voice) const {
  if (voice < 0 || voice >= static_cast<int>(voices_.size())) return false;
  const Voice& v = voices_[static_cast<size_t>(voice)];
  if (v.stopped) return false;
  return v.loop || now_ < v.start + ClipLength(v.clip);
}

void SilentAudio::SetVolume(int voice, float volume) {
  if (voice >= 0 && voice < static_cast<int>(voices_.size())) voices_[static_cast<size_t>(voice)].volume = volume;
}

float SilentAudio::Volume(int voice) const {
  return voice >= 0 && voice < static_cast<int>(voices_.size()) ? voices_[static_cast<size_t>(voice)].volume : 0;
}

}  // namespace engine
