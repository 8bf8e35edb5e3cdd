/*
 * The gallery toad stops on frame 1 and again after each play.
 */
#include "assets/classes/GalleryToad.h"

namespace Pipkin_fla {

toad_drawing_mc_187::toad_drawing_mc_187() : MovieClip(SYMBOL) {
  addFrameScript(0, [this] { frame1(); });
  // Index 133 is frame 134.
  addFrameScript(133, [this] { frame134(); });
}
void toad_drawing_mc_187::frame1() {
  stop();
}
void toad_drawing_mc_187::frame134() {
  stop();
}

}  // namespace Pipkin_fla
