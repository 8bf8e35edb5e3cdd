#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <iostream>
#include <memory>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "activities/draw/DrawEvent.h"
#include "activities/draw/DrawNumber.h"
#include "activities/draw/DrawNumberIphone.h"
#include "tests/activities/draw/DrawFixture.h"

using namespace cls::interfaces::drawnumbers;
using cls::events::DrawEvent;
using testing_support::Path;

// Which strokes complete a page, on every page of both layouts. Completion follows the
// points a stroke marks, not the pixels it colours: a child who follows the digit anywhere
// across its body must complete it; one who follows it beside the body, or scribbles across
// its box, must not. The test prints its table (page by stroke: completes or not).

namespace {

struct Layout {
  const char* name;
  bool ipad;
  double outside;  // how far beyond the body's edge runs the stroke that must not count
};
void PrintTo(const Layout& layout, std::ostream* os) {
  *os << layout.name;
}

enum class Across { Centre, Halfway, Inside, Outside };

// A stroke along the digit in writing order: its centre lines moved across the body.
struct Along {
  const char* name;
  Across at;
  double side;  // which side of the centre line, along its normal
  bool completes;
};

constexpr Along kAlong[] = {
    {"centre", Across::Centre, 1, true},       {"halfway +", Across::Halfway, 1, true},
    {"halfway -", Across::Halfway, -1, true},  {"3 px in +", Across::Inside, 1, true},
    {"3 px in -", Across::Inside, -1, true},   {"outside +", Across::Outside, 1, false},
    {"outside -", Across::Outside, -1, false},
};

// Zig-zags tried per page: where the turns fall, which side they start on, and how far
// apart the finger reports (a slow finger, and a quick one at 60 reports a second).
constexpr double kPhases[] = {0, 0.25, 0.5, 0.75, 1};
constexpr double kSteps[] = {3, 25};
constexpr int kZigZags = 5 * 2 * 2;

// The digits whose box a scribble cannot cross without running over their body: all but
// the narrow 1 and 7, and the 4, whose box is mostly empty.
bool wide(int page) {
  return page != 1 && page != 4 && page != 7;
}

class StrokeTable : public testing_support::DrawFixture,
                    public testing::WithParamInterface<Layout> {
 protected:
  void show(int number) {
    if (page) stage().removeChild(page.get());
    const Layout layout = GetParam();
    useStage(layout.ipad);
    if (layout.ipad) {
      page = std::make_shared<DrawNumber>(number, 1);
    } else {
      page = std::make_shared<DrawNumberIphone>(number);
    }
    stage().addChild(page);
    page->addEventListener(DrawEvent::DRAW_COMPLETE, platform::EventListener::function<DrawEvent>(
                                                         &completions, [this](DrawEvent&) {
                                                           ++completions;
                                                           page->removeDraw();
                                                         }));
    cls = layout.ipad ? "DrawNumber" : "DrawNumberIphone";
    lines = centreLines(cls, number);
    body = bodyOf(*page);
  }

  bool completes(const std::vector<Path>& strokes) {
    completions = 0;
    page->refresh();
    frames(40);
    for (const auto& s : strokes) stroke(s);
    return completions > 0;
  }

  // A quick scribble in one stroke: six passes across the box from side to side, their turns
  // spread from top to bottom. `phase` (0 to 1) moves the turns down by part of a pass.
  static Path zigZag(const platform::Rectangle& box, double phase, bool fromRight, double step) {
    Path turns;
    for (int k = 0; k <= 6; ++k) {
      const bool right = (k % 2 == 0) == fromRight;
      turns.push_back({right ? box.right() : box.x, box.y + box.height * (k + phase) / 7});
    }
    return densify(turns, step);
  }

  // The centre lines moved sideways by `offset`, along each point's normal.
  std::vector<Path> offsetLines(double offset) const {
    std::vector<Path> out;
    for (const auto& s : lines) {
      Path moved;
      for (size_t i = 0; i < s.size(); ++i) {
        const auto& a = s[i > 0 ? i - 1 : i];
        const auto& b = s[i + 1 < s.size() ? i + 1 : i];
        const double dx = b.x - a.x, dy = b.y - a.y, len = std::hypot(dx, dy);
        moved.push_back({s[i].x - dy / len * offset, s[i].y + dx / len * offset});
      }
      out.push_back(moved);
    }
    return out;
  }

  // Half the body's width: the median, along the centre lines, of the distance from the
  // line to the nearer edge across it.
  double halfWidth() const {
    std::vector<double> halves;
    for (const auto& s : lines) {
      for (size_t i = 3; i + 3 < s.size(); i += 5) {
        const double dx = s[i + 1].x - s[i - 1].x, dy = s[i + 1].y - s[i - 1].y;
        const double len = std::hypot(dx, dy);
        const auto edge = [&](double side) {
          double d = 0;
          while (
              body.at(s[i].x - side * dy / len * (d + 0.5), s[i].y + side * dx / len * (d + 0.5)))
            d += 0.5;
          return d;
        };
        halves.push_back(std::min(edge(1), edge(-1)));
      }
    }
    std::nth_element(halves.begin(), halves.begin() + halves.size() / 2, halves.end());
    return halves[halves.size() / 2];
  }

  std::shared_ptr<TracingPage> page;
  std::string cls;
  std::vector<Path> lines;
  Body body;
  int completions = 0;
};

TEST_P(StrokeTable, InsideTheBodyCompletesBesideItOrAcrossItDoesNot) {
  const Layout layout = GetParam();
  std::ostringstream table;
  table << "| " << layout.name << " page | digit | body |";
  for (const auto& a : kAlong) table << ' ' << a.name << " |";
  table << " every 2 px across | zig-zags completing |\n|---|---|---|";
  for (size_t i = 0; i <= std::size(kAlong) + 1; ++i) table << "---|";
  table << '\n';

  for (int number = 1; number <= 10; ++number) {
    SCOPED_TRACE("page " + std::to_string(number));
    show(number);
    const auto box = page->Num->getChildByName("body")->getBounds(&stage());
    const double half = halfWidth();
    ASSERT_GT(half, 8);
    table << "| " << number << " | " << std::lround(box.width) << " x " << std::lround(box.height)
          << " | " << 2 * half << " |";

    for (const auto& a : kAlong) {
      SCOPED_TRACE(a.name);
      const double across = a.at == Across::Centre    ? 0
                            : a.at == Across::Halfway ? half / 2
                            : a.at == Across::Inside  ? half - 3
                                                      : half + layout.outside;
      const auto strokes = offsetLines(a.side * across);
      if (a.completes) {
        for (const auto& s : strokes) {
          for (const auto& p : s) ASSERT_TRUE(body.at(p.x, p.y)) << p.x << "," << p.y;
        }
      }
      const bool done = completes(strokes);
      EXPECT_EQ(done, a.completes) << "offset " << a.side * across;
      table << ' ' << (done ? "completes" : "no") << " |";
    }

    // Any offset in between, from 3 px inside one edge to 3 px inside the other.
    int across = 0, done = 0;
    for (double offset = -(half - 3); offset <= half - 3; offset += 2, ++across) {
      const bool traced = completes(offsetLines(offset));
      done += traced;
      EXPECT_TRUE(traced) << "offset " << offset;
    }
    table << ' ' << done << " of " << across << " complete |";

    int scribbles = 0;
    for (const double phase : kPhases) {
      for (const bool fromRight : {false, true}) {
        for (const double step : kSteps) {
          const bool done = completes({zigZag(box, phase, fromRight, step)});
          scribbles += done;
          if (wide(number)) {
            EXPECT_FALSE(done) << "zig-zag, phase " << phase
                               << (fromRight ? ", from the right" : "") << ", step " << step;
          }
        }
      }
    }
    table << ' ' << scribbles << " of " << kZigZags << (wide(number) ? "" : " (narrow)") << " |\n";
  }
  std::cout << table.str();
}

INSTANTIATE_TEST_SUITE_P(Layouts, StrokeTable,
                         testing::Values(Layout{"ipad", true, 20}, Layout{"iphone", false, 10}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
