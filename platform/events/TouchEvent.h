/*
 * A touch event carries its touch point's id, whether it is the primary touch, and its position on
 * the stage and in the target.
 */
#pragma once

#include "platform/events/Event.h"

namespace platform {

// A touch point, sent in the touch-point input mode. Every touch event bubbles.
class TouchEvent : public Event {
 public:
  inline static const std::string TOUCH_BEGIN = "touchBegin";
  inline static const std::string TOUCH_MOVE = "touchMove";
  inline static const std::string TOUCH_END = "touchEnd";

  // Never cancelable; by default touch point 0, not primary, at the origin.
  TouchEvent(std::string type, int touchPointID = 0, bool isPrimaryTouchPoint = false,
             double stageX = 0, double stageY = 0, double localX = 0, double localY = 0)
      : Event(std::move(type), true, false),
        touchPointID(touchPointID),
        isPrimaryTouchPoint(isPrimaryTouchPoint),
        stageX(stageX),
        stageY(stageY),
        localX(localX),
        localY(localY) {}

  int touchPointID;
  bool isPrimaryTouchPoint;
  double stageX;
  double stageY;
  // Input fills this from globalToLocal of the stage point.
  double localX;
  double localY;
};

}  // namespace platform
