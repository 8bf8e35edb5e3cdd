#pragma once

#include "platform/display/MovieClip.h"

// The gallery's timeline symbols: each is built from the library timeline of its exact
// class name; its only code is its frame scripts.
namespace Pipkin_fla {

// The bird on the iPad background's branch: frame 1 perched, then it flies away and the
// clip stops empty on its last frame.
class bird_number_mc_219 : public platform::MovieClip {
 public:
  static constexpr const char* SYMBOL = "_Pipkin_fla.bird_number_mc_219";
  bird_number_mc_219();
  void frame1();
  void frame129();
};

// The bird on the iPad zero page: frame 1 perched, then off it goes, ending empty.
class bird_smal_numberl_1_mc_231 : public platform::MovieClip {
 public:
  static constexpr const char* SYMBOL = "_Pipkin_fla.bird_smal_numberl_1_mc_231";
  bird_smal_numberl_1_mc_231();
  void frame1();
  void frame30();
};

}  // namespace Pipkin_fla
