#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "activities/draw/DrawEvent.h"
#include "activities/draw/DrawNumber.h"
#include "activities/draw/DrawNumberIphone.h"
#include "activities/draw/Palette.h"
#include "platform/display/Graphics.h"
#include "platform/events/MouseEvent.h"
#include "platform/render/Renderer.h"
#include "tests/activities/draw/DrawFixture.h"

using namespace cls::interfaces::drawnumbers;
using cls::events::DrawEvent;
using platform::Graphics;

namespace {

// Hit points of the delivered pages 1 to 10 (the digits 1 to 9, then 0).
constexpr int kIpadPoints[10] = {15, 17, 17, 15, 18, 23, 16, 23, 22, 21};
constexpr int kIphonePoints[10] = {30, 35, 38, 36, 42, 53, 37, 53, 54, 47};

class TracingPageTest : public testing_support::DrawFixture {
 protected:
  // A page on the stage, answered as the screen answers it: a completion is counted and
  // the page stops taking strokes; a colour is passed back to the page.
  template <class Page, class... Args>
  std::shared_ptr<Page> show(Args... args) {
    useStage(std::is_same_v<Page, DrawNumber>);
    auto page = std::make_shared<Page>(args...);
    stage().addChild(page);
    page->addEventListener(DrawEvent::DRAW_COMPLETE,
                           platform::EventListener::function<DrawEvent>(
                               &completions, [this, p = page.get()](DrawEvent& e) {
                                 ++completions;
                                 marksAtCompletion = p->connections();
                                 EXPECT_EQ(e.color, 0u);
                                 p->removeDraw();
                               }));
    page->addEventListener(DrawEvent::CHANGE_COLOR,
                           platform::EventListener::function<DrawEvent>(
                               &colours, [this, p = page.get()](DrawEvent& e) {
                                 colours.push_back(e.color);
                                 if constexpr (std::is_same_v<Page, DrawNumber>) {
                                   p->ChangeColor(e.color, 1);
                                 } else {
                                   p->ChangeColor(e.color);
                                 }
                               }));
    return page;
  }

  // Traces the digit stroke by stroke and lifts the finger as soon as `marks` points are
  // marked; returns the ground covered.
  std::vector<testing_support::Path> traceUntil(TracingPage& page,
                                                const std::vector<testing_support::Path>& strokes,
                                                int marks) {
    std::vector<testing_support::Path> covered;
    for (const auto& s : strokes) {
      covered.emplace_back();
      platform::Input::touchBegin(0, s.front().x, s.front().y);
      for (const auto& p : s) {
        platform::Input::touchMove(0, p.x, p.y);
        covered.back().push_back(p);
        if (page.connections() == marks) {
          platform::Input::touchEnd(0, p.x, p.y);
          return covered;
        }
      }
      platform::Input::touchEnd(0, s.back().x, s.back().y);
    }
    return covered;
  }

  static bool hasLineTo(const Graphics& g) {
    for (const auto& c : g.commands()) {
      if (c.kind == Graphics::Command::Kind::LineTo) return true;
    }
    return false;
  }

  int completions = 0;
  int marksAtCompletion = -1;
  std::vector<uint32_t> colours;
};

std::string pageName(const testing::TestParamInfo<int>& info) {
  return "page" + std::to_string(info.param);
}

// --- Every page of both layouts: tracing along the digit completes it, a scribble beside
// it does not, and the fill then covers exactly the digit.

class EveryPage : public TracingPageTest, public testing::WithParamInterface<int> {
 protected:
  template <class Page, class... Args>
  void check(const std::string& cls, int expectedPoints, Args... args) {
    const int number = GetParam();
    auto page = show<Page>(number, args...);
    EXPECT_EQ(page->hitPointCount(), expectedPoints);
    const auto strokes = centreLines(cls, number);

    // Beside the digit: the same strokes moved clear of it, and a loop round its box.
    const auto box = page->Num->getChildByName("body")->getBounds(&stage());
    const double gap = cls == "DrawNumber" ? 40 : 20;
    std::vector<testing_support::Path> outside;
    for (const auto& s : strokes) {
      testing_support::Path moved;
      for (const auto& p : s) moved.push_back({p.x - box.width - gap, p.y});
      outside.push_back(moved);
    }
    outside.push_back(densify({{box.x - gap, box.y - gap},
                               {box.right() + gap, box.y - gap},
                               {box.right() + gap, box.bottom() + gap},
                               {box.x - gap, box.bottom() + gap},
                               {box.x - gap, box.y - gap}},
                              3));
    for (const auto& s : outside) stroke(s);
    EXPECT_EQ(page->connections(), 0);
    EXPECT_EQ(completions, 0);

    for (const auto& s : strokes) stroke(s);
    EXPECT_EQ(completions, 1);
    EXPECT_GE(marksAtCompletion, std::ceil(0.9 * expectedPoints));

    // The fill shows in the colour along the whole digit and nowhere beside it; the rays
    // show and stand still.
    frames(30);
    EXPECT_TRUE(page->Rays_mc->visible);
    EXPECT_EQ(page->Rays_mc->currentFrame(), 1);
    EXPECT_FALSE(page->lines->visible);
    platform::Renderer renderer(stage().stageWidth(), stage().stageHeight());
    renderer.render(stage());
    int off = 0;
    for (const auto& s : strokes) {
      for (const auto& p : s) {
        off += (renderer.pixel(std::lround(p.x), std::lround(p.y)) & 0xFFFFFF) != COLOR_RED;
      }
    }
    EXPECT_EQ(off, 0) << "points of the centre line not filled";
    // The loop round the digit's box; the moved strokes cross the red pot.
    int beside = 0;
    for (const auto& p : outside.back()) {
      beside += (renderer.pixel(std::lround(p.x), std::lround(p.y)) & 0xFFFFFF) == COLOR_RED;
    }
    EXPECT_EQ(beside, 0) << "fill beside the digit";
  }
};

TEST_P(EveryPage, IpadTracingAlongTheDigitCompletesItAndAScribbleBesideItDoesNot) {
  check<DrawNumber>("DrawNumber", kIpadPoints[GetParam() - 1], 1);
}

TEST_P(EveryPage, IphoneTracingAlongTheDigitCompletesItAndAScribbleBesideItDoesNot) {
  check<DrawNumberIphone>("DrawNumberIphone", kIphonePoints[GetParam() - 1]);
}

INSTANTIATE_TEST_SUITE_P(Pages, EveryPage, testing::Range(1, 11), pageName);

// --- Thresholds: nine tenths of the points, marks kept across strokes.

struct Threshold {
  const char* name;
  bool ipad;
  int page;
  int points;
  int needed;
};

class Thresholds : public TracingPageTest, public testing::WithParamInterface<Threshold> {};

TEST_P(Thresholds, NineTenthsOfThePointsCompleteAndOneLessDoesNot) {
  const Threshold t = GetParam();
  std::shared_ptr<TracingPage> page;
  if (t.ipad) {
    page = show<DrawNumber>(t.page, 1);
  } else {
    page = show<DrawNumberIphone>(t.page);
  }
  ASSERT_EQ(page->hitPointCount(), t.points);
  const auto strokes = centreLines(t.ipad ? "DrawNumber" : "DrawNumberIphone", t.page);

  // Lifted one point short: nothing. Going over the same ground again adds nothing.
  const auto covered = traceUntil(*page, strokes, t.needed - 1);
  EXPECT_EQ(page->connections(), t.needed - 1);
  EXPECT_EQ(completions, 0);
  for (const auto& s : covered) stroke(s);
  EXPECT_EQ(page->connections(), t.needed - 1);
  EXPECT_EQ(completions, 0);
  // The rest of the digit, in a later stroke: complete once, at the threshold on iPhone
  // (while the finger is down), at the lift on iPad.
  for (const auto& s : strokes) stroke(s);
  EXPECT_EQ(completions, 1);
  if (!t.ipad) {
    EXPECT_EQ(marksAtCompletion, t.needed);
  }
  EXPECT_EQ(page->connections(), 0);  // removeDraw
}

INSTANTIATE_TEST_SUITE_P(Pages, Thresholds,
                         testing::Values(Threshold{"ipad_one_15_points", true, 1, 15, 14},
                                         Threshold{"ipad_zero_21_points", true, 10, 21, 19},
                                         Threshold{"iphone_one_30_points", false, 1, 30, 27}),
                         [](const testing::TestParamInfo<Threshold>& i) {
                           return std::string(i.param.name);
                         });

// --- The probe's box against a point's box.

struct Overlap {
  const char* name;
  bool ipad;
  double dx, dy;  // from the point's centre
  bool marks;
};

class ProbeOverlap : public TracingPageTest, public testing::WithParamInterface<Overlap> {};

// iPad: a 30 x 30 probe and 25 x 25 points meet within 27.5 on both axes; iPhone: the
// probe is 15 x 15 and the points 12 x 12, so within 13.5.
TEST_P(ProbeOverlap, APointCountsWhenTheBoxesMeet) {
  const Overlap o = GetParam();
  std::shared_ptr<TracingPage> page;
  if (o.ipad) {
    page = show<DrawNumber>(10, 1);
  } else {
    page = show<DrawNumberIphone>(10);
  }
  HitPoint* point = hitPoints(*page).front();
  const auto b = point->getBounds(&stage());
  touchAt(b.x + b.width / 2 + o.dx, b.y + b.height / 2 + o.dy);
  EXPECT_EQ(point->Connecting, o.marks);
}

INSTANTIATE_TEST_SUITE_P(Boxes, ProbeOverlap,
                         testing::Values(Overlap{"ipad_centre", true, 0, 0, true},
                                         Overlap{"ipad_right_just_in", true, 27.4, 0, true},
                                         Overlap{"ipad_right_just_out", true, 27.6, 0, false},
                                         Overlap{"ipad_above_just_in", true, 0, -27.4, true},
                                         Overlap{"ipad_above_just_out", true, 0, -27.6, false},
                                         Overlap{"ipad_corner_in", true, -27.4, 27.4, true},
                                         Overlap{"ipad_corner_out", true, 28, 28, false},
                                         Overlap{"iphone_right_just_in", false, 13.4, 0, true},
                                         Overlap{"iphone_right_just_out", false, 13.6, 0, false},
                                         Overlap{"iphone_below_just_in", false, 0, 13.4, true},
                                         Overlap{"iphone_below_just_out", false, 0, 13.6, false}),
                         [](const testing::TestParamInfo<Overlap>& i) {
                           return std::string(i.param.name);
                         });

// --- Presses, completion, refresh.

TEST_F(TracingPageTest, APressWithoutMovementLeavesADotOnIpadOnlyAndMarksNothing) {
  for (const bool ipad : {true, false}) {
    SCOPED_TRACE(ipad ? "iPad" : "iPhone");
    std::shared_ptr<TracingPage> page;
    if (ipad) {
      page = show<DrawNumber>(1, 1);
    } else {
      page = show<DrawNumberIphone>(1);
    }
    const auto b = hitPoints(*page).front()->getBounds(&stage());
    press(b.x + b.width / 2, b.y + b.height / 2);
    EXPECT_EQ(page->connections(), 0);
    EXPECT_EQ(completions, 0);
    const auto drawn = page->drawing().graphics().bounds(true);
    if (ipad) {
      EXPECT_NEAR(drawn.width, 30, 0.01);  // a round dot as wide as the line
      EXPECT_NEAR(drawn.height, 30, 0.01);
    } else {
      EXPECT_FALSE(hasLineTo(page->drawing().graphics()));
    }
    stage().removeChildren();
  }
}

TEST_F(TracingPageTest, ACompletedPageTakesNoStrokeUntilRefresh) {
  auto page = show<DrawNumber>(7, 1);
  const auto strokes = centreLines("DrawNumber", 7);
  for (const auto& s : strokes) stroke(s);
  ASSERT_EQ(completions, 1);
  const auto& g = page->drawing().graphics();
  const uint64_t filled = g.revision();

  for (const auto& s : strokes) stroke(s);
  EXPECT_EQ(g.revision(), filled) << "a stroke was drawn over the completed digit";
  EXPECT_EQ(page->connections(), 0);
  EXPECT_EQ(completions, 1);

  // refresh takes strokes again at once, while the fill still shows...
  page->refresh();
  stroke(strokes.front());
  EXPECT_GT(g.revision(), filled);
  EXPECT_TRUE(page->Rays_mc->visible);
  // ...and half a second later the page is ready again, empty.
  frames(31);
  EXPECT_FALSE(page->Rays_mc->visible);
  EXPECT_TRUE(page->lines->visible);
  EXPECT_EQ(page->connections(), 0);
  EXPECT_FALSE(hasLineTo(g));
  for (const auto& s : strokes) stroke(s);
  EXPECT_EQ(completions, 2);

  // What is traced in the half second after a refresh goes with the drawing.
  page->refresh();
  traceUntil(*page, strokes, 5);
  ASSERT_EQ(page->connections(), 5);
  frames(31);
  EXPECT_EQ(page->connections(), 0);
  EXPECT_FALSE(hasLineTo(g));
  EXPECT_EQ(completions, 2);
  // Their marks go too: left marked while the count starts again, those points could never
  // be counted, and a whole trace would no longer complete the digit.
  for (HitPoint* p : hitPoints(*page)) EXPECT_FALSE(p->Connecting);
  for (const auto& s : strokes) stroke(s);
  EXPECT_EQ(completions, 3);
}

TEST_F(TracingPageTest, TwoRefreshesWithinHalfASecondEndAsOneDoes) {
  auto page = show<DrawNumber>(3, 1);
  const auto strokes = centreLines("DrawNumber", 3);
  for (const auto& s : strokes) stroke(s);
  ASSERT_EQ(completions, 1);
  page->refresh();
  frames(12);
  page->refresh();
  frames(40);
  EXPECT_FALSE(page->Rays_mc->visible);
  EXPECT_EQ(page->Rays_mc->currentFrame(), 1);
  EXPECT_TRUE(page->lines->visible);
  EXPECT_FALSE(hasLineTo(page->drawing().graphics()));
  for (HitPoint* p : hitPoints(*page)) EXPECT_FALSE(p->Connecting);
  // One stroke listener, not two: a full trace completes the digit once.
  for (const auto& s : strokes) stroke(s);
  EXPECT_EQ(completions, 2);
}

TEST_F(TracingPageTest, AColourTappedDuringAStrokeColoursTheRestOfIt) {
  // The first of the two strokes of the 4: not enough to complete it.
  auto page = show<DrawNumber>(4, 1);
  const auto line = centreLines("DrawNumber", 4).front();
  const size_t half = line.size() / 2;
  platform::Input::touchBegin(0, line.front().x, line.front().y);
  for (size_t i = 0; i < half; ++i) platform::Input::touchMove(0, line[i].x, line[i].y);
  // A second finger taps the blue pot while the first still draws.
  auto* pot = page->getChildByName("color_blue");
  pot->dispatchEvent(platform::MouseEvent(platform::MouseEvent::CLICK));
  for (size_t i = half; i < line.size(); ++i) platform::Input::touchMove(0, line[i].x, line[i].y);
  platform::Input::touchEnd(0, line.back().x, line.back().y);

  EXPECT_EQ(colours, std::vector<uint32_t>{COLOR_BLUE});
  EXPECT_EQ(page->CurrentColor, COLOR_BLUE);
  EXPECT_EQ(countLog("sound start zel.sounds.Colors channel=1 volume=1"), 1u);
  EXPECT_TRUE(page->getChildByName("ind3")->visible);
  EXPECT_FALSE(page->getChildByName("ind6")->visible);
  // Red lines up to the tap, blue ones after it, in one stroke.
  int red = 0, blue = 0;
  uint32_t pen = 0;
  for (const auto& c : page->drawing().graphics().commands()) {
    if (c.kind == Graphics::Command::Kind::LineStyle) pen = c.color;
    if (c.kind == Graphics::Command::Kind::MoveTo) {
      EXPECT_EQ(red + blue, 0) << "a new stroke";
    }
    if (c.kind == Graphics::Command::Kind::LineTo) (pen == COLOR_RED ? red : blue)++;
  }
  EXPECT_GT(red, 10);
  EXPECT_GT(blue, 10);
}

// Each pot chooses its own colour and lights its own dot; the iPhone page has six pots.
TEST_F(TracingPageTest, EachPotChoosesItsColourAndLightsItsDot) {
  struct Pot {
    const char* button;
    uint32_t color;
    int ind;
  };
  const Pot pots[] = {{"color_red", COLOR_RED, 6},       {"color_blue", COLOR_BLUE, 3},
                      {"color_green", COLOR_GREEN, 1},   {"color_orange", COLOR_ORANGE, 5},
                      {"color_yellow", COLOR_YELLOW, 2}, {"color_fial", COLOR_FIAL, 4},
                      {"color_black", COLOR_BLACK, 7},   {"color_brown", COLOR_BROWN, 8}};
  for (const bool ipad : {true, false}) {
    std::shared_ptr<TracingPage> page;
    if (ipad) {
      page = show<DrawNumber>(1, 1);
    } else {
      page = show<DrawNumberIphone>(1);
    }
    const int count = ipad ? 8 : 6;
    EXPECT_EQ(page->getChildByName("color_black") != nullptr, ipad);
    for (int i = count - 1; i >= 0; --i) {
      SCOPED_TRACE(std::string(ipad ? "iPad " : "iPhone ") + pots[i].button);
      auto* pot = page->getChildByName(pots[i].button);
      ASSERT_NE(pot, nullptr);
      const auto b = pot->getBounds(&stage());
      const double x = b.x + b.width / 2, y = b.y + b.height / 2;
      press(x, y);
      EXPECT_EQ(page->CurrentColor, pots[i].color);
      // The press reached the page too and began a stroke on the pot (on iPad with a dot),
      // which the digit's shape keeps out of sight.
      const auto& commands = page->drawing().graphics().commands();
      const auto last = std::find_if(commands.rbegin(), commands.rend(), [](const auto& c) {
        return c.kind == Graphics::Command::Kind::MoveTo;
      });
      ASSERT_NE(last, commands.rend());
      const auto pen = page->drawing().localToGlobal({last->a, last->b});
      EXPECT_NEAR(pen.x, x, 0.01);
      EXPECT_NEAR(pen.y, y, 0.01);
      for (int ind = 1; ind <= count; ++ind) {
        EXPECT_EQ(page->getChildByName("ind" + std::to_string(ind))->visible, ind == pots[i].ind)
            << "ind" << ind;
      }
    }
    stage().removeChildren();
    colours.clear();
  }
}

}  // namespace
