#pragma once

#include <cstdint>
#include <string>

#include "platform/events/EventDispatcher.h"
#include "platform/media/SoundTransform.h"

namespace platform {

// One playing of a sound, as returned by Sound::play. SOUND_COMPLETE is dispatched when the
// sound ends by itself, never after stop. A channel made with make_shared<SoundChannel>() is
// unattached: it plays nothing, and stop and setSoundTransform on it are harmless. The
// output keeps a playing channel alive, so dropping every reference does not silence it.
class SoundChannel : public EventDispatcher {
 public:
  SoundChannel() = default;

  void stop();

  SoundTransform soundTransform() const { return transform_; }
  void setSoundTransform(const SoundTransform& transform);

  // Milliseconds into the recording; it stays where the sound stopped or ended.
  double position() const;

 private:
  friend class AudioOutput;

  int id_ = 0;          // the id of the event log; 0 while unattached
  uint64_t voice_ = 0;  // the output's voice while it plays, else 0
  std::string name_;
  SoundTransform transform_;
  double startedAt_ = 0;  // run clock
  double startTime_ = 0;
  double lengthMs_ = 0;
  int plays_ = 1;
  double endPosition_ = 0;
};

}  // namespace platform
