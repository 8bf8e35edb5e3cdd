#pragma once

#include "platform/display/MovieClip.h"

// The timeline symbols of the tracing game; their only code is their frame scripts.
namespace Pipkin_fla {

// The rays behind a completed digit: nothing plays them, so they stand still.
class rays_mc_90 : public platform::MovieClip {
 public:
  static constexpr const char* SYMBOL = "_Pipkin_fla.rays_mc_90";
  rays_mc_90();
  void frame1();
};

// The toad: one jump and croak per play from frame 1; a tap while it rests on its last
// frame only brings it back to frame 1.
class toad_drawing_mc_187 : public platform::MovieClip {
 public:
  static constexpr const char* SYMBOL = "_Pipkin_fla.toad_drawing_mc_187";
  toad_drawing_mc_187();
  void frame1();
  void frame134();
};

// The bird: one flight round the board per play from frame 2.
class bird_drawing_mc_184 : public platform::MovieClip {
 public:
  static constexpr const char* SYMBOL = "_Pipkin_fla.bird_drawing_mc_184";
  bird_drawing_mc_184();
  void frame1();
  void frame72();
};

}  // namespace Pipkin_fla
