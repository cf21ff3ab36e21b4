#pragma once

#include <SDL.h>

struct Mix_Chunk;

namespace engine {

// SDL_mixer and SDL_image are opened when first needed rather than at start-up: a run without
// sound or screenshots then never loads them and the many codec libraries they bring.
struct MixerLibrary {
  int (*OpenAudio)(int frequency, Uint16 format, int channels, int chunksize) = nullptr;
  void (*CloseAudio)() = nullptr;
  int (*AllocateChannels)(int count) = nullptr;
  Mix_Chunk* (*LoadWAV_RW)(SDL_RWops* src, int freesrc) = nullptr;
  void (*FreeChunk)(Mix_Chunk* chunk) = nullptr;
  int (*PlayChannelTimed)(int channel, Mix_Chunk* chunk, int loops, int ticks) = nullptr;
  int (*HaltChannel)(int channel) = nullptr;
  int (*Playing)(int channel) = nullptr;
  int (*Volume)(int channel, int volume) = nullptr;
};

struct ImageLibrary {
  int (*SavePNG)(SDL_Surface* surface, const char* file) = nullptr;
  int (*SavePNG_RW)(SDL_Surface* surface, SDL_RWops* dst, int freedst) = nullptr;
};

// The library's functions, or null (with a log line, once) when it cannot be opened.
const MixerLibrary* Mixer();
const ImageLibrary* Images();

}  // namespace engine
