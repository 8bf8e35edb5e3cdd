#pragma once

#include "platform/display/MovieClip.h"

namespace cls::interfaces::drawnumbers {

// The probe that follows the finger over a tracing page: a 30 by 30 box around its origin.
class Finger : public platform::MovieClip {
 public:
  static constexpr const char* SYMBOL = "cls.interfaces.drawnumbers.Finger";
  Finger() : MovieClip(SYMBOL) {}
};

}  // namespace cls::interfaces::drawnumbers
