/*
 * Keeps the stage's size, its orientation, the last known position of each pointer and one drag
 * per pointer. Orientation changes go through two events: the first can be prevented, and only
 * then does the stage switch and announce it. A drag is stored per pointer id with a weak link to
 * its sprite, a grab offset and optional bounds. Each dragTo then moves that sprite in its
 * parent's space. A drag ends when the same sprite ends it, or when its sprite is found gone.
 */
#include "platform/display/Stage.h"

#include <algorithm>

#include "platform/display/Sprite.h"
#include "platform/events/StageOrientationEvent.h"

namespace platform {

void Stage::setSize(int width, int height) {
  stageWidth_ = width;
  stageHeight_ = height;
  nextChangeStamp();
}

bool Stage::changeOrientation(const std::string& after) {
  StageOrientationEvent changing(StageOrientationEvent::ORIENTATION_CHANGING, orientation_, after);
  if (!dispatchEvent(changing)) return false;
  // Copied before the overwrite, because the change event must carry the old orientation.
  const std::string before = orientation_;
  orientation_ = after;
  dispatchEvent(StageOrientationEvent(StageOrientationEvent::ORIENTATION_CHANGE, before, after));
  return true;
}

Point Stage::pointer(int pointerId) const {
  auto it = pointers_.find(pointerId);
  // A pointer never set reads as a default Point rather than failing.
  return it == pointers_.end() ? Point{} : it->second;
}

void Stage::beginDrag(Sprite* sprite, int pointerId, bool lockCenter,
                      std::optional<Rectangle> bounds) {
  // One drag per pointer, as on the device: a new one replaces the old.
  Drag d;
  d.sprite = sprite->weak_from_this();
  d.bounds = bounds;
  // With lockCenter, or with no parent, grab stays at its default, so the sprite's origin follows
  // the pointer. Otherwise, a pointer at (30,40) in the parent with the sprite at (10,10) gives
  // grab (20,30).
  if (!lockCenter && sprite->parent()) {
    const Point p = sprite->parent()->globalToLocal(pointer(pointerId));
    d.grab = {p.x - sprite->x, p.y - sprite->y};
  }
  drags_[pointerId] = d;
}

void Stage::endDrag(Sprite* sprite, int pointerId) {
  auto it = drags_.find(pointerId);
  if (it == drags_.end()) return;
  auto s = it->second.sprite.lock();
  // Another sprite's endDrag leaves this pointer's drag alone; a drag whose sprite has gone is
  // removed by anyone.
  if (!s || s.get() == sprite) drags_.erase(it);
}

void Stage::dragTo(int pointerId, Point stagePoint) {
  auto it = drags_.find(pointerId);
  if (it == drags_.end()) return;
  auto owner = it->second.sprite.lock();
  auto* sprite = dynamic_cast<Sprite*>(owner.get());
  // The sprite was destroyed, or is not a Sprite, so the drag is forgotten.
  if (!sprite) {
    drags_.erase(it);
    return;
  }
  Point p = sprite->parent() ? sprite->parent()->globalToLocal(stagePoint) : stagePoint;
  // Continuing the example, the pointer at (50,50) in the parent puts the sprite at (30,20).
  double nx = p.x - it->second.grab.x, ny = p.y - it->second.grab.y;
  if (const auto& b = it->second.bounds) {
    // Bounds with a negative width or height still clamp, because min and max order the edges as
    // std::clamp requires.
    nx = std::clamp(nx, std::min(b->left(), b->right()), std::max(b->left(), b->right()));
    ny = std::clamp(ny, std::min(b->top(), b->bottom()), std::max(b->top(), b->bottom()));
  }
  sprite->x = nx;
  sprite->y = ny;
}

}  // namespace platform
