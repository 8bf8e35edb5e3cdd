#pragma once

#include <string>

struct Mix_Chunk;

namespace platform {

// Decodes an Ogg Vorbis recording straight into the open mixer's format, a piece at a time,
// into one buffer of the final size. SDL_mixer's own loader holds the whole sound twice while
// it converts (a decoded minute of music is ten megabytes, so twenty at the peak).
struct OggDecoded {
  enum class Outcome { NotOgg, Failed, Decoded };
  Outcome outcome = Outcome::NotOgg;
  Mix_Chunk* chunk = nullptr;  // owns its samples (Mix_FreeChunk frees both); set when Decoded
  std::string why;             // set when Failed
};

// Whether the file opens as an Ogg Vorbis stream of a layout the game plays, read from its
// headers alone (a few kilobytes, nothing decoded); when not, why ("is empty", ...).
bool opensAsOggVorbis(const std::string& path, std::string& why);

// NotOgg for a file that does not start as an Ogg stream (the caller may hand it to another
// loader); Failed, with the reason, for an Ogg file that cannot be decoded.
OggDecoded decodeOggVorbis(const std::string& path);

}  // namespace platform
