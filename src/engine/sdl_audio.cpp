/*
 * Plays clips through SDL_mixer, whose functions are reached through the table that Mixer()
 * returns. Open tries each stage in turn and falls back to silent audio when one fails. Added
 * clips become mixer chunks indexed by clip number, and Play starts one on a channel and hands out
 * a fresh voice number. Two tables, voice to channel and channel to voice, must agree for a voice
 * to be valid; this keeps an old number from acting on a later sound.
 */
#include "engine/sdl_audio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include "engine/sdl_libraries.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <spdlog/spdlog.h>

namespace engine {

namespace {
constexpr int kChannels = 24;

// A clip as a WAV file in memory, so that the mixer converts it to the device's format.
std::vector<uint8_t> Wav(const ClipData& clip) {
  const uint32_t bytes = static_cast<uint32_t>(clip.samples.size() * 2);
  std::vector<uint8_t> out(44 + bytes);
  // Shifting the bytes out one by one gives little-endian order, as WAV needs, on any host.
  auto put32 = [&](size_t at, uint32_t v) { for (int i = 0; i < 4; ++i) out[at + i] = static_cast<uint8_t>(v >> (8 * i)); };
  auto put16 = [&](size_t at, uint16_t v) { out[at] = static_cast<uint8_t>(v); out[at + 1] = static_cast<uint8_t>(v >> 8); };
  std::memcpy(&out[0], "RIFF", 4);
  put32(4, 36 + bytes);
  std::memcpy(&out[8], "WAVEfmt ", 8);
  put32(16, 16);
  put16(20, 1);
  put16(22, static_cast<uint16_t>(clip.channels));
  put32(24, static_cast<uint32_t>(clip.rate));
  put32(28, static_cast<uint32_t>(clip.rate * clip.channels * 2));
  put16(32, static_cast<uint16_t>(clip.channels * 2));
  put16(34, 16);
  std::memcpy(&out[36], "data", 4);
  put32(40, bytes);
  for (size_t i = 0; i < clip.samples.size(); ++i) put16(44 + i * 2, static_cast<uint16_t>(clip.samples[i]));
  return out;
}
}  // namespace

std::unique_ptr<Audio> SdlAudio::Open() {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    spdlog::warn("AUDIO: no sound ({}); the game runs silent", SDL_GetError());
    return std::make_unique<SilentAudio>();
  }
  const char* driver = SDL_GetCurrentAudioDriver();
  // The dummy and disk drivers play to nowhere: mixing for them only costs time.
  const char* force = std::getenv("SUMMIT_AUDIO");
  const bool forced = force && std::strcmp(force, "mixer") == 0;  // mix even for those (checks of the mixer)
  if (!forced && driver && (std::strcmp(driver, "dummy") == 0 || std::strcmp(driver, "disk") == 0)) {
    // Each way out after a successful init gives the subsystem back, since the silent backend
    // returned here will not do it.
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    spdlog::info("AUDIO: the {} driver has no device; the game runs silent", driver);
    return std::make_unique<SilentAudio>();
  }
  const MixerLibrary* mix = Mixer();
  if (!mix) {
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    spdlog::warn("AUDIO: the game runs silent");
    return std::make_unique<SilentAudio>();
  }
  if (mix->OpenAudio(44100, AUDIO_S16SYS, 2, 1024) != 0) {
    spdlog::warn("AUDIO: no sound device ({}); the game runs silent", SDL_GetError());
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return std::make_unique<SilentAudio>();
  }
  mix->AllocateChannels(kChannels);
  // The constructor is private, so std::make_unique cannot reach it.
  auto audio = std::unique_ptr<SdlAudio>(new SdlAudio());
  // One slot per mixer channel, with -1 for a channel that has not carried a voice yet.
  audio->channelVoice_.assign(kChannels, -1);
  return audio;
}

SdlAudio::~SdlAudio() {
  const MixerLibrary* mix = Mixer();
  // Playback stops on all channels before the chunks are freed, because a playing channel reads
  // from its chunk. The device and the subsystem close last, in reverse order of opening.
  mix->HaltChannel(-1);
  for (Mix_Chunk* chunk : chunks_) {
    if (chunk) mix->FreeChunk(chunk);
  }
  mix->CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlAudio::OnClipAdded(int clip) {
  const ClipData* data = Clip(clip);
  // Keeps chunks_ indexed by clip number. A slot left null, for want of data or after a failed
  // load, makes Play return -1.
  if (static_cast<int>(chunks_.size()) <= clip) chunks_.resize(static_cast<size_t>(clip) + 1, nullptr);
  if (!data) return;
  const std::vector<uint8_t> wav = Wav(*data);
  // The last argument has the mixer close the stream itself. The chunk holds its own converted
  // samples, so the local WAV buffer may go when this returns.
  chunks_[static_cast<size_t>(clip)] = Mixer()->LoadWAV_RW(SDL_RWFromConstMem(wav.data(), static_cast<int>(wav.size())), 1);
  if (!chunks_[static_cast<size_t>(clip)]) spdlog::error("AUDIO: cannot load a clip: {}", SDL_GetError());
}

// Gives the channel only while it still belongs to this voice, else -1. If voice 3 ended on
// channel 0 and voice 9 now plays there, Stop(3) finds nothing and leaves 9 alone.
int SdlAudio::ChannelOf(int voice) const {
  auto it = voiceChannel_.find(voice);
  if (it == voiceChannel_.end()) return -1;
  const int channel = it->second;
  return channel >= 0 && channel < static_cast<int>(channelVoice_.size()) && channelVoice_[static_cast<size_t>(channel)] == voice ? channel : -1;
}

int SdlAudio::Play(int clip, bool loop, float volume) {
  if (clip < 0 || clip >= static_cast<int>(chunks_.size()) || !chunks_[static_cast<size_t>(clip)]) return -1;
  const MixerLibrary* mix = Mixer();
  // The first -1 asks for any free channel and the last sets no time limit; a loop count of -1
  // repeats without end and 0 plays once.
  int channel = mix->PlayChannelTimed(-1, chunks_[static_cast<size_t>(clip)], loop ? -1 : 0, -1);
  if (channel < 0) {
    // Every channel is busy: open more rather than cut a sound.
    const int more = static_cast<int>(channelVoice_.size()) * 2;
    mix->AllocateChannels(more);
    channelVoice_.resize(static_cast<size_t>(more), -1);
    channel = mix->PlayChannelTimed(-1, chunks_[static_cast<size_t>(clip)], loop ? -1 : 0, -1);
    if (channel < 0) return -1;
  }
  const int voice = nextVoice_++;
  // The channel's former voice has ended, so its entry goes; without this the map would grow with
  // each sound played.
  if (const int old = channelVoice_[static_cast<size_t>(channel)]; old >= 0) voiceChannel_.erase(old);
  channelVoice_[static_cast<size_t>(channel)] = voice;
  voiceChannel_[voice] = channel;
  // A channel keeps the volume of its last sound, so it is set on each play. Values are clamped to
  // 0..1 and scaled: 0.5 becomes 64 of 128.
  mix->Volume(channel, static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)));
  return voice;
}

void SdlAudio::Stop(int voice) {
  if (const int channel = ChannelOf(voice); channel >= 0) Mixer()->HaltChannel(channel);
}

bool SdlAudio::IsPlaying(int voice) const {
  const int channel = ChannelOf(voice);
  // A finished sound keeps its channel entry until the channel is used again, so the mixer has the
  // last word.
  return channel >= 0 && Mixer()->Playing(channel) != 0;
}

void SdlAudio::SetVolume(int voice, float volume) {
  if (const int channel = ChannelOf(voice); channel >= 0) {
    Mixer()->Volume(channel, static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME)));
  }
}

}  // namespace engine
