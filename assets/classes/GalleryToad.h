#pragma once

#include "platform/display/MovieClip.h"

namespace Pipkin_fla {

// The toad on the gallery's branch: one jump and croak per play from frame 1.
class toad_drawing_mc_187 : public platform::MovieClip {
 public:
  static constexpr const char* SYMBOL = "_Pipkin_fla.toad_drawing_mc_187";
  toad_drawing_mc_187();
  void frame1();
  void frame134();
};

}  // namespace Pipkin_fla
