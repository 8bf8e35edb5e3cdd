#pragma once

#include "platform/display/DisplayObject.h"

namespace platform {

// A display object that can be the target of mouse and touch events.
class InteractiveObject : public DisplayObject {
 public:
  // False lets taps through this object to whatever lies beneath it.
  bool mouseEnabled = true;
};

}  // namespace platform
