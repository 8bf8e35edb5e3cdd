#pragma once

#include "platform/display/MovieClip.h"

namespace cls::interfaces::battlenumber {

// A large digit picture (every layout but the iPhone's): frames 1 to 9 the digits 1 to 9,
// 10 the digit 0, 11 to 14 the signs plus, minus, times and colon. 54 by 56 pixels from
// the top-left origin; the 1 is narrower and starts 5 pixels left of the origin.
class BattleDigit_mc : public platform::MovieClip {
 public:
  static constexpr const char* SYMBOL = "BattleDigit_mc";
  explicit BattleDigit_mc(int frame = 1);
  void frame1();
};

}  // namespace cls::interfaces::battlenumber
