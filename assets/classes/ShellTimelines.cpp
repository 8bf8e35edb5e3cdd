#include "assets/classes/ShellTimelines.h"

namespace Pipkin_fla {

btn_sound_42::btn_sound_42() : MovieClip(SYMBOL) {
  addFrameScript(0, [this] { frame1(); });
}
void btn_sound_42::frame1() {
  stop();
}

sound_3gs_53::sound_3gs_53() : MovieClip(SYMBOL) {
  addFrameScript(0, [this] { frame1(); });
}
void sound_3gs_53::frame1() {
  stop();
}

toad_mc_199::toad_mc_199() : MovieClip(SYMBOL) {
  addFrameScript(0, [this] { frame1(); });
  addFrameScript(144, [this] { frame145(); });
}
void toad_mc_199::frame1() {
  stop();
}
void toad_mc_199::frame145() {
  stop();
}

ship_mc_186::ship_mc_186() : MovieClip(SYMBOL) {
  addFrameScript(0, [this] { frame1(); });
}
void ship_mc_186::frame1() {
  stop();
}

bird_small_1_mc_200::bird_small_1_mc_200() : MovieClip(SYMBOL) {
  addFrameScript(0, [this] { frame1(); });
  addFrameScript(16, [this] { frame17(); });
  addFrameScript(32, [this] { frame33(); });
  addFrameScript(51, [this] { frame52(); });
}
void bird_small_1_mc_200::frame1() {
  stop();
}
void bird_small_1_mc_200::frame17() {
  stop();
}
void bird_small_1_mc_200::frame33() {
  stop();
}
void bird_small_1_mc_200::frame52() {
  stop();
}

bird_small_2_mc_201::bird_small_2_mc_201() : MovieClip(SYMBOL) {
  addFrameScript(0, [this] { frame1(); });
  addFrameScript(8, [this] { frame9(); });
  addFrameScript(23, [this] { frame24(); });
}
void bird_small_2_mc_201::frame1() {
  stop();
}
void bird_small_2_mc_201::frame9() {
  stop();
}
void bird_small_2_mc_201::frame24() {
  stop();
}

butterFly_mc_202::butterFly_mc_202() : MovieClip(SYMBOL) {
  addFrameScript(0, [this] { frame1(); });
  addFrameScript(1, [this] { frame2(); });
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
  addFrameScript(10, [this] { frame11(); });
}
void butterFly_action_mc_203::frame11() {
  gotoAndPlay(2);
}

fountain_mc_204::fountain_mc_204() : MovieClip(SYMBOL) {
  addFrameScript(0, [this] { frame1(); });
}
void fountain_mc_204::frame1() {
  stop();
}

sun_mc_195::sun_mc_195() : MovieClip(SYMBOL) {
  addFrameScript(0, [this] { frame1(); });
}
void sun_mc_195::frame1() {}

sun_light_vector_196::sun_light_vector_196() : MovieClip(SYMBOL) {
  addFrameScript(0, [this] { frame1(); });
  addFrameScript(180, [this] { frame181(); });
}
void sun_light_vector_196::frame1() {
  stop();
}
void sun_light_vector_196::frame181() {
  stop();
}

}  // namespace Pipkin_fla
