#pragma once

#include "platform/display/MovieClip.h"

// The iPad digit strip shared by the gallery and the tracing screen: a plate with the
// digits 1 to 9 and 0, drawn where the screens put their chips `ch1` ... `ch9`, `ch0`
// (library symbol "digitStrip.chip", each placed at y 693.05 with scale 0.323 x 0.159).
// Frame k marks the digit of page k, frame 10 the zero. The strip is placed at (0, 0).
namespace Pipkin_fla {

class btn_Galery_Changer_180 : public platform::MovieClip {
 public:
  static constexpr const char* SYMBOL = "_Pipkin_fla.btn_Galery_Changer_180";
  btn_Galery_Changer_180();
  void frame1();
};

}  // namespace Pipkin_fla

// Registers the strip's class under its library name; either screen may call it, and
// calling it again changes nothing.
void registerDigitStrip();
