/*
 * Keeps a container's ordered, owned list of children, in which the end of the list is the top.
 * insertChild is the single path for adding. It unlinks the child from its old parent, clamps the
 * index, links the child here and takes a change stamp. When the child has just arrived on the
 * stage, it then sends ADDED_TO_STAGE through the child's subtree. Removal clears the parent
 * pointer and then calls the childRemoved hook. Bounds and hit tests recurse into the children,
 * mapping each one through its own transform.
 */
#include "platform/display/DisplayObjectContainer.h"

#include <algorithm>

#include "platform/display/Stage.h"

namespace platform {

DisplayObjectContainer::~DisplayObjectContainer() {
  // Children may still be held elsewhere, so the pointer back to this dying container is cleared.
  for (auto& c : children_) c->parent_ = nullptr;
}

DisplayObject* DisplayObjectContainer::addChild(std::shared_ptr<DisplayObject> child) {
  if (!child) return nullptr;
  DisplayObject* raw = child.get();
  insertChild(std::move(child), numChildren());
  return raw;
}

DisplayObject* DisplayObjectContainer::addChildAt(std::shared_ptr<DisplayObject> child, int index) {
  if (!child) return nullptr;
  DisplayObject* raw = child.get();
  insertChild(std::move(child), index);
  return raw;
}

void DisplayObjectContainer::insertChild(std::shared_ptr<DisplayObject> child, int index) {
  if (child.get() == this) return;
  // This is read before the child is unlinked, so a move between two parents on the stage sends no
  // second ADDED_TO_STAGE.
  const bool wasOnStage = child->stage() != nullptr;
  if (auto* old = child->parent_) {
    auto& list = old->children_;
    auto it = std::find(list.begin(), list.end(), child);
    if (it != list.end()) {
      // Erasing shifts the later children down by one. With [A,B,C], addChild(A) asks for index 3,
      // which becomes 2; after the erase, [B,C] becomes [B,C,A].
      if (old == this && it - list.begin() < index) index--;
      list.erase(it);
    }
    child->parent_ = nullptr;
    // A move inside this same container is not reported as a removal.
    if (old != this) old->childRemoved(child.get());
  }
  // The clamp comes after the erase, so the index fits the shortened list.
  index = std::clamp(index, 0, numChildren());
  child->parent_ = this;
  nextChangeStamp();
  DisplayObject* raw = child.get();
  children_.insert(children_.begin() + index, std::move(child));
  // The event goes out only after the child is linked, so its handlers already see the parent and
  // the stage.
  if (!wasOnStage && stage()) notifyAddedToStage(raw);
}

void DisplayObjectContainer::notifyAddedToStage(DisplayObject* object) {
  // This holds the object alive while handlers run, since they may remove it.
  auto keep = object->sharedFromThis();
  Event e(Event::ADDED_TO_STAGE);
  object->dispatchEvent(e);
  if (auto* c = dynamic_cast<DisplayObjectContainer*>(object)) {
    // The loop walks a copy because handlers may change the list. A child moved elsewhere during
    // dispatch is skipped.
    auto kids = c->children_;
    for (auto& k : kids) {
      if (k->parent_ == c) notifyAddedToStage(k.get());
    }
  }
}

void DisplayObjectContainer::removeChild(DisplayObject* child) {
  if (!child) return;
  auto it = std::find_if(children_.begin(), children_.end(),
                         [child](const auto& c) { return c.get() == child; });
  if (it == children_.end()) return;
  removeChildAt(static_cast<int>(it - children_.begin()));
}

std::shared_ptr<DisplayObject> DisplayObjectContainer::removeChildAt(int index) {
  if (index < 0 || index >= numChildren()) return nullptr;
  // This copy keeps the child alive after the erase and becomes the return value.
  auto child = children_[index];
  children_.erase(children_.begin() + index);
  child->parent_ = nullptr;
  nextChangeStamp();
  // The hook runs after the link is cleared, so it sees the child detached.
  childRemoved(child.get());
  return child;
}

void DisplayObjectContainer::removeChildren(int beginIndex, int endIndex) {
  // The end is clamped to the last index. Walking down keeps the lower indices valid; an empty
  // list or begin > end removes nothing.
  endIndex = std::min(endIndex, numChildren() - 1);
  for (int i = endIndex; i >= beginIndex && i >= 0; --i) removeChildAt(i);
}

DisplayObject* DisplayObjectContainer::getChildAt(int index) const {
  if (index < 0 || index >= numChildren()) return nullptr;
  return children_[index].get();
}

DisplayObject* DisplayObjectContainer::getChildByName(const std::string& name) const {
  for (const auto& c : children_) {
    if (c->name == name) return c.get();
  }
  return nullptr;
}

int DisplayObjectContainer::getChildIndex(const DisplayObject* child) const {
  for (int i = 0; i < numChildren(); ++i) {
    if (children_[i].get() == child) return i;
  }
  return -1;
}

void DisplayObjectContainer::setChildIndex(DisplayObject* child, int index) {
  const int from = getChildIndex(child);
  if (from < 0) return;
  // Reordering keeps the parent, so it sends no event and calls no hook.
  auto keep = children_[from];
  children_.erase(children_.begin() + from);
  index = std::clamp(index, 0, numChildren());
  children_.insert(children_.begin() + index, std::move(keep));
  nextChangeStamp();
}

bool DisplayObjectContainer::contains(const DisplayObject* object) const {
  // The walk starts at the object itself, so a container contains itself.
  for (const DisplayObject* p = object; p; p = p->parent()) {
    if (p == this) return true;
  }
  return false;
}

Rectangle DisplayObjectContainer::localBounds(bool withStrokes) const {
  Rectangle r = contentBounds(withStrokes);
  for (const auto& c : children_) {
    // A child with empty bounds adds nothing, because unite skips empty rectangles.
    r = r.unite(c->transformMatrix().transformRect(c->localBounds(withStrokes)));
  }
  return r;
}

bool DisplayObjectContainer::hitTestLocal(Point local) const {
  for (const auto& c : children_) {
    // Only children are tested here; the point is mapped into each child's own space.
    if (c->hitTestLocal(c->transformMatrix().inverted().transformPoint(local))) return true;
  }
  return false;
}

}  // namespace platform
