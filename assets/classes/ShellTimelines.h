#pragma once

#include "platform/display/MovieClip.h"

// The timeline symbols of the menu whose frame scripts do more than stop the clip (those
// that only stop are rows of StopOnlyClips). Each is built from the library timeline of
// its exact class name; its only code is its frame scripts, one method per scripted frame.
namespace Pipkin_fla {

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

// The sun of the menu.
class sun_mc_195 : public platform::MovieClip {
 public:
  static constexpr const char* SYMBOL = "_Pipkin_fla.sun_mc_195";
  sun_mc_195();
  void frame1();

  platform::Named<platform::MovieClip> sun_light{this, "sun_light"};
};

}  // namespace Pipkin_fla
