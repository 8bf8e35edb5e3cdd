#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/media/SoundLibrary.h"
#include "platform/media/SoundTransform.h"

namespace platform {

class AudioBackend;
class SoundChannel;

// The device's sound output: the voices now playing and the backend that plays them. A run
// starts on the virtual backend (silent, timed on the run clock); the windowed executable
// opens the real device. Every request is written to the event log:
//   sound start NAME channel=ID volume=V     sound stop NAME channel=ID
//   sound complete NAME channel=ID           sound volume channel=ID volume=V
// A stop is written only when it silences a sound; a volume change is written for every
// channel that came from play, ended or not, since the game's request is what the log shows.
// Channel ids count from 1 in each run (RunLoop::reset starts a new one and silences all).
// Completions are delivered in the run loop's delivery phase, before the SOUND_COMPLETE
// event goes to the channel's listeners.
class AudioOutput {
 public:
  // Plays through the sound device from now on. When none opens, the run goes on silently
  // with the virtual backend's timing and one trace line says why. Returns whether it opened.
  static bool openDevice();
  // Silences everything and goes back to the virtual backend.
  static void closeDevice();
  // Replaces the backend (tests); voices playing now are silenced without a report.
  static void useBackend(std::unique_ptr<AudioBackend> backend);

  // A backend's report, on the main thread: the voice has ended by itself.
  static void finished(uint64_t voice);
  // A backend's report, on the main thread: a voice it took cannot be heard after all (its
  // recording turned out unreadable); it ends on the run clock.
  static void unheard(uint64_t voice);

  // Formats a volume as the event log writes it: 1, 0.5, 0.3, 0.
  static std::string formatVolume(double volume);

 private:
  friend class Sound;
  friend class SoundChannel;

  static std::shared_ptr<SoundChannel> start(const std::string& name, const Recording& recording,
                                             double startTime, int loops,
                                             const SoundTransform& transform);
  static void stop(SoundChannel& channel);
  static void setTransform(SoundChannel& channel, const SoundTransform& transform);

  struct State;
  static State& state();
  static void deliverClockEnds();
  static void forgetRun();
};

}  // namespace platform
