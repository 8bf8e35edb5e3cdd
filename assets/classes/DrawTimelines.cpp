/*
 * Gives each tracing clip stop scripts, so it rests between plays instead of looping.
 */
#include "assets/classes/DrawTimelines.h"

namespace Pipkin_fla {

rays_mc_90::rays_mc_90() : MovieClip(SYMBOL) {
  addFrameScript(0, [this] { frame1(); });
}
void rays_mc_90::frame1() {
  stop();
}

toad_drawing_mc_187::toad_drawing_mc_187() : MovieClip(SYMBOL) {
  addFrameScript(0, [this] { frame1(); });
  // Index 133 is frame 134; stopping there ends a play on its last frame.
  addFrameScript(133, [this] { frame134(); });
}
void toad_drawing_mc_187::frame1() {
  stop();
}
void toad_drawing_mc_187::frame134() {
  stop();
}

bird_drawing_mc_184::bird_drawing_mc_184() : MovieClip(SYMBOL) {
  addFrameScript(0, [this] { frame1(); });
  // Frame 72 likewise ends one flight.
  addFrameScript(71, [this] { frame72(); });
}
void bird_drawing_mc_184::frame1() {
  stop();
}
void bird_drawing_mc_184::frame72() {
  stop();
}

}  // namespace Pipkin_fla
