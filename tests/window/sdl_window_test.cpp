#include <SDL.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "platform/backends/sdl/SdlWindow.h"
#include "platform/display/Shape.h"
#include "platform/events/MouseEvent.h"
#include "platform/events/TouchEvent.h"
#include "platform/input/Multitouch.h"
#include "platform/render/Renderer.h"
#include "tests/platform/render/RenderTestSupport.h"
#include "tests/support/PlatformFixture.h"

using namespace platform;

namespace {

// The window on SDL's dummy video driver, fed with the events a desktop would send: what
// reaches the stage shows how the window maps the mouse and the fingers.
class SdlWindowTest : public testing_support::PlatformFixture {
 protected:
  void SetUp() override {
    PlatformFixture::SetUp();
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    std::string why;
    ASSERT_TRUE(SdlWindow::initVideo(why)) << why;
    Multitouch::inputMode = MultitouchInputMode::TOUCH_POINT;
    auto record = [this](Event& e) {
      std::ostringstream s;
      s << e.type();
      if (auto* t = dynamic_cast<TouchEvent*>(&e)) {
        s << " " << t->touchPointID << (t->isPrimaryTouchPoint ? "p" : "") << " " << t->stageX
          << "," << t->stageY;
      } else if (auto* m = dynamic_cast<MouseEvent*>(&e)) {
        s << " " << m->stageX << "," << m->stageY << (m->buttonDown ? " down" : "");
      }
      seen.push_back(s.str());
    };
    for (const auto* type : {&MouseEvent::MOUSE_DOWN, &MouseEvent::MOUSE_MOVE,
                             &MouseEvent::MOUSE_UP, &MouseEvent::CLICK, &TouchEvent::TOUCH_BEGIN,
                             &TouchEvent::TOUCH_MOVE, &TouchEvent::TOUCH_END}) {
      stage().addEventListener(*type, EventListener::function<Event>(this, record));
    }
  }
  void TearDown() override {
    Multitouch::inputMode = MultitouchInputMode::GESTURE;
    PlatformFixture::TearDown();
  }

  static void mouse(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
      e.motion.x = x, e.motion.y = y, e.motion.which = which;
    } else {
      e.button.x = x, e.button.y = y, e.button.button = button, e.button.which = which;
    }
    SDL_PushEvent(&e);
  }
  static void finger(Uint32 type, SDL_FingerID id, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.fingerId = id;
    e.tfinger.x = x;
    e.tfinger.y = y;
    SDL_PushEvent(&e);
  }
  static void windowEvent(Uint8 event) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.event = event;
    SDL_PushEvent(&e);
  }
  static void quit() {
    SDL_Event e{};
    e.type = SDL_QUIT;
    SDL_PushEvent(&e);
  }

  std::vector<std::string> seen;
};

TEST_F(SdlWindowTest, LeftButtonIsThePrimaryTouchAndAFreeMouseHovers) {
  SdlWindow window(480, 320, "test");
  SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
  mouse(SDL_MOUSEMOTION, 5, 6);
  mouse(SDL_MOUSEBUTTONDOWN, 10, 20);
  mouse(SDL_MOUSEMOTION, 30, 40);
  mouse(SDL_MOUSEBUTTONUP, 30, 40);
  mouse(SDL_MOUSEBUTTONDOWN, 50, 50, SDL_BUTTON_RIGHT);  // other buttons do nothing
  mouse(SDL_MOUSEBUTTONUP, 50, 50, SDL_BUTTON_RIGHT);
  mouse(SDL_MOUSEBUTTONDOWN, 60, 60, SDL_BUTTON_LEFT, SDL_TOUCH_MOUSEID);  // a finger's copy
  quit();
  window.run();
  EXPECT_EQ(seen, (std::vector<std::string>{
                      "mouseMove 5,6",
                      "touchBegin 0p 10,20",
                      "mouseDown 10,20 down",
                      "touchMove 0p 30,40",
                      "mouseMove 30,40 down",
                      "touchEnd 0p 30,40",
                      "mouseUp 30,40",
                      "click 30,40",
                  }));
}

// Fingers are touch points from 1 up, one at a time: a finger down while another is held
// ends that one where it was, without a click, and is the primary touch and the mouse
// itself; the first one's lift, when it comes, is nothing.
TEST_F(SdlWindowTest, FingersAreTouchPointsFromOneUpOneAtATime) {
  SdlWindow window(480, 320, "test");
  SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
  finger(SDL_FINGERDOWN, 77, 0.5f, 0.5f);
  finger(SDL_FINGERDOWN, 99, 0.25f, 0.25f);
  finger(SDL_FINGERMOTION, 99, 0.5f, 0.25f);
  finger(SDL_FINGERUP, 77, 0.5f, 0.5f);
  finger(SDL_FINGERUP, 99, 0.5f, 0.25f);
  finger(SDL_FINGERMOTION, 12, 0.1f, 0.1f);  // a finger that never came down
  quit();
  window.run();
  EXPECT_EQ(seen, (std::vector<std::string>{
                      "touchBegin 1p 240,160",
                      "mouseDown 240,160 down",
                      "touchEnd 1p 240,160",
                      "mouseUp 240,160",
                      "touchBegin 1p 120,80",
                      "mouseDown 120,80 down",
                      "touchMove 1p 240,80",
                      "mouseMove 240,80 down",
                      "touchEnd 1p 240,80",
                      "mouseUp 240,80",
                      "click 240,80",
                  }));
}

// A finger whose lift never arrives (held while the window loses it; SDL before 2.30 sends
// no finger-up then) is ended without a click by what comes next, and a click still clicks.
TEST_F(SdlWindowTest, AFingerWhoseLiftIsLostIsEndedAndAClickStillClicks) {
  struct Case {
    const char* what;
    std::function<void()> next;  // what follows the finger down, before a click at 60,60
    std::vector<std::string> ends;
  };
  const std::vector<std::string> lostEnd = {"touchEnd 1p 240,160", "mouseUp 240,160"};
  // Ended by a finger's tap at 60,60, which clicks.
  const std::vector<std::string> lostThenTap = {
      "touchEnd 1p 240,160", "mouseUp 240,160", "touchBegin 1p 60,60", "mouseDown 60,60 down",
      "touchEnd 1p 60,60",   "mouseUp 60,60",   "click 60,60"};
  const std::vector<Case> cases = {
      {"the window loses the focus", [] { windowEvent(SDL_WINDOWEVENT_FOCUS_LOST); }, lostEnd},
      {"the mouse is pressed", [] {}, lostEnd},
      {"the same finger comes down again",
       [] {
         finger(SDL_FINGERDOWN, 77, 0.125f, 0.1875f);
         finger(SDL_FINGERUP, 77, 0.125f, 0.1875f);
       },
       lostThenTap},
      {"another finger taps",
       [] {
         finger(SDL_FINGERDOWN, 88, 0.125f, 0.1875f);
         finger(SDL_FINGERUP, 88, 0.125f, 0.1875f);
       },
       lostThenTap},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    seen.clear();
    SdlWindow window(480, 320, "test");
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    finger(SDL_FINGERDOWN, 77, 0.5f, 0.5f);
    c.next();
    mouse(SDL_MOUSEBUTTONDOWN, 60, 60);
    mouse(SDL_MOUSEBUTTONUP, 60, 60);
    quit();
    window.run();
    std::vector<std::string> want = {"touchBegin 1p 240,160", "mouseDown 240,160 down"};
    want.insert(want.end(), c.ends.begin(), c.ends.end());
    for (const char* s : {"touchBegin 0p 60,60", "mouseDown 60,60 down", "touchEnd 0p 60,60",
                          "mouseUp 60,60", "click 60,60"}) {
      want.push_back(s);
    }
    EXPECT_EQ(seen, want);
  }
}

TEST_F(SdlWindowTest, ClosingTheWindowEndsTheRunAfterFramesHaveRun) {
  SdlWindow window(480, 320, "test");
  quit();
  window.run();
  EXPECT_GE(loop().frameCount(), 1u);
}

TEST_F(SdlWindowTest, OnlyFramesThatChangedArePresented) {
  struct Case {
    const char* name;
    bool moving;
  };
  for (const Case& c : {Case{"still", false}, Case{"moving", true}}) {
    SCOPED_TRACE(c.name);
    loop().reset(480, 320);
    auto box = std::make_shared<Shape>();
    box->graphics().beginFill(0x3366CC);
    box->graphics().drawRect(0, 0, 40, 40);
    stage().addChild(box);
    SdlWindow window(480, 320, "test");
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    const int hook = loop().addHook(RunLoop::Phase::Scripts, [&] {
      if (c.moving) box->x += 1;
      if (loop().frameCount() == 6) quit();
    });
    window.run();
    loop().removeHook(hook);  // it points into this case's frame
    ASSERT_GE(loop().frameCount(), 6u);
    EXPECT_EQ(window.presentedFrames(), c.moving ? loop().frameCount() : 1u);
  }
}

// The window shows the stage pixel for pixel while only what changed is drawn into it or
// copied to it, scaled whole and centred between black bars once the window is resized,
// where taps are taken back to the stage's coordinates, and pixel for pixel again at the
// stage's size. Both ways of showing it: the window's own surface (no GPU) and SDL's
// renderer.
TEST_F(SdlWindowTest, TheWindowShowsTheStageAsDrawnAndScaledIntoItsSize) {
  // What the window shows at (x, y) of the stage, the stage's top left at (left, top) and
  // each of its pixels `scale` window pixels wide.
  const auto mismatches = [](SDL_Window* w, int left, int top, int scale) {
    Renderer full(480, 320);
    full.redraw(RunLoop::instance().stage());
    SDL_Surface* s = SDL_GetWindowSurface(w);
    int wrong = 0;
    for (int y = 0; y < 320; ++y) {
      for (int x = 0; x < 480; ++x) {
        const int wx = left + x * scale + scale / 2, wy = top + y * scale + scale / 2;
        const auto* row = static_cast<const uint8_t*>(s->pixels) + wy * s->pitch;
        const uint32_t shown = reinterpret_cast<const uint32_t*>(row)[wx] & 0xFFFFFF;
        if (shown != (full.pixel(x, y) & 0xFFFFFF)) ++wrong;
      }
    }
    return wrong;
  };
  const auto shownAt = [](SDL_Window* w, int x, int y) {
    SDL_Surface* s = SDL_GetWindowSurface(w);
    return reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(s->pixels) +
                                             y * s->pitch)[x] &
           0xFFFFFF;
  };
  for (const char* driver : {"", "software"}) {
    SCOPED_TRACE(*driver ? driver : "window surface");
    setenv("SDL_RENDER_DRIVER", driver, 1);
    std::string why;
    ASSERT_TRUE(SdlWindow::initVideo(why)) << why;
    stage().removeChildren();  // the stage that hears the taps, emptied
    stage().addChild(render_test::filledRect(0xFFCC00, 100, 50, 200, 150));
    auto box = render_test::filledRect(0x3366CC, 0, 0, 40, 40);
    stage().addChild(box);
    SdlWindow window(480, 320, "test");
    SDL_FlushEvents(SDL_FIRSTEVENT, SDL_LASTEVENT);
    seen.clear();
    int unscaledWrong = -1, scaledWrong = -1, backWrong = -1;
    std::vector<uint32_t> bars;
    int frame = 0;
    const int hook = loop().addHook(RunLoop::Phase::Scripts, [&] {
      SDL_Window* w = window.sdlWindow();
      ++frame;
      if (frame == 8) {
        // Frames 1 to 7 shown: the last with the box moved six times, a little at a time.
        unscaledWrong = mismatches(w, 0, 0, 1);
        SDL_SetWindowSize(w, 960, 800);
      }
      if (frame == 12) {
        for (Uint32 type : {SDL_MOUSEBUTTONDOWN, SDL_MOUSEBUTTONUP}) {
          SDL_Event e{};
          e.type = type;
          e.button.windowID = SDL_GetWindowID(w);  // for SDL's renderer
          e.button.x = 2 * 10, e.button.y = 80 + 2 * 20, e.button.button = SDL_BUTTON_LEFT;
          SDL_PushEvent(&e);
        }
      }
      if (frame == 14) {
        SDL_Surface* s = SDL_GetWindowSurface(w);
        if (s && s->w == 960 && s->h == 800) {
          scaledWrong = mismatches(w, 0, 80, 2);
          // The bars, and the stage's white beside them.
          bars = {shownAt(w, 5, 5), shownAt(w, 955, 795), shownAt(w, 5, 85)};
        }
        // Back to the stage's size: a surface made anew, drawn whole, then only in part.
        SDL_SetWindowSize(w, 480, 320);
      }
      if (frame == 18) {
        backWrong = mismatches(w, 0, 0, 1);
        quit();
      }
      if (frame < 12 || frame >= 14) box->x += 7;
    });
    window.run();
    loop().removeHook(hook);
    EXPECT_EQ(unscaledWrong, 0);
    EXPECT_EQ(scaledWrong, 0);
    EXPECT_EQ(bars, (std::vector<uint32_t>{0u, 0u, 0xFFFFFFu}));
    EXPECT_EQ(backWrong, 0);
    EXPECT_NE(std::find(seen.begin(), seen.end(), "touchBegin 0p 10,20"), seen.end())
        << testing::PrintToString(seen);
  }
  unsetenv("SDL_RENDER_DRIVER");
}

}  // namespace
