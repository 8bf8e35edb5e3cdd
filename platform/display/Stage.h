#pragma once

#include <map>
#include <optional>
#include <string>

#include "platform/display/DisplayObjectContainer.h"

namespace platform {

class Sprite;

struct StageScaleMode {
  inline static const std::string NO_SCALE = "noScale";
  inline static const std::string SHOW_ALL = "showAll";
};

struct StageAlign {
  inline static const std::string TOP_LEFT = "TL";
  inline static const std::string TOP = "T";
};

// The root of the display list: the screen of the device.
class Stage : public DisplayObjectContainer {
 public:
  static constexpr int PRIMARY_POINTER = -1;

  Stage(int width, int height) : stageWidth_(width), stageHeight_(height) {}

  int stageWidth() const { return stageWidth_; }
  int stageHeight() const { return stageHeight_; }
  void setSize(int width, int height);

  std::string scaleMode = StageScaleMode::SHOW_ALL;
  std::string align;

  const std::string& orientation() const { return orientation_; }
  // The device is about to turn: ORIENTATION_CHANGING goes to the listeners, and unless
  // one of them prevents it the stage takes the new orientation and ORIENTATION_CHANGE
  // follows. Returns whether the turn happened.
  bool changeOrientation(const std::string& afterOrientation);

  // The last position of a pointer on the stage (by default the primary touch).
  Point pointer(int pointerId = PRIMARY_POINTER) const;
  void setPointer(int pointerId, Point p) { pointers_[pointerId] = p; }

  // Dragging by a pointer (PRIMARY_POINTER or a touch point id).
  void beginDrag(Sprite* sprite, int pointerId, bool lockCenter, std::optional<Rectangle> bounds);
  void endDrag(Sprite* sprite, int pointerId);
  // Moves whatever the pointer drags to follow it.
  void dragTo(int pointerId, Point stagePoint);

 private:
  struct Drag {
    std::weak_ptr<EventDispatcher> sprite;
    Point grab;  // where the pointer held the sprite, in the parent's space, less its position
    std::optional<Rectangle> bounds;
  };

  int stageWidth_;
  int stageHeight_;
  std::string orientation_ = "rotatedRight";
  std::map<int, Point> pointers_;
  std::map<int, Drag> drags_;
};

}  // namespace platform
