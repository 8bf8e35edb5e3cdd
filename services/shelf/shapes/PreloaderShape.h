#pragma once

#include <string>

#include "platform/display/MovieClip.h"

namespace org::tuv::shapes {

// The waiting spinner: the library symbol of the same name, looping from the moment it
// is made (one turn every 0.4 s).
class PreloaderShape : public platform::MovieClip {
 public:
  static const std::string SYMBOL;

  PreloaderShape() : platform::MovieClip(SYMBOL) {}
};

}  // namespace org::tuv::shapes
