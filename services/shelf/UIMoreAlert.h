#pragma once

#include <string>

#include "platform/display/Sprite.h"

namespace org::tuv::utils::morebtn {

// The connection alert: a box with its message 100 pixels below the middle of the stage,
// over an invisible cover of the whole stage that takes every press.
class UIMoreAlert : public platform::Sprite {
 public:
  UIMoreAlert(double width, double height, const std::string& text);

  // The message shown (tests).
  const std::string& text() const { return _text; }

 private:
  void createBack(double width, double height);

  std::string _text;
};

}  // namespace org::tuv::utils::morebtn
