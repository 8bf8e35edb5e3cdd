/*
 * Both gallery birds stop perched on frame 1 and stop again on their empty end frame.
 */
#include "assets/classes/GalleryTimelines.h"

namespace Pipkin_fla {

bird_number_mc_219::bird_number_mc_219() : MovieClip(SYMBOL) {
  addFrameScript(0, [this] { frame1(); });
  // Index 128 is frame 129, where a flight ends.
  addFrameScript(128, [this] { frame129(); });
}
void bird_number_mc_219::frame1() {
  stop();
}
void bird_number_mc_219::frame129() {
  stop();
}

bird_smal_numberl_1_mc_231::bird_smal_numberl_1_mc_231() : MovieClip(SYMBOL) {
  addFrameScript(0, [this] { frame1(); });
  // Index 29 is frame 30.
  addFrameScript(29, [this] { frame30(); });
}
void bird_smal_numberl_1_mc_231::frame1() {
  stop();
}
void bird_smal_numberl_1_mc_231::frame30() {
  stop();
}

}  // namespace Pipkin_fla
