/*
 * Each animal clip stops itself on frame 1.
 */
#include "assets/classes/CountTimelines.h"

namespace Pipkin_fla {

animal_mc_86::animal_mc_86() : MovieClip(SYMBOL) {
  // Index 0 is frame 1 of the timeline.
  addFrameScript(0, [this] { frame1(); });
}
void animal_mc_86::frame1() {
  stop();
}

animal_3gs_87::animal_3gs_87() : MovieClip(SYMBOL) {
  addFrameScript(0, [this] { frame1(); });
}
void animal_3gs_87::frame1() {
  stop();
}

}  // namespace Pipkin_fla
