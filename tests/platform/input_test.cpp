/*
 * Drives the input layer with raw touch begin, move, end and cancel calls, and checks which
 * display objects hear which touch and mouse events, and in what order. Box sprites are filled
 * squares that log only events at their own target, so the log shows targets rather than bubbling.
 * The fixture turns on touch-point mode so that both touch and mouse events arrive. Other tests
 * check hit targeting through mouseEnabled, mouseChildren, visibility, alpha, shapes and masks, as
 * well as button states, dragging and local mouse coordinates.
 */
#include "platform/input/Input.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/display/MovieClip.h"
#include "platform/display/Shape.h"
#include "platform/display/SimpleButton.h"
#include "platform/display/Sprite.h"
#include "platform/events/MouseEvent.h"
#include "platform/events/TouchEvent.h"
#include "platform/input/Multitouch.h"
#include "tests/support/PlatformFixture.h"

using namespace platform;

namespace {

// A square sprite that notes the events it hears as "name:type".
class Box : public Sprite {
 public:
  // The filled rectangle gives the box an area that can be hit, with its top-left corner at (x0,
  // y0).
  Box(std::string n, double x0, double y0, double size, std::vector<std::string>* log) : log_(log) {
    name = std::move(n);
    x = x0;
    y = y0;
    graphics().beginFill(0xff0000);
    graphics().drawRect(0, 0, size, size);
    graphics().endFill();
    for (const auto* t :
         {&MouseEvent::MOUSE_DOWN, &MouseEvent::MOUSE_UP, &MouseEvent::CLICK,
          &MouseEvent::MOUSE_MOVE, &MouseEvent::MOUSE_OUT, &MouseEvent::RELEASE_OUTSIDE}) {
      addEventListener(*t, this, &Box::heard);
    }
    for (const auto* t :
         {&TouchEvent::TOUCH_BEGIN, &TouchEvent::TOUCH_MOVE, &TouchEvent::TOUCH_END}) {
      addEventListener(*t, this, &Box::touched);
    }
  }
  void heard(MouseEvent& e) {
    // Only the target phase is logged, so a child's events do not also appear under its
    // container's name.
    if (e.eventPhase() == EventPhase::AT_TARGET) log_->push_back(name + ":" + e.type());
  }
  void touched(TouchEvent& e) {
    if (e.eventPhase() == EventPhase::AT_TARGET)
      log_->push_back(name + ":" + e.type() + "#" + std::to_string(e.touchPointID));
  }

 private:
  std::vector<std::string>* log_;
};

class InputTest : public testing_support::PlatformFixture {
 protected:
  // Touch-point mode is set after the fixture's own setup and reset to gesture mode before its
  // teardown, so every test here starts in it.
  void SetUp() override {
    PlatformFixture::SetUp();
    Multitouch::inputMode = MultitouchInputMode::TOUCH_POINT;
  }
  void TearDown() override {
    Multitouch::inputMode = MultitouchInputMode::GESTURE;
    PlatformFixture::TearDown();
  }
  // The result is dereferenced, so targetAt must return an object; where nothing else is hit, the
  // test expects the stage, whose name is empty.
  std::string targetName(double x, double y) { return Input::targetAt(stage(), {x, y})->name; }
  std::vector<std::string> log;
};

// Each touch event comes before the mouse event it produces, and the click follows mouse up
// because press and lift both hit the box.
TEST_F(InputTest, ATapIsDownUpAndClickOnTheSameObject) {
  auto box = std::make_shared<Box>("box", 10, 10, 50, &log);
  stage().addChild(box);
  Input::touchBegin(0, 20, 20);
  Input::touchEnd(0, 25, 25);
  EXPECT_EQ(log, (std::vector<std::string>{"box:touchBegin#0", "box:mouseDown", "box:touchEnd#0",
                                           "box:mouseUp", "box:click"}));
}

// A touch whose lift never comes (the window lost it, a gesture was cancelled) is ended
// without a click where it last was, when it is pressed again, when another finger comes
// down or when it is cancelled; a tap after it is the primary touch and clicks, and what
// the lost touch pressed hears that its press ended off it.
TEST_F(InputTest, ATouchWhoseLiftIsLostNeverDeadensTheInput) {
  struct Case {
    const char* what;
    void (*end)();  // what ends the lost touch; null: nothing but the next press
    // 1 reuses the lost touch's id, 2 is a new finger, and 0 follows an explicit cancel.
    int tapId;
  };
  const Case cases[] = {
      {"pressed again", nullptr, 1},
      {"another finger down", nullptr, 2},
      {"cancelled", [] { Input::touchCancel(1); }, 0},
      {"every touch cancelled", [] { Input::touchCancelAll(); }, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    log.clear();
    stage().removeChildren();
    stage().addChild(std::make_shared<Box>("a", 0, 0, 50, &log));
    stage().addChild(std::make_shared<Box>("b", 100, 0, 50, &log));
    // Touch 1 presses and moves on a and is never lifted.
    Input::touchBegin(1, 10, 10);
    Input::touchMove(1, 20, 20);
    if (c.end) c.end();
    Input::touchBegin(c.tapId, 110, 10);
    Input::touchEnd(c.tapId, 110, 10);
    // The lost touch ends at its last point (20,20) on a, and a hears releaseOutside before b's
    // touch begins. a's mouseOut comes between b's touchBegin and its mouseDown.
    EXPECT_EQ(log,
              (std::vector<std::string>{
                  "a:touchBegin#1", "a:mouseDown", "a:touchMove#1", "a:mouseMove", "a:touchEnd#1",
                  "a:mouseUp",  // where it last was, and no click
                  "a:releaseOutside", "b:touchBegin#" + std::to_string(c.tapId), "a:mouseOut",
                  "b:mouseDown", "b:touchEnd#" + std::to_string(c.tapId), "b:mouseUp", "b:click"}));
    EXPECT_FALSE(Input::touching());
  }
}

TEST_F(InputTest, PressAndReleaseOnDifferentObjectsIsNoClick) {
  auto a = std::make_shared<Box>("a", 0, 0, 50, &log);
  auto b = std::make_shared<Box>("b", 100, 0, 50, &log);
  stage().addChild(a);
  stage().addChild(b);
  // With only mouse events, a press on a and a lift on b give a releaseOutside instead of a click.
  Multitouch::inputMode = MultitouchInputMode::GESTURE;  // mouse events only
  Input::touchBegin(0, 10, 10);
  Input::touchMove(0, 110, 10);
  Input::touchEnd(0, 110, 10);
  EXPECT_EQ(log, (std::vector<std::string>{"a:mouseDown", "a:mouseOut", "b:mouseMove", "b:mouseUp",
                                           "a:releaseOutside"}));
}

// The game follows one finger: a second one down ends the first where it was, stroke and
// press, and is the mouse itself; the first one's lift, when it comes, is nothing.
TEST_F(InputTest, ASecondFingerEndsTheFirstAndIsTheMouse) {
  auto box = std::make_shared<Box>("box", 0, 0, 200, &log);
  stage().addChild(box);
  Input::touchBegin(1, 10, 10);
  Input::touchMove(1, 20, 20);
  // The second finger ends the first as a lift off it, with mouseUp and releaseOutside but no
  // click, even though both fingers are on the box.
  Input::touchBegin(2, 50, 50);
  // This move, and the later lift of the ended first finger, are expected to log nothing.
  Input::touchMove(1, 30, 30);
  Input::touchMove(2, 60, 60);
  Input::touchEnd(2, 60, 60);
  Input::touchEnd(1, 30, 30);
  EXPECT_EQ(log, (std::vector<std::string>{"box:touchBegin#1", "box:mouseDown", "box:touchMove#1",
                                           "box:mouseMove", "box:touchEnd#1", "box:mouseUp",
                                           "box:releaseOutside", "box:touchBegin#2",
                                           "box:mouseDown", "box:touchMove#2", "box:mouseMove",
                                           "box:touchEnd#2", "box:mouseUp", "box:click"}));
  EXPECT_FALSE(Input::touching());
}

struct RoutingCase {
  const char* what;
  void (*arrange)(Sprite& back, Sprite& front, Sprite& inner);
  const char* expected;  // the target's name at the shared point
};

TEST_F(InputTest, TheTargetIsTheDeepestInteractiveObjectThatTakesTaps) {
  // back covers 0 to 100, front 20 to 80, and inner, at (10,10) inside front, covers 30 to 50 on
  // the stage. The point (35,35) therefore lies in all three, and by default the topmost, inner,
  // wins.
  const RoutingCase cases[] = {
      {"the topmost child wins", [](Sprite&, Sprite&, Sprite&) {}, "inner"},
      {"mouseEnabled false lets taps through to what lies beneath",
       [](Sprite&, Sprite& f, Sprite& i) {
         f.mouseEnabled = false;
         i.mouseEnabled = false;
       },
       "back"},
      {"mouseChildren false makes the container the target",
       [](Sprite&, Sprite& f, Sprite&) { f.mouseChildren = false; }, "front"},
      {"invisible objects are never hit", [](Sprite&, Sprite& f, Sprite&) { f.visible = false; },
       "back"},
      {"objects at alpha 0 are hit",
       [](Sprite&, Sprite& f, Sprite& i) {
         // Alpha 0 still takes taps, unlike visible set to false.
         f.alpha = 0;
         i.alpha = 0;
       },
       "inner"},
      {"a disabled child leaves its own container the target",
       [](Sprite&, Sprite&, Sprite& i) { i.mouseEnabled = false; }, "front"},
      {"nothing there: the stage",
       [](Sprite& b, Sprite& f, Sprite&) { b.visible = f.visible = false; }, ""},
  };
  for (const auto& c : cases) {
    // The stage is emptied and a fresh tree is built for each case, so no case's settings carry
    // into the next.
    stage().removeChildren();
    auto back = std::make_shared<Box>("back", 0, 0, 100, &log);
    auto front = std::make_shared<Box>("front", 20, 20, 60, &log);
    auto inner = std::make_shared<Box>("inner", 10, 10, 20, &log);
    stage().addChild(back);
    stage().addChild(front);
    front->addChild(inner);
    c.arrange(*back, *front, *inner);
    EXPECT_EQ(targetName(35, 35), c.expected) << c.what;
  }
}

// A Shape is expected not to be the target itself, so a hit on the circle names its sprite.
// (50,75) is 25 from the centre, past the radius of 20, so only the stage is hit.
TEST_F(InputTest, ShapesInsideASpriteMakeTheSpriteTheTarget) {
  auto holder = std::make_shared<Sprite>();
  holder->name = "holder";
  auto shape = std::make_shared<Shape>();
  shape->graphics().beginFill(0);
  shape->graphics().drawCircle(50, 50, 20);
  holder->addChild(shape);
  stage().addChild(holder);
  EXPECT_EQ(targetName(50, 50), "holder");
  EXPECT_EQ(targetName(50, 75), "");  // outside the circle
}

TEST_F(InputTest, AMaskLimitsWhereItsObjectIsHit) {
  auto box = std::make_shared<Box>("box", 0, 0, 100, &log);
  auto mask = std::make_shared<Shape>();
  mask->graphics().beginFill(0);
  mask->graphics().drawRect(0, 0, 50, 50);
  stage().addChild(box);
  stage().addChild(mask);
  // The mask covers 0 to 50, so (75,75) is inside the box but outside the mask and the stage is
  // the target. The mask itself does not take the tap at (25,25).
  box->setMask(mask);
  EXPECT_EQ(targetName(25, 25), "box");
  EXPECT_EQ(targetName(75, 75), "");
}

TEST_F(InputTest, AButtonShowsItsDownStateWhilePressedAndClicks) {
  auto make = [](uint32_t colour) {
    auto s = std::make_shared<Shape>();
    s->graphics().beginFill(colour);
    s->graphics().drawRect(0, 0, 40, 40);
    return s;
  };
  auto button = std::make_shared<SimpleButton>(make(1), make(2), make(3), make(4));
  button->name = "button";
  int clicks = 0;
  button->addEventListener(MouseEvent::CLICK, EventListener::function<MouseEvent>(
                                                  &clicks, [&](MouseEvent&) { ++clicks; }));
  stage().addChild(button);
  Input::touchBegin(0, 10, 10);
  // The down state is shown while the touch is held; after the lift the up state, not the over
  // state, is expected.
  EXPECT_EQ(button->currentState(), button->downState.get());
  Input::touchEnd(0, 10, 10);
  EXPECT_EQ(button->currentState(), button->upState.get());
  EXPECT_EQ(clicks, 1);
}

TEST_F(InputTest, DragFollowsThePointerWithinBounds) {
  auto box = std::make_shared<Box>("box", 0, 0, 20, &log);
  stage().addChild(box);
  Input::touchBegin(0, 5, 5);
  // With false, the grab offset of (5,5) is kept, and bounds of height 0 pin y to 0. The move to
  // (55,40) gives x 50; the move to (500,5) gives 495, clamped to 100.
  box->startDrag(false, Rectangle{0, 0, 100, 0});
  Input::touchMove(0, 55, 40);
  EXPECT_EQ(box->x, 50);
  EXPECT_EQ(box->y, 0);
  Input::touchMove(0, 500, 5);
  EXPECT_EQ(box->x, 100);
  // After stopDrag the pointer no longer moves the box.
  box->stopDrag();
  Input::touchMove(0, 10, 5);
  EXPECT_EQ(box->x, 100);
  Input::touchEnd(0, 10, 5);

  Input::touchBegin(3, 100, 5);
  // With true, the box's origin goes to the touch point itself, (30,60), keeping no offset.
  box->startTouchDrag(3, true);
  Input::touchMove(3, 30, 60);
  EXPECT_EQ(box->x, 30);
  EXPECT_EQ(box->y, 60);
  box->stopTouchDrag(3);
  Input::touchEnd(3, 30, 60);
}

TEST_F(InputTest, MousePositionIsInTheObjectsOwnSpace) {
  auto box = std::make_shared<Box>("box", 100, 50, 20, &log);
  // Local coordinates undo position and scale: (120-100)/2 = 10 across and (60-50)/1 = 10 down.
  box->scaleX = 2;
  stage().addChild(box);
  Input::touchBegin(0, 120, 60);
  EXPECT_DOUBLE_EQ(box->mouseX(), 10);
  EXPECT_DOUBLE_EQ(box->mouseY(), 10);
  Input::touchEnd(0, 120, 60);
}

}  // namespace
