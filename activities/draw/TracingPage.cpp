#include "activities/draw/TracingPage.h"

#include <array>

#include "activities/draw/DrawEvent.h"
#include "activities/draw/HitPoint.h"
#include "activities/draw/Palette.h"
#include "audio/Sounds.h"
#include "platform/display/Graphics.h"
#include "platform/display/Symbols.h"
#include "platform/system/Log.h"
#include "platform/time/Timer.h"

namespace cls::interfaces::drawnumbers {
namespace {

using platform::MouseEvent;

struct Pot {
  const char* button;
  uint32_t color;
  int indicator;
};

// In the order a tapped pot is looked up. The iPhone pages have the first six.
constexpr std::array<Pot, 8> kPots{{{"color_red", COLOR_RED, 6},
                                    {"color_blue", COLOR_BLUE, 3},
                                    {"color_fial", COLOR_FIAL, 4},
                                    {"color_green", COLOR_GREEN, 1},
                                    {"color_yellow", COLOR_YELLOW, 2},
                                    {"color_orange", COLOR_ORANGE, 5},
                                    {"color_black", COLOR_BLACK, 7},
                                    {"color_brown", COLOR_BROWN, 8}}};

// Completion wants nine tenths of the points. With no points the share is not a number,
// and such a page never completes.
bool enoughMarked(int marked, int total) {
  return static_cast<double>(marked) / static_cast<double>(total) >= 0.9;
}

}  // namespace

TracingPage::TracingPage(const char* symbol, int pageNumber, int indicators, const Layout& layout)
    : MovieClip(symbol), CurrentColor(COLOR_RED), layout_(layout) {
  pic = std::make_shared<platform::Sprite>();
  // The frame comes first: Num, PicNum and lines are the page's own from here on.
  gotoAndStop(pageNumber);
  Rays_mc->visible = false;
  Rays_mc->stop();
  platform::MovieClip* zone = numberZone();
  zone->visible = false;
  toWin = zone->numChildren();

  finger = std::dynamic_pointer_cast<Finger>(platform::Symbols::create(Finger::SYMBOL));
  if (!finger) finger = std::make_shared<Finger>();
  if (layout_.probeSize > 0) {
    finger->setWidth(layout_.probeSize);
    finger->setHeight(layout_.probeSize);
  }
  finger->visible = false;
  finger->mouseEnabled = false;
  pic->mouseEnabled = false;

  pic->setMask(Num->getChildByName("body")->sharedFromThis());
  pic->x = PicNum->x;
  pic->y = PicNum->y;
  addChild(finger);
  addChild(pic);
  // The guide lines stay above the child's drawing.
  setChildIndex(lines, numChildren() - 1);

  for (int i = 0; i < layout_.colours; ++i) {
    getChildByName(kPots[i].button)
        ->addEventListener(MouseEvent::CLICK, this, &TracingPage::changeColor);
  }
  hideIndicators(indicators);
  showIndicator(6);
  setLineStyle();
  addEventListener(MouseEvent::MOUSE_DOWN, this, &TracingPage::onDown);
  addEventListener(MouseEvent::MOUSE_UP, this, &TracingPage::onUp);
}

platform::MovieClip* TracingPage::numberZone() const {
  return Num->getChild<platform::MovieClip>("NumberZone");
}

void TracingPage::setLineStyle() {
  pic->graphics().lineStyle(layout_.thickness, CurrentColor, 1, false, "normal",
                            platform::CapsStyle::ROUND, platform::JointStyle::ROUND, 3);
}

void TracingPage::hideIndicators(int count) {
  for (int i = 1; i <= count; ++i) {
    if (auto* ind = getChildByName("ind" + std::to_string(i))) ind->visible = false;
  }
}

void TracingPage::showIndicator(int number) {
  if (auto* ind = getChildByName("ind" + std::to_string(number))) ind->visible = true;
}

void TracingPage::LinesOn() {
  lines->visible = true;
}

void TracingPage::LinesOff() {
  lines->visible = false;
}

void TracingPage::onDown(MouseEvent&) {
  const double px = mouseX() - PicNum->x, py = mouseY() - PicNum->y;
  pic->graphics().moveTo(px, py);
  // A line to the same point leaves a round dot as wide as the line.
  if (layout_.dotOnPress) pic->graphics().lineTo(px, py);
  addEventListener(MouseEvent::MOUSE_MOVE, this, &TracingPage::onMove);
}

void TracingPage::onMove(MouseEvent&) {
  finger->x = mouseX();
  finger->y = mouseY();
  pic->graphics().lineTo(mouseX() - PicNum->x, mouseY() - PicNum->y);
  platform::MovieClip* zone = numberZone();
  for (int i = 0; i < zone->numChildren(); ++i) {
    auto* point = dynamic_cast<HitPoint*>(zone->getChildAt(i));
    if (!point || point->Connecting || !finger->hitTestObject(*point)) continue;
    point->Connecting = true;
    ++Connections;
    if (layout_.testOnMove) platform::trace("Connections " + std::to_string(Connections));
  }
  if (layout_.testOnMove) testCompletion();
}

void TracingPage::onUp(MouseEvent&) {
  removeEventListener(MouseEvent::MOUSE_MOVE, this, &TracingPage::onMove);
  testCompletion();
}

void TracingPage::testCompletion() {
  if (enoughMarked(Connections, toWin)) complete();
}

void TracingPage::complete() {
  platform::trace("You Draw Number ");
  // The screen answers within the dispatch with removeDraw.
  dispatchEvent(cls::events::DrawEvent(cls::events::DrawEvent::DRAW_COMPLETE));
  auto& g = pic->graphics();
  g.clear();
  // Through the mask this colours exactly the digit.
  g.beginFill(CurrentColor, 1);
  g.drawRect(0, 0, 500, 700);
  g.endFill();
  LinesOff();
  Rays_mc->visible = true;
}

void TracingPage::changeColor(MouseEvent& e) {
  cls::sounds::Sounds::getInstanse()->play("color");
  hideIndicators(layout_.colours);
  auto* button = dynamic_cast<platform::DisplayObject*>(e.currentTarget());
  const std::string name = button ? button->name : "";
  platform::trace(name);
  for (int i = 0; i < layout_.colours; ++i) {
    if (name != kPots[i].button) continue;
    CurrentColor = kPots[i].color;
    showIndicator(kPots[i].indicator);
    break;
  }
  // The pen takes the colour when the screen passes it to every page, this one included.
  cls::events::DrawEvent changed(cls::events::DrawEvent::CHANGE_COLOR);
  changed.color = CurrentColor;
  dispatchEvent(changed);
}

void TracingPage::changeColorWith(uint32_t color, int indicators) {
  hideIndicators(indicators);
  CurrentColor = color;
  setLineStyle();
  for (int i = 0; i < layout_.colours; ++i) {
    if (kPots[i].color == color) {
      showIndicator(kPots[i].indicator);
      break;
    }
  }
}

void TracingPage::removeDraw() {
  platform::trace("RemoveDraw");
  Connections = 0;
  removeEventListener(MouseEvent::MOUSE_MOVE, this, &TracingPage::onMove);
  removeEventListener(MouseEvent::MOUSE_DOWN, this, &TracingPage::onDown);
}

void TracingPage::forgetMarks() {
  platform::MovieClip* zone = numberZone();
  for (int i = 0; i < zone->numChildren(); ++i) {
    if (auto* point = dynamic_cast<HitPoint*>(zone->getChildAt(i))) point->Connecting = false;
  }
}

void TracingPage::refresh() {
  forgetMarks();
  addEventListener(MouseEvent::MOUSE_DOWN, this, &TracingPage::onDown);
  addEventListener(MouseEvent::MOUSE_UP, this, &TracingPage::onUp);
  // The timer lives on by itself while it runs; the page keeps no hold on it.
  auto timer = std::make_shared<platform::Timer>(500, 1);
  timer->addEventListener(platform::TimerEvent::TIMER, this, &TracingPage::onTime);
  timer->start();
}

void TracingPage::onTime(platform::TimerEvent&) {
  Rays_mc->gotoAndStop(1);
  Rays_mc->visible = false;
  // What was traced since the refresh goes with the drawing, marks and count alike: a point
  // left marked while the count starts again could never be counted.
  Connections = 0;
  forgetMarks();
  pic->graphics().clear();
  LinesOn();
  setLineStyle();
}

}  // namespace cls::interfaces::drawnumbers
