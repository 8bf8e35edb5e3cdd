#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/media/AudioBackend.h"
#include "platform/media/SoundTransform.h"

struct Mix_Chunk;

namespace platform {

// Plays voices through SDL2_mixer: one decoded chunk per file (a long recording decoded on the
// worker thread, its voices starting once it is ready, so a screen that starts its music
// does not stall a frame), kept while a voice plays it
// and, once none does, only among the most recently used within a small budget (a decoded
// minute of music is ten megabytes), and one mixer channel per voice, more channels allocated when
// all are busy. The mixer reports a channel's end on its own thread; the report is posted to the
// run loop and reaches AudioOutput in the next delivery phase. At most one is open at a time.
class MixerBackend : public AudioBackend {
 public:
  // Opens the audio device; null, with the reason in `why`, when it cannot.
  static std::unique_ptr<MixerBackend> open(std::string& why);
  ~MixerBackend() override;

  bool start(uint64_t voice, const Recording& recording, double startMs, int plays,
             const SoundTransform& transform) override;
  void stop(uint64_t voice) override;
  void setTransform(uint64_t voice, const SoundTransform& transform) override;

  // The bytes of decoded sound the open mixer keeps; 0 when none is open.
  static size_t decodedBytes();

 private:
  struct Playing {
    int channel;
    Mix_Chunk* whole;
    Mix_Chunk* tail;  // the part of `whole` after a start time, owned; null from the start
  };
  struct Decoded {
    Mix_Chunk* chunk;  // null for a file that did not load, or is still being decoded
    uint64_t lastUse;
    bool ready = true;  // false while the worker decodes it
  };
  // A voice started before its recording was decoded, started when it is.
  struct Waiting {
    uint64_t voice;
    double startMs;
    int plays;
    SoundTransform transform;
  };

  MixerBackend() = default;
  // The decoded recording; null for one that did not load (traced).
  static Mix_Chunk* decode(const std::string& path, std::string& why);
  Mix_Chunk* chunk(const std::string& path);
  bool play(uint64_t voice, Mix_Chunk* whole, double startMs, int plays,
            const SoundTransform& transform);
  static void decoded(const std::string& path, Mix_Chunk* chunk, const std::string& why);
  // Frees the chunks no voice plays beyond the budget, least recently used first.
  void trimChunks();
  int freeChannel();
  void release(std::map<uint64_t, Playing>::iterator it);
  static void onChannelFinished(int channel);  // the mixer's thread
  static void ended(uint64_t voice);           // the main thread

  std::map<std::string, Decoded> chunks_;
  uint64_t uses_ = 0;
  std::map<uint64_t, Playing> playing_;
  std::map<std::string, std::vector<Waiting>> waiting_;  // by the file being decoded
  std::vector<bool> busy_;  // a channel is busy until its end has been delivered
};

}  // namespace platform
