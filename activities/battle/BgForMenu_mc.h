#pragma once

#include <string>

#include "platform/display/MovieClip.h"

namespace cls::interfaces::battlenumber {

// The full-screen backdrop behind the battle's choice windows, one frame per layout.
class BgForMenu_mc : public platform::MovieClip {
 public:
  static constexpr const char* SYMBOL = "BgForMenu_mc";
  // `type` is the device type, "Ipad" or "Iphone", and the frame label of its layout.
  explicit BgForMenu_mc(const std::string& type);
};

}  // namespace cls::interfaces::battlenumber
