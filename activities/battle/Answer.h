#pragma once

#include <memory>
#include <string>

#include "platform/display/MovieClip.h"
#include "platform/display/Sprite.h"

namespace cls::interfaces::battlenumber {

// The answer button of the battle and of the counting game: a face with three highlights,
// showing one digit row. The screens choose which highlights show; the button never does.
class Answer : public platform::MovieClip {
 public:
  static constexpr const char* SYMBOL = "Answer";
  // `type` is the device type, "Ipad" or "Iphone", and the frame label of its layout.
  Answer(const std::string& type, double value);

  double value() const { return _value; }
  // Puts the digit row on the band, centred across the button, above any other child.
  void SetSprite(const std::shared_ptr<platform::Sprite>& row);

  platform::Named<platform::MovieClip> selector_mc{this, "selector_mc"};
  platform::Named<platform::MovieClip> selector_count2_mc{this, "selector_count2_mc"};
  platform::Named<platform::MovieClip> selector_count_mc{this, "selector_count_mc"};

 private:
  double _value = 0;
};

}  // namespace cls::interfaces::battlenumber
