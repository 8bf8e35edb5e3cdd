/*
 * A point hits a sprite when it lies in the sprite's own drawing or on a child. Drags are handed
 * to the stage under the primary pointer or a touch id. Off stage they do nothing.
 */
#include "platform/display/Sprite.h"

#include "platform/display/Stage.h"

namespace platform {

bool Sprite::hitTestLocal(Point p) const {
  return graphics_.hitTest(p) || DisplayObjectContainer::hitTestLocal(p);
}

void Sprite::startDrag(bool lockCenter, std::optional<Rectangle> bounds) {
  if (auto* s = stage()) s->beginDrag(this, Stage::PRIMARY_POINTER, lockCenter, bounds);
}

void Sprite::stopDrag() {
  if (auto* s = stage()) s->endDrag(this, Stage::PRIMARY_POINTER);
}

void Sprite::startTouchDrag(int touchPointID, bool lockCenter, std::optional<Rectangle> bounds) {
  if (auto* s = stage()) s->beginDrag(this, touchPointID, lockCenter, bounds);
}

void Sprite::stopTouchDrag(int touchPointID) {
  if (auto* s = stage()) s->endDrag(this, touchPointID);
}

}  // namespace platform
