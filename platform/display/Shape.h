#pragma once

#include "platform/display/DisplayObject.h"
#include "platform/display/Graphics.h"

namespace platform {

// Vector drawing that takes no input of its own: taps on it go to its parent.
class Shape : public DisplayObject {
 public:
  Graphics& graphics() { return graphics_; }
  const Graphics& graphics() const { return graphics_; }

  Rectangle contentBounds(bool withStrokes) const override { return graphics_.bounds(withStrokes); }
  bool hitTestLocal(Point p) const override { return graphics_.hitTest(p); }

 private:
  Graphics graphics_;
};

}  // namespace platform
