#include "assets/classes/DigitStrip.h"

#include "platform/display/Symbols.h"

namespace Pipkin_fla {

btn_Galery_Changer_180::btn_Galery_Changer_180() : MovieClip(SYMBOL) {
  addFrameScript(0, [this] { frame1(); });
}

// The strip rests on the digit a screen shows until the screen moves it.
void btn_Galery_Changer_180::frame1() {
  stop();
}

}  // namespace Pipkin_fla

void registerDigitStrip() {
  platform::Symbols::registerClass<Pipkin_fla::btn_Galery_Changer_180>(
      Pipkin_fla::btn_Galery_Changer_180::SYMBOL);
}
