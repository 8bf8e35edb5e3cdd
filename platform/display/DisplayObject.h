#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "platform/display/ChangeStamp.h"
#include "platform/display/Geometry.h"
#include "platform/events/EventDispatcher.h"

namespace platform {

class DisplayObjectContainer;
class Stage;

// Anything on the display list. Plain fields hold what a handler may set freely; methods
// stand for what the runtime computes. A parent owns its children; the parent pointer is
// cleared when the child is removed or the parent dies.
class DisplayObject : public EventDispatcher {
 public:
  DisplayObject() = default;
  ~DisplayObject() override;

  // What is drawn: each change of these is seen by the renderer (Drawn).
  Drawn<double> x{0};
  Drawn<double> y{0};
  Drawn<double> scaleX{1};
  Drawn<double> scaleY{1};
  Drawn<double> rotation{0};   // degrees, clockwise
  Drawn<double> rotationY{0};  // degrees about the vertical axis; 180 shows the object mirrored
  Drawn<double> alpha{1};
  Drawn<bool> visible{true};
  std::string name;

  // Clips this object to the shape of another object, in that object's own place on
  // the stage. The mask itself is not drawn. The object owns its mask: a mask that owns
  // the object in turn (an ancestor, say) keeps both alive until the mask is cleared.
  void setMask(std::shared_ptr<DisplayObject> mask);
  const std::shared_ptr<DisplayObject>& mask() const { return mask_; }
  bool isMask() const { return maskedBy_ > 0; }

  DisplayObjectContainer* parent() const { return parent_; }
  Stage* stage() const;

  // Position, scale, rotation and mirror as one transform into the parent's space.
  Matrix transformMatrix() const;
  // From this object's space to the stage's (or to the top of its tree when off stage).
  Matrix concatenatedMatrix() const;

  // Bounds in the space of another object (null: this object's own space).
  // getBounds includes line thickness; getRect leaves it out.
  Rectangle getBounds(const DisplayObject* targetCoordinateSpace) const;
  Rectangle getRect(const DisplayObject* targetCoordinateSpace) const;

  // Size in the parent's space; setting it rescales the object (a text field resizes its
  // box instead).
  double width() const;
  double height() const;
  virtual void setWidth(double value);
  virtual void setHeight(double value);

  Point localToGlobal(Point p) const;
  Point globalToLocal(Point p) const;
  // The primary touch's position in this object's space.
  double mouseX() const;
  double mouseY() const;

  // Whether the two objects' bounding boxes on the stage meet; visibility plays no part.
  bool hitTestObject(const DisplayObject& other) const;
  // Whether a stage point lies in the bounding box, or with shapeFlag in the drawn shape.
  bool hitTestPoint(double stageX, double stageY, bool shapeFlag = false) const;

  // Own content's bounds in own space, before children.
  virtual Rectangle contentBounds(bool withStrokes) const { return {}; }
  // Bounds of content and children in own space.
  virtual Rectangle localBounds(bool withStrokes) const { return contentBounds(withStrokes); }
  // Whether a point in own space lies on what this object (or a child) draws.
  virtual bool hitTestLocal(Point local) const;

  // Numeric properties by name, for tweens. Unknown names are refused.
  virtual std::optional<double> getNumber(const std::string& property) const;
  virtual bool setNumber(const std::string& property, double value);

  // What the renderer found this object's class to be, as bits of its own, kept from the
  // first drawing on instead of looked up each frame; 0 until then.
  uint8_t drawnKinds() const { return drawnKinds_; }
  void setDrawnKinds(uint8_t kinds) const { drawnKinds_ = kinds; }

  std::shared_ptr<DisplayObject> sharedFromThis() {
    return std::static_pointer_cast<DisplayObject>(shared_from_this());
  }

 protected:
  EventDispatcher* eventParent() const override;

 private:
  friend class DisplayObjectContainer;
  Rectangle boundsIn(const DisplayObject* space, bool withStrokes) const;

  DisplayObjectContainer* parent_ = nullptr;
  std::shared_ptr<DisplayObject> mask_;
  int maskedBy_ = 0;
  mutable uint8_t drawnKinds_ = 0;
};

}  // namespace platform
