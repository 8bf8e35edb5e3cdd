/*
 * Chooses the state a button shows from its look, falling back to the up state when the over or
 * down state is absent. Bounds and hit tests pass through that state's own transform.
 */
#include "platform/display/SimpleButton.h"

namespace platform {

DisplayObject* SimpleButton::currentState() const {
  switch (look_) {
    case Look::Over:
      if (overState) return overState.get();
      break;
    case Look::Down:
      if (downState) return downState.get();
      break;
    default:
      break;
  }
  return upState.get();
}

Rectangle SimpleButton::localBounds(bool withStrokes) const {
  const DisplayObject* s = currentState();
  if (!s) return {};
  return s->transformMatrix().transformRect(s->localBounds(withStrokes));
}

bool SimpleButton::hitTestLocal(Point local) const {
  // With no hit state the up state is used, and the point is carried into the state's space by the
  // inverse transform.
  const DisplayObject* hit = hitTestState ? hitTestState.get() : upState.get();
  if (!hit) return false;
  return hit->hitTestLocal(hit->transformMatrix().inverted().transformPoint(local));
}

}  // namespace platform
