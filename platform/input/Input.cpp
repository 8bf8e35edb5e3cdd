#include "platform/input/Input.h"

#include <map>
#include <memory>
#include <vector>

#include "platform/display/SimpleButton.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"
#include "platform/events/MouseEvent.h"
#include "platform/events/TouchEvent.h"
#include "platform/input/Multitouch.h"
#include "platform/time/RunLoop.h"

namespace platform {
namespace {

struct Hit {
  bool hit = false;
  InteractiveObject* target = nullptr;
};

Hit find(DisplayObject* obj, Point stagePoint) {
  if (!obj->visible || obj->isMask()) return {};
  if (const auto& mask = obj->mask()) {
    if (!mask->hitTestPoint(stagePoint.x, stagePoint.y, true)) return {};
  }
  const Point local = obj->globalToLocal(stagePoint);

  if (auto* c = dynamic_cast<DisplayObjectContainer*>(obj)) {
    const auto& kids = c->children();
    for (auto i = kids.rbegin(); i != kids.rend(); ++i) {
      const Hit r = find(i->get(), stagePoint);
      if (!r.hit) continue;
      if (!c->mouseChildren) return c->mouseEnabled ? Hit{true, c} : Hit{};
      if (r.target) return r;
      // Content that takes no taps itself belongs to its container.
      if (c->mouseEnabled) return {true, c};
    }
    auto* s = dynamic_cast<Sprite*>(c);
    if (s && c->mouseEnabled && s->graphics().hitTest(local)) return {true, c};
    return {};
  }
  if (auto* io = dynamic_cast<InteractiveObject*>(obj)) {
    if (!io->mouseEnabled || !io->hitTestLocal(local)) return {};
    return {true, io};
  }
  return obj->hitTestLocal(local) ? Hit{true, nullptr} : Hit{};
}

struct State {
  std::map<int, Point> down;  // touch points now on the screen, where they last were
  int primary = -1000;
  std::weak_ptr<EventDispatcher> pressed;  // target of the primary touch's press
  std::weak_ptr<EventDispatcher> over;     // what the primary touch is over
};

State& state() {
  static State s;
  return s;
}

std::shared_ptr<InteractiveObject> lockTarget(InteractiveObject* t) {
  return std::static_pointer_cast<InteractiveObject>(t->shared_from_this());
}

void setLook(EventDispatcher* d, SimpleButton::Look look) {
  if (auto* b = dynamic_cast<SimpleButton*>(d)) b->setLook(look);
}

void sendMouse(const std::string& type, InteractiveObject* target, Point p, bool down) {
  const Point local = target->globalToLocal(p);
  target->dispatchEvent(MouseEvent(type, p.x, p.y, local.x, local.y, down));
}

void sendTouch(const std::string& type, InteractiveObject* target, int id, bool primary, Point p) {
  if (Multitouch::inputMode != MultitouchInputMode::TOUCH_POINT) return;
  const Point local = target->globalToLocal(p);
  target->dispatchEvent(TouchEvent(type, id, primary, p.x, p.y, local.x, local.y));
}

// The primary pointer has come over `target`: the old one hears MOUSE_OUT, the new one
// MOUSE_OVER, and buttons change their look.
void moveOver(InteractiveObject* target, Point p, bool down) {
  auto& s = state();
  auto old = s.over.lock();
  if (old.get() == target) return;
  s.over = target->weak_from_this();
  if (auto* o = dynamic_cast<InteractiveObject*>(old.get())) {
    setLook(o, SimpleButton::Look::Up);
    sendMouse(MouseEvent::MOUSE_OUT, o, p, down);
  }
  const bool pressedHere = down && s.pressed.lock().get() == target;
  setLook(target, pressedHere ? SimpleButton::Look::Down
                              : (down ? SimpleButton::Look::Up : SimpleButton::Look::Over));
  sendMouse(MouseEvent::MOUSE_OVER, target, p, down);
}

// Moves a touch point (and the primary pointer with the primary touch), drags what they
// drag when asked, and finds what lies under the point now.
std::shared_ptr<InteractiveObject> pointAt(Stage& stage, int id, Point p, bool primary, bool drag) {
  stage.setPointer(id, p);
  if (drag) stage.dragTo(id, p);
  if (primary) {
    stage.setPointer(Stage::PRIMARY_POINTER, p);
    if (drag) stage.dragTo(Stage::PRIMARY_POINTER, p);
  }
  return lockTarget(Input::targetAt(stage, p));
}

// Lifts a touch point at `p`: its end, and for the primary touch the mouse's release and,
// when `click` and it is released on what it pressed, a CLICK.
void lift(int id, Point p, bool click) {
  auto& s = state();
  Stage& stage = RunLoop::instance().stage();
  auto keepStage = RunLoop::instance().stagePtr();
  const bool primary = id == s.primary;
  s.down.erase(id);
  auto target = pointAt(stage, id, p, primary, false);
  sendTouch(TouchEvent::TOUCH_END, target.get(), id, primary, p);
  if (!primary) return;
  s.primary = -1000;
  auto pressed = s.pressed.lock();
  s.pressed.reset();
  if (auto* b = dynamic_cast<SimpleButton*>(pressed.get())) b->setLook(SimpleButton::Look::Up);
  setLook(target.get(), SimpleButton::Look::Up);
  sendMouse(MouseEvent::MOUSE_UP, target.get(), p, false);
  if (!pressed) return;
  if (click && pressed.get() == target.get()) {
    sendMouse(MouseEvent::CLICK, target.get(), p, false);
  } else if (auto* io = dynamic_cast<InteractiveObject*>(pressed.get())) {
    sendMouse(MouseEvent::RELEASE_OUTSIDE, io, p, false);
  }
}

}  // namespace

InteractiveObject* Input::targetAt(Stage& stage, Point p) {
  const Hit h = find(&stage, p);
  return h.target ? h.target : &stage;
}

void Input::touchBegin(int id, double x, double y) {
  auto& s = state();
  // The game follows one finger: a touch still down when another comes down, or the same
  // one again, has lost its lift (a window that missed it, a finger gone off the glass),
  // and ends first where it last was, without a click. The new one is the primary touch.
  if (!s.down.empty()) touchCancelAll();
  Stage& stage = RunLoop::instance().stage();
  auto keepStage = RunLoop::instance().stagePtr();
  const Point p{x, y};
  s.down[id] = p;
  s.primary = id;
  auto target = pointAt(stage, id, p, true, false);
  sendTouch(TouchEvent::TOUCH_BEGIN, target.get(), id, true, p);
  s.pressed = target->weak_from_this();
  moveOver(target.get(), p, true);
  setLook(target.get(), SimpleButton::Look::Down);
  sendMouse(MouseEvent::MOUSE_DOWN, target.get(), p, true);
}

void Input::touchMove(int id, double x, double y) {
  auto& s = state();
  if (!s.down.count(id)) return;
  Stage& stage = RunLoop::instance().stage();
  auto keepStage = RunLoop::instance().stagePtr();
  const Point p{x, y};
  const bool primary = id == s.primary;
  s.down[id] = p;
  auto target = pointAt(stage, id, p, primary, true);
  sendTouch(TouchEvent::TOUCH_MOVE, target.get(), id, primary, p);
  if (!primary) return;
  moveOver(target.get(), p, true);
  sendMouse(MouseEvent::MOUSE_MOVE, target.get(), p, true);
}

void Input::touchEnd(int id, double x, double y) {
  if (!state().down.count(id)) return;
  lift(id, Point{x, y}, true);
}

void Input::touchCancel(int id) {
  auto& s = state();
  auto it = s.down.find(id);
  if (it == s.down.end()) return;
  lift(id, it->second, false);
}

void Input::touchCancelAll() {
  // The primary touch last, so the mouse's release comes after the other touches' ends.
  std::vector<int> ids;
  for (const auto& [id, p] : state().down) {
    if (id != state().primary) ids.push_back(id);
  }
  ids.push_back(state().primary);
  for (int id : ids) touchCancel(id);
}

bool Input::touching() {
  return !state().down.empty();
}

void Input::hover(double x, double y) {
  auto& s = state();
  if (!s.down.empty()) return;
  Stage& stage = RunLoop::instance().stage();
  auto keepStage = RunLoop::instance().stagePtr();
  const Point p{x, y};
  auto target = pointAt(stage, Stage::PRIMARY_POINTER, p, true, false);
  moveOver(target.get(), p, false);
  sendMouse(MouseEvent::MOUSE_MOVE, target.get(), p, false);
}

void Input::reset() {
  state() = State{};
}

}  // namespace platform
