/*
 * Opens SDL_mixer and SDL_image at run time and fills a table of function pointers for each. Mixer
 * and Images do this in the initializer of a local static, so it happens once, at the first call,
 * and later calls return the same answer, a failure included. A table is handed out only when all
 * its symbols were found.
 */
#include "engine/sdl_libraries.h"

#include <dlfcn.h>

#include <spdlog/spdlog.h>

namespace engine {

namespace {

void* Open(const char* const* names) {
  for (const char* const* name = names; *name; ++name) {
    // RTLD_NOW makes a library with unresolved symbols fail here, where the next name can be
    // tried, rather than at a later call.
    if (void* handle = dlopen(*name, RTLD_NOW | RTLD_LOCAL)) return handle;
  }
  return nullptr;
}

template <class Fn>
bool Bind(void* handle, const char* symbol, Fn& fn) {
  fn = reinterpret_cast<Fn>(dlsym(handle, symbol));
  if (!fn) spdlog::error("LIBRARY: {} is missing {}", "SDL", symbol);
  return fn != nullptr;
}

}  // namespace

const MixerLibrary* Mixer() {
  static const MixerLibrary* library = [] () -> const MixerLibrary* {
    static constexpr const char* kNames[] = {"libSDL2_mixer-2.0.so.0", "libSDL2_mixer.so", nullptr};
    void* handle = Open(kNames);
    if (!handle) {
      spdlog::warn("AUDIO: SDL_mixer cannot be opened ({})", dlerror());
      return nullptr;
    }
    static MixerLibrary m;
    // The chain stops at the first missing symbol, so one is logged and the half-filled table is
    // not returned.
    const bool ok = Bind(handle, "Mix_OpenAudio", m.OpenAudio) && Bind(handle, "Mix_CloseAudio", m.CloseAudio) &&
                    Bind(handle, "Mix_AllocateChannels", m.AllocateChannels) && Bind(handle, "Mix_LoadWAV_RW", m.LoadWAV_RW) &&
                    Bind(handle, "Mix_FreeChunk", m.FreeChunk) && Bind(handle, "Mix_PlayChannelTimed", m.PlayChannelTimed) &&
                    Bind(handle, "Mix_HaltChannel", m.HaltChannel) && Bind(handle, "Mix_Playing", m.Playing) &&
                    Bind(handle, "Mix_Volume", m.Volume);
    return ok ? &m : nullptr;
  }();
  return library;
}

const ImageLibrary* Images() {
  static const ImageLibrary* library = [] () -> const ImageLibrary* {
    static constexpr const char* kNames[] = {"libSDL2_image-2.0.so.0", "libSDL2_image.so", nullptr};
    void* handle = Open(kNames);
    if (!handle) {
      spdlog::error("SCREENSHOT: SDL_image cannot be opened ({})", dlerror());
      return nullptr;
    }
    static ImageLibrary m;
    return Bind(handle, "IMG_SavePNG", m.SavePNG) && Bind(handle, "IMG_SavePNG_RW", m.SavePNG_RW) ? &m : nullptr;
  }();
  return library;
}

}  // namespace engine
