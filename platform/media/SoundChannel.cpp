/*
 * Forwards stop and transform changes to the audio output, and works out the play position from
 * the run clock while a voice plays.
 */
#include "platform/media/SoundChannel.h"

#include <algorithm>
#include <cmath>

#include "platform/media/AudioOutput.h"
#include "platform/time/RunLoop.h"

namespace platform {

void SoundChannel::stop() {
  AudioOutput::stop(*this);
}

void SoundChannel::setSoundTransform(const SoundTransform& transform) {
  AudioOutput::setTransform(*this, transform);
}

double SoundChannel::position() const {
  if (!voice_) return endPosition_;
  const double span = lengthMs_ - startTime_;
  if (span <= 0) return lengthMs_;
  const double elapsed = std::max(0.0, RunLoop::instance().now() - startedAt_);
  // With startTime_ 500, lengthMs_ 1500 and elapsed 1300 this gives 800; once every play is over
  // it stays at lengthMs_.
  if (elapsed >= span * plays_) return lengthMs_;
  return startTime_ + std::fmod(elapsed, span);
}

}  // namespace platform
