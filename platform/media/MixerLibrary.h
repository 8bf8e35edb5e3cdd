#pragma once

#include <SDL_mixer.h>

#include <string>

namespace platform {

// The SDL_mixer functions the sound device uses. The library is loaded when first asked for,
// not at start: with the codecs it links (FluidSynth, JACK, libmodplug, Opus...) it is a
// dozen shared libraries, which a run without a sound device (headless, the tests' virtual
// backend) would map and relocate for nothing. Once loaded it stays for the process.
struct MixerLibrary {
  decltype(&Mix_Init) Init;
  decltype(&Mix_Quit) Quit;
  decltype(&Mix_OpenAudio) OpenAudio;
  decltype(&Mix_CloseAudio) CloseAudio;
  decltype(&Mix_QuerySpec) QuerySpec;
  decltype(&Mix_AllocateChannels) AllocateChannels;
  decltype(&Mix_ChannelFinished) ChannelFinished;
  decltype(&Mix_LoadWAV_RW) LoadWAV_RW;
  decltype(&Mix_QuickLoad_RAW) QuickLoad_RAW;
  decltype(&Mix_FreeChunk) FreeChunk;
  decltype(&Mix_PlayChannelTimed) PlayChannelTimed;
  decltype(&Mix_HaltChannel) HaltChannel;
  decltype(&Mix_Playing) Playing;
  decltype(&Mix_Volume) Volume;
  decltype(&Mix_SetPanning) SetPanning;

  // Loads the library on the first call (from any thread); null when it cannot be loaded
  // or lacks a function, with the reason in why.
  static const MixerLibrary* load(std::string* why = nullptr);
};

}  // namespace platform
