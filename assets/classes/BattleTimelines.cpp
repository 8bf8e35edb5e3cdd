/*
 * Each battle clip class stops on frame 1 through this script.
 */
#include "assets/classes/BattleTimelines.h"

namespace Pipkin_fla {

BattleStoppedClip::BattleStoppedClip(const char* symbol) : MovieClip(symbol) {
  addFrameScript(0, [this] { frame1(); });
}

}  // namespace Pipkin_fla
