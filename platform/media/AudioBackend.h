#pragma once

#include <cstdint>

#include "platform/media/SoundLibrary.h"
#include "platform/media/SoundTransform.h"

namespace platform {

// What plays the voices of AudioOutput. A voice is named by a serial that is never reused
// in a process, so a late report about an old voice cannot touch a new one. A backend
// that sounds a voice reports its natural end on the main thread through
// AudioOutput::finished; a voice it cannot sound is timed on the run clock instead.
class AudioBackend {
 public:
  virtual ~AudioBackend() = default;

  // Starts playing from startMs, `plays` times over; false when it cannot be heard.
  virtual bool start(uint64_t voice, const Recording& recording, double startMs, int plays,
                     const SoundTransform& transform) = 0;
  // Silences a voice; it reports no end.
  virtual void stop(uint64_t voice) = 0;
  virtual void setTransform(uint64_t voice, const SoundTransform& transform) = 0;
};

// The backend of a run without a sound device: nothing is heard, and every voice ends when
// the run clock reaches its length.
class VirtualAudioBackend : public AudioBackend {
 public:
  bool start(uint64_t, const Recording&, double, int, const SoundTransform&) override {
    return false;
  }
  void stop(uint64_t) override {}
  void setTransform(uint64_t, const SoundTransform&) override {}
};

}  // namespace platform
