/*
 * Shows one frame of the large digit symbol, with a stop script on its first frame registered
 * first.
 */
#include "activities/battle/BattleDigit_mc.h"

namespace cls::interfaces::battlenumber {

BattleDigit_mc::BattleDigit_mc(int frame) : MovieClip(SYMBOL) {
  addFrameScript(0, [this] { frame1(); });
  gotoAndStop(frame);
}

void BattleDigit_mc::frame1() {
  stop();
}

}  // namespace cls::interfaces::battlenumber
