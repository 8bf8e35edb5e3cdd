/*
 * Decodes Ogg Vorbis files with libvorbisfile straight into the sample format the open mixer
 * reports, and checks files from their headers alone. decodeOggVorbis reads the stream a piece at
 * a time and passes each piece through an SDL_AudioStream that converts rate, channels and format.
 * It drains the converted bytes into one Samples buffer sized from the header's frame count, and
 * at the end the buffer becomes a Mix_Chunk that owns it. The mixer must already be open, since
 * its spec sets the output format; otherwise decoding fails.
 */
#include "platform/media/OggDecoder.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <vorbis/vorbisfile.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstring>
#include <memory>

#include "platform/media/MixerLibrary.h"

namespace platform {
namespace {

// Longer than any sound of the game by far; a header claiming more is not believed.
constexpr double MAX_SECONDS = 30 * 60;

OggDecoded failed(std::string why) {
  OggDecoded d;
  d.outcome = OggDecoded::Outcome::Failed;
  d.why = std::move(why);
  return d;
}

// The decoded samples, grown only if the estimate from the header falls short.
class Samples {
 public:
  explicit Samples(size_t expected) : capacity_(expected) {
    // A zero estimate still asks for one byte, so a non-null buffer means the allocation worked.
    data_ = static_cast<Uint8*>(SDL_malloc(capacity_ ? capacity_ : 1));
  }
  ~Samples() { SDL_free(data_); }
  Samples(const Samples&) = delete;
  Samples& operator=(const Samples&) = delete;

  bool ok() const { return data_ != nullptr; }

  // Takes what the stream has converted so far.
  bool drain(SDL_AudioStream* stream) {
    for (int ready = SDL_AudioStreamAvailable(stream); ready > 0;
         ready = SDL_AudioStreamAvailable(stream)) {
      // Grows to at least what the ready bytes need, and otherwise by an eighth: a 1,000,000-byte
      // buffer short by 10 bytes becomes 1,125,000.
      if (size_ + ready > capacity_ && !grow(size_ + ready)) return false;
      const int got = SDL_AudioStreamGet(stream, data_ + size_, ready);
      // A read of zero ends draining without error, while a negative one is a failure.
      if (got <= 0) return got == 0;
      size_ += got;
    }
    return true;
  }

  // Hands the samples to a chunk, which frees them with itself.
  Mix_Chunk* release(size_t frameBytes) {
    // Drops a trailing partial frame: with 4-byte frames (16-bit stereo), 1,000,003 bytes become
    // 1,000,000.
    const size_t length = size_ - size_ % frameBytes;
    if (length == 0) return nullptr;
    Mix_Chunk* chunk = MixerLibrary::load()->QuickLoad_RAW(data_, static_cast<Uint32>(length));
    if (!chunk) return nullptr;
    // Marks the samples as the chunk's own, so Mix_FreeChunk frees them; data_ is cleared so the
    // destructor does not free them a second time.
    chunk->allocated = 1;
    data_ = nullptr;
    return chunk;
  }

 private:
  bool grow(size_t needed) {
    const size_t capacity = std::max(needed, capacity_ + capacity_ / 8);
    auto* data = static_cast<Uint8*>(SDL_realloc(data_, capacity));
    if (!data) return false;
    data_ = data;
    capacity_ = capacity;
    return true;
  }

  Uint8* data_ = nullptr;
  size_t size_ = 0;
  size_t capacity_;
};

// Channels and rate of a stream the mixer can be handed.
bool playableLayout(const vorbis_info* info) {
  return info && info->channels >= 1 && info->channels <= 8 && info->rate >= 1;
}

}  // namespace

bool opensAsOggVorbis(const std::string& path, std::string& why) {
  std::unique_ptr<FILE, int (*)(FILE*)> file(std::fopen(path.c_str(), "rb"), &std::fclose);
  if (!file) {
    why = "cannot be opened";
    return false;
  }
  OggVorbis_File vorbis;
  // Reads the three headers and no more: no seeking to the end, no decoding.
  if (ov_test_callbacks(file.get(), &vorbis, nullptr, 0, OV_CALLBACKS_DEFAULT) != 0) {
    // After a failed header test the file is still ours, and its size tells an empty file from one
    // of another kind.
    std::fseek(file.get(), 0, SEEK_END);
    why = std::ftell(file.get()) == 0 ? "is empty" : "is not Ogg Vorbis";
    return false;
  }
  file.release();  // the decoder closes it in ov_clear
  std::unique_ptr<OggVorbis_File, int (*)(OggVorbis_File*)> open(&vorbis, &ov_clear);
  if (!playableLayout(ov_info(&vorbis, -1))) {
    why = "is Ogg Vorbis of a layout the game does not play";
    return false;
  }
  return true;
}

OggDecoded decodeOggVorbis(const std::string& path) {
  std::unique_ptr<FILE, int (*)(FILE*)> file(std::fopen(path.c_str(), "rb"), &std::fclose);
  if (!file) return failed("cannot open it");
  std::array<char, 4> magic{};
  if (std::fread(magic.data(), 1, magic.size(), file.get()) != magic.size() ||
      std::memcmp(magic.data(), "OggS", 4) != 0) {
    // A file that does not begin with the Ogg page marker gives NotOgg, so the caller can try
    // another loader.
    return {};
  }
  std::rewind(file.get());

  OggVorbis_File vorbis;
  // From here the decoder owns the file and closes it in ov_clear.
  if (ov_open_callbacks(file.get(), &vorbis, nullptr, 0, OV_CALLBACKS_DEFAULT) != 0) {
    return failed("not an Ogg Vorbis stream");
  }
  file.release();
  std::unique_ptr<OggVorbis_File, int (*)(OggVorbis_File*)> open(&vorbis, &ov_clear);

  int rate = 0, channels = 0;
  Uint16 format = 0;
  const MixerLibrary* mixer = MixerLibrary::load();
  if (!mixer || !mixer->QuerySpec(&rate, &format, &channels)) {
    return failed("the mixer is not open");
  }
  const vorbis_info* info = ov_info(&vorbis, -1);
  const ogg_int64_t frames = ov_pcm_total(&vorbis, -1);
  if (!playableLayout(info) || ov_streams(&vorbis) != 1) {
    return failed("an Ogg Vorbis layout the game does not play");
  }
  if (frames <= 0 || double(frames) / info->rate > MAX_SECONDS) {
    return failed("no length, or too long to be a sound of the game");
  }

  const size_t frameBytes = SDL_AUDIO_BITSIZE(format) / 8 * channels;
  const double outFrames = double(frames) * rate / info->rate;
  // Sized for the converted length: 60 s at 44100 Hz from a 44100 Hz header is 2,646,000 frames,
  // plus 64 frames of margin, times 4 bytes per frame is 10,584,256 bytes.
  Samples samples(static_cast<size_t>(outFrames + 64) * frameBytes);
  std::unique_ptr<SDL_AudioStream, void (*)(SDL_AudioStream*)> stream(
      SDL_NewAudioStream(AUDIO_S16SYS, static_cast<Uint8>(info->channels),
                         static_cast<int>(info->rate), format, static_cast<Uint8>(channels), rate),
      &SDL_FreeAudioStream);
  if (!samples.ok() || !stream) return failed("out of memory");

  // ov_read is asked for 16-bit signed samples in this machine's byte order, which matches the
  // stream's AUDIO_S16SYS input.
  const int bigEndian = SDL_BYTEORDER == SDL_BIG_ENDIAN ? 1 : 0;
  std::array<char, 16384> piece;
  for (;;) {
    int section = 0;
    const long got =
        ov_read(&vorbis, piece.data(), static_cast<int>(piece.size()), bigEndian, 2, 1, &section);
    if (got == 0) break;
    if (got == OV_HOLE) continue;  // a gap in the data: decoding goes on after it
    if (got < 0) return failed("damaged Ogg Vorbis data");
    if (SDL_AudioStreamPut(stream.get(), piece.data(), static_cast<int>(got)) != 0 ||
        !samples.drain(stream.get())) {
      return failed(SDL_GetError());
    }
  }
  // The flush pushes out what the converter still holds, and the last drain takes it.
  if (SDL_AudioStreamFlush(stream.get()) != 0 || !samples.drain(stream.get())) {
    return failed(SDL_GetError());
  }
  OggDecoded decoded;
  decoded.chunk = samples.release(frameBytes);
  if (!decoded.chunk) return failed("no sound in it");
  decoded.outcome = OggDecoded::Outcome::Decoded;
  return decoded;
}

}  // namespace platform
