#pragma once

#include <string>

#include "platform/display/MovieClip.h"
#include "platform/display/SimpleButton.h"

namespace cls::interfaces::viewnumbers {

// The gallery's bar: back, sound switch, the two arrows, the number and animal hot spots
// and, on iPad, the digit strip with its chips ch0 ... ch9. The screen wires them up.
class GaleryButtons : public platform::MovieClip {
 public:
  static constexpr const char* SYMBOL = "GaleryButtons";
  explicit GaleryButtons(const std::string& type);
  void frame1();

  platform::Named<platform::SimpleButton> toBackMenu{this, "toBackMenu"};
  platform::Named<platform::MovieClip> toSoundChange{this, "toSoundChange"};
  platform::Named<platform::SimpleButton> toLeftButton{this, "toLeftButton"};
  platform::Named<platform::SimpleButton> toRightButton{this, "toRightButton"};
  platform::Named<platform::SimpleButton> Num_btn{this, "Num_btn"};
  platform::Named<platform::SimpleButton> Anim_btn{this, "Anim_btn"};
  platform::Named<platform::MovieClip> GaleryChanger{this, "GaleryChanger"};
};

}  // namespace cls::interfaces::viewnumbers
