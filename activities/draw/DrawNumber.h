#pragma once

#include "activities/draw/TracingPage.h"

namespace cls::interfaces::drawnumbers {

// The iPad tracing page: eight colours, lines 30 thick, a dot where a finger presses.
class DrawNumber : public TracingPage {
 public:
  static constexpr const char* SYMBOL = "cls.interfaces.drawnumbers.DrawNumber";

  // A palette flag of 1 means eight indicator dots, any other value six.
  explicit DrawNumber(int pageNumber = 1, int paletteFlag = 0)
      : TracingPage(SYMBOL, pageNumber, paletteFlag == 1 ? 8 : 6,
                    {.thickness = 30,
                     .colours = 8,
                     .dotOnPress = true,
                     .testOnMove = false,
                     .probeSize = 0}) {}

  void ChangeColor(uint32_t color, int paletteFlag = 0) {
    changeColorWith(color, paletteFlag == 1 ? 8 : 6);
  }
};

}  // namespace cls::interfaces::drawnumbers
