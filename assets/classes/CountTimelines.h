#pragma once

#include "platform/display/MovieClip.h"

// The animal pictures of the counting game: frame n shows animal kind n (1 kitten,
// 2 puppy, 3 bunny, 4 hedgehog, 5 duckling, 6 frog, 7 sheep, 8 penguin, 9 butterfly),
// centred on the origin. They rest on frame 1 until the screen moves them.
namespace Pipkin_fla {

// 166 by 166, for the iPad.
class animal_mc_86 : public platform::MovieClip {
 public:
  static constexpr const char* SYMBOL = "_Pipkin_fla.animal_mc_86";
  animal_mc_86();
  void frame1();
};

// 78 by 78, for the iPhone.
class animal_3gs_87 : public platform::MovieClip {
 public:
  static constexpr const char* SYMBOL = "_Pipkin_fla.animal_3gs_87";
  animal_3gs_87();
  void frame1();
};

}  // namespace Pipkin_fla
