#pragma once

#include <string>

namespace platform {

struct MultitouchInputMode {
  inline static const std::string NONE = "none";
  inline static const std::string GESTURE = "gesture";
  inline static const std::string TOUCH_POINT = "touchPoint";
};

// In the touch-point mode every finger sends touch events and the primary one the mouse
// events too; in the other modes only the mouse events are sent.
struct Multitouch {
  inline static std::string inputMode = MultitouchInputMode::GESTURE;
};

}  // namespace platform
