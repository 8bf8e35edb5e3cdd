#pragma once

#include "platform/events/Event.h"

namespace platform {

struct StageOrientation {
  inline static const std::string DEFAULT = "default";
  inline static const std::string UPSIDE_DOWN = "upsideDown";
  inline static const std::string ROTATED_LEFT = "rotatedLeft";
  inline static const std::string ROTATED_RIGHT = "rotatedRight";
  inline static const std::string UNKNOWN = "unknown";
};

// Sent on the stage when the device turns: ORIENTATION_CHANGING before (cancelable, so a
// listener may refuse the turn), ORIENTATION_CHANGE after a turn that was allowed.
class StageOrientationEvent : public Event {
 public:
  inline static const std::string ORIENTATION_CHANGING = "orientationChanging";
  inline static const std::string ORIENTATION_CHANGE = "orientationChange";

  StageOrientationEvent(std::string type, std::string beforeOrientation,
                        std::string afterOrientation)
      : Event(type, false, type == ORIENTATION_CHANGING),
        beforeOrientation(std::move(beforeOrientation)),
        afterOrientation(std::move(afterOrientation)) {}

  std::string beforeOrientation;
  std::string afterOrientation;
};

}  // namespace platform
