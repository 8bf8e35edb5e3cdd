/*
 * Loads SDL_mixer at run time and fills a MixerLibrary table with its functions, looked up by
 * name. loadOnce() does the work, and load() keeps its result in a function-local static, so the
 * first call loads the library once and every later call gets the same table, or null and the
 * stored reason.
 */
#include "platform/media/MixerLibrary.h"

#include <dlfcn.h>

namespace platform {
namespace {

// The run-time name of the library the build was made against (libsdl2-mixer-2.0-0).
constexpr const char* SONAME = "libSDL2_mixer-2.0.so.0";

struct Loaded {
  MixerLibrary api{};
  bool ok = false;
  std::string why;
};

template <typename F>
bool bind(void* handle, const char* name, F& f, std::string& why) {
  f = reinterpret_cast<F>(dlsym(handle, name));
  if (!f) why = std::string(SONAME) + " lacks " + name;
  return f != nullptr;
}

Loaded loadOnce() {
  Loaded l;
  void* h = dlopen(SONAME, RTLD_LAZY | RTLD_LOCAL);
  if (!h) {
    const char* e = dlerror();
    // dlerror() may return null, and the fallback keeps why from being empty.
    l.why = e ? e : "cannot load " + std::string(SONAME);
    return l;
  }
  MixerLibrary& m = l.api;
  // The && chain stops at the first function the library lacks, so why names that one, ok stays
  // false and the table is never handed out.
  l.ok = bind(h, "Mix_Init", m.Init, l.why) && bind(h, "Mix_Quit", m.Quit, l.why) &&
         bind(h, "Mix_OpenAudio", m.OpenAudio, l.why) &&
         bind(h, "Mix_CloseAudio", m.CloseAudio, l.why) &&
         bind(h, "Mix_QuerySpec", m.QuerySpec, l.why) &&
         bind(h, "Mix_AllocateChannels", m.AllocateChannels, l.why) &&
         bind(h, "Mix_ChannelFinished", m.ChannelFinished, l.why) &&
         bind(h, "Mix_LoadWAV_RW", m.LoadWAV_RW, l.why) &&
         bind(h, "Mix_QuickLoad_RAW", m.QuickLoad_RAW, l.why) &&
         bind(h, "Mix_FreeChunk", m.FreeChunk, l.why) &&
         bind(h, "Mix_PlayChannelTimed", m.PlayChannelTimed, l.why) &&
         bind(h, "Mix_HaltChannel", m.HaltChannel, l.why) &&
         bind(h, "Mix_Playing", m.Playing, l.why) && bind(h, "Mix_Volume", m.Volume, l.why) &&
         bind(h, "Mix_SetPanning", m.SetPanning, l.why);
  return l;  // the handle stays open: chunks and callbacks may outlive any user of it
}

}  // namespace

const MixerLibrary* MixerLibrary::load(std::string* why) {
  static const Loaded loaded = loadOnce();
  if (!loaded.ok && why) *why = loaded.why;
  return loaded.ok ? &loaded.api : nullptr;
}

}  // namespace platform
