#pragma once

#include "platform/display/MovieClip.h"

namespace cls::interfaces::drawnumbers {

// An invisible point on a tracing digit: a 25 by 25 box from its origin.
class HitPoint : public platform::MovieClip {
 public:
  static constexpr const char* SYMBOL = "cls.interfaces.drawnumbers.HitPoint";
  HitPoint() : MovieClip(SYMBOL) {}

  bool Connecting = false;  // passed over by the finger since the last refresh
};

}  // namespace cls::interfaces::drawnumbers
