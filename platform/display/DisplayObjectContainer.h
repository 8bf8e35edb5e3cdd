#pragma once

#include <memory>
#include <vector>

#include "platform/display/InteractiveObject.h"

namespace platform {

class DisplayObjectContainer : public InteractiveObject {
 public:
  ~DisplayObjectContainer() override;

  // False makes this container the target of taps on any of its children.
  bool mouseChildren = true;

  // Adds on top; a child that has another parent (or this one) is moved.
  DisplayObject* addChild(std::shared_ptr<DisplayObject> child);
  DisplayObject* addChildAt(std::shared_ptr<DisplayObject> child, int index);
  // Removing an object that is not a child is a quiet no-op; so is a null.
  void removeChild(DisplayObject* child);
  void removeChild(const std::shared_ptr<DisplayObject>& child) { removeChild(child.get()); }
  std::shared_ptr<DisplayObject> removeChildAt(int index);
  // Removes children from index begin to index end, inclusive (default: all).
  void removeChildren(int beginIndex = 0, int endIndex = 0x7fffffff);

  int numChildren() const { return static_cast<int>(children_.size()); }
  DisplayObject* getChildAt(int index) const;
  DisplayObject* getChildByName(const std::string& name) const;
  int getChildIndex(const DisplayObject* child) const;  // -1 when not a child
  void setChildIndex(DisplayObject* child, int index);
  // Whether the object is this container or lies anywhere inside it.
  bool contains(const DisplayObject* object) const;

  // A typed child by name, or null.
  template <class T>
  T* getChild(const std::string& name) const {
    return dynamic_cast<T*>(getChildByName(name));
  }

  const std::vector<std::shared_ptr<DisplayObject>>& children() const { return children_; }

  Rectangle localBounds(bool withStrokes) const override;
  bool hitTestLocal(Point local) const override;

 protected:
  // The shared step of every insertion; index is clamped to the valid range.
  void insertChild(std::shared_ptr<DisplayObject> child, int index);
  virtual void childRemoved(DisplayObject* child) {}

 private:
  static void notifyAddedToStage(DisplayObject* object);

  std::vector<std::shared_ptr<DisplayObject>> children_;
};

}  // namespace platform
