#pragma once

#include "platform/display/MovieClip.h"

namespace cls::interfaces::battlenumber {

// The iPhone's digit picture: the same fourteen frames as BattleDigit_mc, every one in a
// box of 27 by 28 pixels from the top-left origin.
class BattleDigitIphone_mc : public platform::MovieClip {
 public:
  static constexpr const char* SYMBOL = "BattleDigitIphone_mc";
  explicit BattleDigitIphone_mc(int frame = 1);
  void frame1();
};

}  // namespace cls::interfaces::battlenumber
