#pragma once

#include "activities/draw/TracingPage.h"

namespace cls::interfaces::drawnumbers {

// The iPhone tracing page: six colours, lines 25 thick, a 15 by 15 probe, and a digit that
// completes as soon as enough points are marked, finger still down.
class DrawNumberIphone : public TracingPage {
 public:
  static constexpr const char* SYMBOL = "cls.interfaces.drawnumbers.DrawNumberIphone";

  explicit DrawNumberIphone(int pageNumber = 1)
      : TracingPage(SYMBOL, pageNumber, 6,
                    {.thickness = 25,
                     .colours = 6,
                     .dotOnPress = false,
                     .testOnMove = true,
                     .probeSize = 15}) {}

  void ChangeColor(uint32_t color) { changeColorWith(color, 6); }
};

}  // namespace cls::interfaces::drawnumbers
