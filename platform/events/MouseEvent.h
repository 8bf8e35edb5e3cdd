#pragma once

#include "platform/events/Event.h"

namespace platform {

// The primary touch as the mouse: every mouse event bubbles.
class MouseEvent : public Event {
 public:
  inline static const std::string CLICK = "click";
  inline static const std::string MOUSE_DOWN = "mouseDown";
  inline static const std::string MOUSE_MOVE = "mouseMove";
  inline static const std::string MOUSE_UP = "mouseUp";
  inline static const std::string MOUSE_OUT = "mouseOut";
  inline static const std::string MOUSE_OVER = "mouseOver";
  // On what a press pressed, after the release, when the press ends without clicking it:
  // released off it, or its lift lost (the touch cancelled where it last was).
  inline static const std::string RELEASE_OUTSIDE = "releaseOutside";

  MouseEvent(std::string type, double stageX = 0, double stageY = 0, double localX = 0,
             double localY = 0, bool buttonDown = false)
      : Event(std::move(type), true, false),
        stageX(stageX),
        stageY(stageY),
        localX(localX),
        localY(localY),
        buttonDown(buttonDown) {}

  double stageX;
  double stageY;
  double localX;  // in the target's coordinates
  double localY;
  bool buttonDown;
};

}  // namespace platform
