#pragma once

namespace platform {

// How loud a channel plays (0 silent to 1 full) and where it sits between the speakers
// (-1 left, 0 centre, 1 right).
class SoundTransform {
 public:
  explicit SoundTransform(double vol = 1, double panning = 0) : volume(vol), pan(panning) {}

  double volume;
  double pan;
};

}  // namespace platform
