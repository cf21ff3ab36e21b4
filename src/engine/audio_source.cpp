/*
 * Ties a scene node to at most one voice of its world's audio. Play stores the voice id and the
 * other calls pass it on; without a world they do nothing or report silence.
 */
#include "engine/audio_source.h"

#include "engine/world.h"

namespace engine {

AudioSource::~AudioSource() { Stop(); }

void AudioSource::Play() {
  World* world = GetWorld();
  if (!world) return;
  // Otherwise the old voice's id would be overwritten, and a looping one could no longer be
  // stopped from here.
  Stop();
  voice_ = world->GetAudio().Play(clip, loop, volume);
}

void AudioSource::Stop() {
  World* world = GetWorld();
  if (world && voice_ >= 0) world->GetAudio().Stop(voice_);
  voice_ = -1;
}

bool AudioSource::isPlaying() const {
  const World* world = GetWorld();
  return world && voice_ >= 0 && const_cast<World*>(world)->GetAudio().IsPlaying(voice_);
}

void AudioSource::SetVolume(float value) {
  // Kept even when nothing plays, so that the next Play starts at this volume.
  volume = value;
  if (World* world = GetWorld(); world && voice_ >= 0) world->GetAudio().SetVolume(voice_, value);
}

float AudioSource::ClipLength() const {
  const World* world = GetWorld();
  return world ? const_cast<World*>(world)->GetAudio().ClipLength(clip) : 0;
}

}  // namespace engine
