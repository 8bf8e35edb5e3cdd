/*
 * Shows one frame of the iPhone digit symbol, with a stop script on its first frame registered
 * before the jump.
 */
#include "activities/battle/BattleDigitIphone_mc.h"

namespace cls::interfaces::battlenumber {

BattleDigitIphone_mc::BattleDigitIphone_mc(int frame) : MovieClip(SYMBOL) {
  addFrameScript(0, [this] { frame1(); });
  gotoAndStop(frame);
}

void BattleDigitIphone_mc::frame1() {
  stop();
}

}  // namespace cls::interfaces::battlenumber
