#pragma once

#include <optional>

#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/Graphics.h"

namespace platform {

class Sprite : public DisplayObjectContainer {
 public:
  // Shows the hand cursor over the sprite.
  bool buttonMode = false;

  Graphics& graphics() { return graphics_; }
  const Graphics& graphics() const { return graphics_; }

  // Drags the sprite with the primary touch until stopDrag, keeping its position (in the
  // parent's space) inside bounds when they are given.
  void startDrag(bool lockCenter = false, std::optional<Rectangle> bounds = std::nullopt);
  void stopDrag();
  // The same with one touch point.
  void startTouchDrag(int touchPointID, bool lockCenter = false,
                      std::optional<Rectangle> bounds = std::nullopt);
  void stopTouchDrag(int touchPointID);

  Rectangle contentBounds(bool withStrokes) const override { return graphics_.bounds(withStrokes); }
  bool hitTestLocal(Point p) const override;

 private:
  Graphics graphics_;
};

}  // namespace platform
