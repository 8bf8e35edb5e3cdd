/*
 * Frame scripts for the butterfly, its wings and the sun, each attached in its constructor to a
 * frame index counted from 0. The butterfly lands (stopped, wings on frame 1) at frames 1, 196,
 * 197 and 386, and sets its wings flapping at frames 2 and 198.
 */
#include "assets/classes/ShellTimelines.h"

namespace Pipkin_fla {

butterFly_mc_202::butterFly_mc_202() : MovieClip(SYMBOL) {
  addFrameScript(0, [this] { frame1(); });
  addFrameScript(1, [this] { frame2(); });
  // Index 195 is frame 196, so index and method number always differ by one.
  addFrameScript(195, [this] { frame196(); });
  addFrameScript(196, [this] { frame197(); });
  addFrameScript(197, [this] { frame198(); });
  addFrameScript(385, [this] { frame386(); });
}
// At rest the wings show their resting pose.
void butterFly_mc_202::land() {
  stop();
  butter_mc->gotoAndStop(1);
  butter_mc->stop();
}
void butterFly_mc_202::frame1() {
  land();
}
void butterFly_mc_202::frame2() {
  butter_mc->gotoAndPlay(2);
}
void butterFly_mc_202::frame196() {
  land();
}
void butterFly_mc_202::frame197() {
  land();
}
void butterFly_mc_202::frame198() {
  butter_mc->gotoAndPlay(2);
}
void butterFly_mc_202::frame386() {
  land();
}

butterFly_action_mc_203::butterFly_action_mc_203() : MovieClip(SYMBOL) {
  // At frame 11 the wings jump back to frame 2, so frames 2 to 11 loop.
  addFrameScript(10, [this] { frame11(); });
}
void butterFly_action_mc_203::frame11() {
  gotoAndPlay(2);
}

sun_mc_195::sun_mc_195() : MovieClip(SYMBOL) {
  addFrameScript(0, [this] { frame1(); });
}
void sun_mc_195::frame1() {}

}  // namespace Pipkin_fla
