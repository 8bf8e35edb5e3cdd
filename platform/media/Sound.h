#pragma once

#include <memory>
#include <string>

#include "platform/media/SoundChannel.h"
#include "platform/media/SoundTransform.h"

namespace platform {

// A sound of the asset library, bound to its class name: the game's sound classes derive
// from it (class Click : public Sound { Click() : Sound("zel.sounds.Click") {} }).
// A Sound made without a name is empty: it holds no recording and refuses to play.
class Sound {
 public:
  Sound() = default;
  explicit Sound(std::string className) : className_(std::move(className)) {}
  Sound(const Sound&) = delete;
  Sound& operator=(const Sound&) = delete;
  virtual ~Sound() = default;

  // Starts the sound at startTime ms into the recording. `loops` is how many times it plays
  // in all (0 and 1 both play it once). Throws InvalidSoundError for an empty sound, and an
  // Error when the library has no recording of the class.
  std::shared_ptr<SoundChannel> play(double startTime = 0, int loops = 0,
                                     const SoundTransform* sndTransform = nullptr);

  // Length of the recording in milliseconds; 0 for an empty or unknown sound.
  double length() const;

  const std::string& className() const { return className_; }

 private:
  std::string className_;
};

}  // namespace platform
