#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "activities/draw/Finger.h"
#include "platform/display/MovieClip.h"
#include "platform/events/MouseEvent.h"
#include "platform/events/TimerEvent.h"

namespace cls::interfaces::drawnumbers {

// One digit to trace. Strokes go into `pic`, which shows only inside the digit's shape
// (`Num.body` is its mask); an invisible probe follows the finger and marks the hit points
// of `Num.NumberZone` it passes, each once until `refresh`. With nine tenths of them marked
// the page reports "onDrawComplete", fills the digit, hides the guide lines and shows the
// rays. Its colour pots report "onChangeColor"; the screen then passes the colour to every
// page. The two layouts differ in what Layout holds.
class TracingPage : public platform::MovieClip {
 public:
  uint32_t CurrentColor;

  platform::Named<platform::MovieClip> Num{this, "Num"};
  platform::Named<platform::DisplayObject> PicNum{this, "PicNum"};
  platform::Named<platform::DisplayObject> lines{this, "lines"};
  platform::Named<platform::MovieClip> Rays_mc{this, "Rays_mc"};

  void LinesOn();
  void LinesOff();
  // Stops taking strokes while the screen praises; marks and drawing stay.
  void removeDraw();
  // Clears the marks and takes strokes again at once; the drawing goes 500 ms later.
  void refresh();

  // What the tests look at.
  int connections() const { return Connections; }
  int hitPointCount() const { return toWin; }
  platform::Sprite& drawing() const { return *pic; }
  const Finger& probe() const { return *finger; }

 protected:
  struct Layout {
    double thickness;  // of every stroke
    int colours;       // pots on the page: the first this many of the palette's table
    bool dotOnPress;   // a press leaves a dot before the finger moves
    bool testOnMove;   // completion can come while the finger is still down
    double probeSize;  // the probe's size; 0 keeps the symbol's own
  };

  // `indicators` is how many indicator dots construction hides (8 or 6).
  TracingPage(const char* symbol, int pageNumber, int indicators, const Layout& layout);

  void changeColorWith(uint32_t color, int indicators);

 private:
  void onDown(platform::MouseEvent& e);
  void onMove(platform::MouseEvent& e);
  void onUp(platform::MouseEvent& e);
  void changeColor(platform::MouseEvent& e);
  void onTime(platform::TimerEvent& e);
  void forgetMarks();

  void testCompletion();
  void complete();
  void setLineStyle();
  void hideIndicators(int count);
  void showIndicator(int number);
  platform::MovieClip* numberZone() const;

  Layout layout_;
  std::shared_ptr<Finger> finger;
  int Connections = 0;
  int toWin = 0;
  std::shared_ptr<platform::Sprite> pic;
};

}  // namespace cls::interfaces::drawnumbers
