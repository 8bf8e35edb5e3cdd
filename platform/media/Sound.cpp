#include "platform/media/Sound.h"

#include "platform/media/AudioOutput.h"
#include "platform/media/SoundLibrary.h"
#include "platform/system/Error.h"
#include "platform/system/Log.h"

namespace platform {

std::shared_ptr<SoundChannel> Sound::play(double startTime, int loops,
                                          const SoundTransform* sndTransform) {
  if (className_.empty()) throw InvalidSoundError();
  const Recording* recording = SoundLibrary::find(className_);
  if (!recording) {
    // A missing recording is an asset fault, not a rule of the game: say so even when the
    // caller swallows the error.
    const std::string message = "Stream error: no recording of the sound " + className_;
    trace(message);
    throw Error(2032, message);
  }
  return AudioOutput::start(className_, *recording, startTime, loops,
                            sndTransform ? *sndTransform : SoundTransform());
}

double Sound::length() const {
  if (className_.empty()) return 0;
  const Recording* recording = SoundLibrary::find(className_);
  return recording ? recording->lengthMs : 0;
}

}  // namespace platform
