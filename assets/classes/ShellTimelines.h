#pragma once

#include "platform/display/MovieClip.h"

// The timeline symbols of the menu and of the sound switches. Each is built from the
// library timeline of its exact class name; its only code is its frame scripts, one
// method per scripted frame.
namespace Pipkin_fla {

// The iPad sound switch: rests on "On" until a screen moves it.
class btn_sound_42 : public platform::MovieClip {
 public:
  static constexpr const char* SYMBOL = "_Pipkin_fla.btn_sound_42";
  btn_sound_42();
  void frame1();
};

// The iPhone sound switch.
class sound_3gs_53 : public platform::MovieClip {
 public:
  static constexpr const char* SYMBOL = "_Pipkin_fla.sound_3gs_53";
  sound_3gs_53();
  void frame1();
};

// The toad: one jump and croak per play from frame 1.
class toad_mc_199 : public platform::MovieClip {
 public:
  static constexpr const char* SYMBOL = "_Pipkin_fla.toad_mc_199";
  toad_mc_199();
  void frame1();
  void frame145();
};

// A sheep: one hop per play from frame 2.
class ship_mc_186 : public platform::MovieClip {
 public:
  static constexpr const char* SYMBOL = "_Pipkin_fla.ship_mc_186";
  ship_mc_186();
  void frame1();
};

// The blue bird: four stages of its route, each ending on a stop.
class bird_small_1_mc_200 : public platform::MovieClip {
 public:
  static constexpr const char* SYMBOL = "_Pipkin_fla.bird_small_1_mc_200";
  bird_small_1_mc_200();
  void frame1();
  void frame17();
  void frame33();
  void frame52();
};

// The red bird: three stages.
class bird_small_2_mc_201 : public platform::MovieClip {
 public:
  static constexpr const char* SYMBOL = "_Pipkin_fla.bird_small_2_mc_201";
  bird_small_2_mc_201();
  void frame1();
  void frame9();
  void frame24();
};

// The butterfly: two flights (from frames 2 and 198); its wings flap only in flight.
class butterFly_mc_202 : public platform::MovieClip {
 public:
  static constexpr const char* SYMBOL = "_Pipkin_fla.butterFly_mc_202";
  butterFly_mc_202();
  void frame1();
  void frame2();
  void frame196();
  void frame197();
  void frame198();
  void frame386();

  platform::Named<platform::MovieClip> butter_mc{this, "butter_mc"};

 private:
  void land();
};

// The butterfly's wings: frame 1 at rest, frames 2 to 11 flapping in a loop.
class butterFly_action_mc_203 : public platform::MovieClip {
 public:
  static constexpr const char* SYMBOL = "_Pipkin_fla.butterFly_action_mc_203";
  butterFly_action_mc_203();
  void frame11();
};

// The fountain: sprays once per play from frame 2.
class fountain_mc_204 : public platform::MovieClip {
 public:
  static constexpr const char* SYMBOL = "_Pipkin_fla.fountain_mc_204";
  fountain_mc_204();
  void frame1();
};

// The sun of the menu.
class sun_mc_195 : public platform::MovieClip {
 public:
  static constexpr const char* SYMBOL = "_Pipkin_fla.sun_mc_195";
  sun_mc_195();
  void frame1();

  platform::Named<platform::MovieClip> sun_light{this, "sun_light"};
};

// The sun's rays: one pulse per play from frame 1.
class sun_light_vector_196 : public platform::MovieClip {
 public:
  static constexpr const char* SYMBOL = "_Pipkin_fla.sun_light_vector_196";
  sun_light_vector_196();
  void frame1();
  void frame181();
};

}  // namespace Pipkin_fla
