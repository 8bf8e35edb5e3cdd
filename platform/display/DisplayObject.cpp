/*
 * Works out an object's place and size from its own fields and its parents' transforms.
 * transformMatrix folds position, scale, rotation and mirror into one matrix, and
 * concatenatedMatrix chains these up the parent pointers. Bounds, sizes, point conversion and hit
 * tests are all read through those two. Each mask keeps a count of the objects it masks, so isMask
 * holds while any of them remains. Tweens reach the numeric fields by name, and "width" and
 * "height" go to the rescaling setters.
 */
#include "platform/display/DisplayObject.h"

#include <cmath>
#include <numbers>

#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/Stage.h"

namespace platform {

DisplayObject::~DisplayObject() {
  // A mask that masks nothing more is drawn again.
  if (mask_) {
    // The count drops by one, so that isMask turns false once no living object uses this mask.
    mask_->maskedBy_--;
    nextChangeStamp();
  }
}

void DisplayObject::setMask(std::shared_ptr<DisplayObject> mask) {
  // A stamp is taken even when the same mask is set again; that case decrements and then
  // increments, leaving the count unchanged.
  nextChangeStamp();
  if (mask_) mask_->maskedBy_--;
  mask_ = std::move(mask);
  if (mask_) mask_->maskedBy_++;
}

Stage* DisplayObject::stage() const {
  const DisplayObject* top = this;
  while (top->parent_) top = top->parent_;
  // Off stage, the top of the tree is not a Stage, so the cast gives null.
  return const_cast<Stage*>(dynamic_cast<const Stage*>(top));
}

EventDispatcher* DisplayObject::eventParent() const {
  return parent_;
}

Matrix DisplayObject::transformMatrix() const {
  // The mirror about the vertical axis folds into the horizontal scale.
  const double sx = scaleX * std::cos(rotationY * std::numbers::pi / 180.0);
  return Matrix::placement(x, y, sx, scaleY, rotation);
}

Matrix DisplayObject::concatenatedMatrix() const {
  Matrix m = transformMatrix();
  // Each parent's transform is applied after what came before it: child, then parent, then
  // grandparent.
  for (const DisplayObject* p = parent_; p; p = p->parent_) m = p->transformMatrix().concat(m);
  return m;
}

Rectangle DisplayObject::boundsIn(const DisplayObject* space, bool withStrokes) const {
  const Rectangle own = localBounds(withStrokes);
  // A request in the object's own space needs no transform.
  if (space == this) return own;
  Matrix toSpace = concatenatedMatrix();
  // A null space stays in the top of the tree's space. Otherwise the object is taken there and
  // then back down through the inverse of the space's own chain.
  if (space) toSpace = space->concatenatedMatrix().inverted().concat(toSpace);
  return toSpace.transformRect(own);
}

Rectangle DisplayObject::getBounds(const DisplayObject* space) const {
  // Unlike boundsIn, a null target here means the object's own space.
  return boundsIn(space ? space : this, true);
}

Rectangle DisplayObject::getRect(const DisplayObject* space) const {
  return boundsIn(space ? space : this, false);
}

double DisplayObject::width() const {
  // The parent's space uses only this object's own transform, never its parents'.
  return transformMatrix().transformRect(localBounds(true)).width;
}

double DisplayObject::height() const {
  return transformMatrix().transformRect(localBounds(true)).height;
}

void DisplayObject::setWidth(double value) {
  const double w = localBounds(true).width;
  // With no content there is nothing to scale, and the call does nothing.
  if (w <= 0) return;
  const double sign = scaleX < 0 ? -1 : 1;
  // The sign keeps any mirroring. For example, local width 50, value 100 and scaleX -1 give scaleX
  // -2.
  scaleX = sign * value / w;
}

void DisplayObject::setHeight(double value) {
  const double h = localBounds(true).height;
  if (h <= 0) return;
  const double sign = scaleY < 0 ? -1 : 1;
  scaleY = sign * value / h;
}

Point DisplayObject::localToGlobal(Point p) const {
  return concatenatedMatrix().transformPoint(p);
}

Point DisplayObject::globalToLocal(Point p) const {
  return concatenatedMatrix().inverted().transformPoint(p);
}

double DisplayObject::mouseX() const {
  Stage* s = stage();
  // An object off stage reads 0.
  return s ? globalToLocal(s->pointer()).x : 0;
}

double DisplayObject::mouseY() const {
  Stage* s = stage();
  return s ? globalToLocal(s->pointer()).y : 0;
}

bool DisplayObject::hitTestObject(const DisplayObject& other) const {
  // Both boxes are measured in the space at the top of each object's tree.
  return boundsIn(nullptr, true).intersects(other.boundsIn(nullptr, true));
}

bool DisplayObject::hitTestPoint(double stageX, double stageY, bool shapeFlag) const {
  if (!shapeFlag) {
    const Rectangle b = boundsIn(nullptr, true);
    return b.contains(stageX, stageY);
  }
  // The shape test runs in the object's own space, so a container's override can recurse into its
  // children.
  return hitTestLocal(globalToLocal({stageX, stageY}));
}

bool DisplayObject::hitTestLocal(Point local) const {
  return contentBounds(true).contains(local.x, local.y);
}

std::optional<double> DisplayObject::getNumber(const std::string& p) const {
  if (p == "x") return x;
  if (p == "y") return y;
  if (p == "alpha") return alpha;
  if (p == "scaleX") return scaleX;
  if (p == "scaleY") return scaleY;
  if (p == "rotation") return rotation;
  // Width and height are derived values, not stored fields.
  if (p == "width") return width();
  if (p == "height") return height();
  return std::nullopt;
}

bool DisplayObject::setNumber(const std::string& p, double v) {
  // Each assignment goes through Drawn, which takes a stamp only when the value differs.
  if (p == "x")
    x = v;
  else if (p == "y")
    y = v;
  else if (p == "alpha")
    alpha = v;
  else if (p == "scaleX")
    scaleX = v;
  else if (p == "scaleY")
    scaleY = v;
  else if (p == "rotation")
    rotation = v;
  else if (p == "width")
    setWidth(v);
  else if (p == "height")
    setHeight(v);
  else
    return false;
  // This is true even when setWidth or setHeight declined because the content was empty.
  return true;
}

}  // namespace platform
