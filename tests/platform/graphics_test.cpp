/*
 * Checks that the figures a Graphics object keeps agree exactly with FromScratch, which recomputes
 * them by walking the whole command list. The figures are the bounds with and without strokes, the
 * stroke overhang, and the box of lines drawn since each command index. One Graphics object takes
 * a fixed series of steps covering every command kind, including NaN and hairline styles, fills, a
 * clear and a fill left open. After each step every figure is compared.
 */
#include "platform/display/Graphics.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <optional>
#include <string>
#include <vector>

using namespace platform;

namespace {

using K = Graphics::Command::Kind;

// What a drawing's figures are, worked out from its whole list of commands, the slow and
// plain way: the drawing keeps them up to date as commands come and must always agree.
struct FromScratch {
  // Index 0 ignores line thickness; index 1 grows each stroked shape by half its thickness on
  // every side.
  Rectangle bounds[2];  // without and with strokes
  // The largest of thickness times miter limit over two for miter joints and half the thickness
  // for square caps; it only ever grows.
  double overhang = 0;
  std::vector<std::optional<Rectangle>> linesAdded;  // for every `from`, 0..size

  explicit FromScratch(const std::vector<Graphics::Command>& commands) {
    bool any = false;
    // The first shape sets both boxes outright and later ones widen them. A line from (10,10) to
    // (50,30) at thickness 4 gives {10,10,40,20} at index 0 and {8,8,44,24} at index 1.
    auto add = [&](Rectangle b, double half) {
      for (int s = 0; s < 2; ++s) {
        // No style is -1 and a hairline is 0, so neither widens the stroked box. A NaN half fails
        // the test as well, since NaN > 0 is false.
        const double h = (s && half > 0) ? half : 0;
        const Rectangle e{b.x - h, b.y - h, b.width + 2 * h, b.height + 2 * h};
        Rectangle& r = bounds[s];
        const double l = any ? std::min(r.x, e.x) : e.x, t = any ? std::min(r.y, e.y) : e.y;
        const double rr = any ? std::max(r.right(), e.right()) : e.right();
        const double bb = any ? std::max(r.bottom(), e.bottom()) : e.bottom();
        r = {l, t, rr - l, bb - t};
      }
      any = true;
    };
    double half = -1;
    Point pen;
    for (const auto& c : commands) {
      if (c.kind == K::LineStyle) {
        // std::max returns a NaN thickness unchanged, and a negative thickness becomes 0.
        half = c.hasLine ? std::max(c.a, 0.0) / 2 : -1;
        if (c.hasLine && c.joints == JointStyle::MITER)
          overhang = std::max(overhang, std::max(c.a, 0.0) * std::max(c.miterLimit, 1.0) / 2);
        if (c.hasLine && c.caps == CapsStyle::SQUARE)
          overhang = std::max(overhang, std::max(c.a, 0.0) / 2);
      } else if (c.kind == K::MoveTo) {
        pen = {c.a, c.b};
      } else if (c.kind == K::LineTo) {
        add({std::min(pen.x, c.a), std::min(pen.y, c.b), std::abs(pen.x - c.a),
             std::abs(pen.y - c.b)},
            half);
        pen = {c.a, c.b};
      } else if (c.kind == K::DrawRect) {
        add({c.a, c.b, c.c, c.d}, half);
      } else if (c.kind == K::DrawCircle) {
        // A circle's box is its centre minus the radius, twice the radius wide: centre (400,400)
        // with radius 25 gives {375,375,50,50}.
        add({c.a - c.c, c.b - c.c, 2 * c.c, 2 * c.c}, half);
      }
    }
    // The loop goes one entry past the last command, so asking from the end gives a box rather
    // than nullopt, unless a fill is open.
    for (size_t from = 0; from <= commands.size(); ++from)
      linesAdded.push_back(added(commands, from));
  }

  // Returns the union of stroked segments at or after from. It returns nullopt when a fill is open
  // at from, or when anything other than a line style, move or line comes at or after it. Commands
  // before from still set the pen and the style.
  static std::optional<Rectangle> added(const std::vector<Graphics::Command>& commands,
                                        size_t from) {
    bool fillOpen = false;
    for (size_t i = 0; i < from; ++i) {
      if (commands[i].kind == K::BeginFill) fillOpen = true;
      if (commands[i].kind == K::EndFill) fillOpen = false;
    }
    if (fillOpen) return std::nullopt;
    double half = -1;
    Point pen;
    Rectangle r;
    for (size_t i = 0; i < commands.size(); ++i) {
      const auto& c = commands[i];
      if (c.kind == K::LineStyle) {
        half = c.hasLine ? std::max(c.a, 0.0) / 2 : -1;
      } else if (c.kind == K::MoveTo || c.kind == K::LineTo) {
        // A hairline (half 0) counts here, unlike in the bounds; a line with no style adds
        // nothing.
        if (c.kind == K::LineTo && i >= from && half >= 0) {
          // Each side gets an extra 1e-6, and the comparison is exact, so the kept box must carry
          // the same padding.
          r = r.unite({std::min(pen.x, c.a) - half, std::min(pen.y, c.b) - half,
                       std::abs(pen.x - c.a) + 2 * half + 1e-6,
                       std::abs(pen.y - c.b) + 2 * half + 1e-6});
        }
        pen = {c.a, c.b};
      } else if (i >= from) {
        return std::nullopt;  // more than lines
      }
    }
    return r;
  }
};

// There is no tolerance: the kept figures must be computed to the same bits as the walk.
void expectSameRect(const Rectangle& got, const Rectangle& want, const std::string& what) {
  EXPECT_EQ(got.x, want.x) << what;
  EXPECT_EQ(got.y, want.y) << what;
  EXPECT_EQ(got.width, want.width) << what;
  EXPECT_EQ(got.height, want.height) << what;
}

TEST(GraphicsTest, KeptFiguresEqualAWalkOfAllCommandsAfterEveryKindOfCommand) {
  const double nan = std::nan("");
  const std::vector<std::pair<std::string, std::function<void(Graphics&)>>> steps = {
      {"a line with no style yet", [](Graphics& g) { g.lineTo(-20, 5); }},
      {"round style", [](Graphics& g) { g.lineStyle(4, 0xff0000); }},
      {"move", [](Graphics& g) { g.moveTo(10, 10); }},
      {"line", [](Graphics& g) { g.lineTo(50, 30); }},
      {"dot", [](Graphics& g) { g.lineTo(50, 30); }},
      {"line back left and up", [](Graphics& g) { g.lineTo(-8, -3); }},
      {"no line", [](Graphics& g) { g.lineStyle(); }},
      {"unstroked line", [](Graphics& g) { g.lineTo(200, -40); }},
      {"NaN thickness", [nan](Graphics& g) { g.lineStyle(nan, 0); }},
      {"hairline", [](Graphics& g) { g.lineStyle(0, 0); }},
      {"hairline line", [](Graphics& g) { g.lineTo(210, -30); }},
      {"miter style",
       [](Graphics& g) {
         // Thickness 6, miter joints and limit 4 give an overhang of 12.
         g.lineStyle(6, 0, 1, false, "normal", CapsStyle::ROUND, JointStyle::MITER, 4);
       }},
      {"miter line", [](Graphics& g) { g.lineTo(220, 90); }},
      {"fill begun", [](Graphics& g) { g.beginFill(0x00ff00); }},
      {"line in the fill", [](Graphics& g) { g.lineTo(100, 100); }},
      {"rect", [](Graphics& g) { g.drawRect(-50, 60, 30, 20); }},
      {"fill ended", [](Graphics& g) { g.endFill(); }},
      {"lines after the fill",
       [](Graphics& g) {
         g.moveTo(0, 0);
         g.lineTo(5, 300);
       }},
      {"square caps",
       [](Graphics& g) {
         // Thickness 10 with square caps gives 5, below the 12 already kept, so the overhang stays
         // 12.
         g.lineStyle(10, 0, 1, false, "normal", CapsStyle::SQUARE, JointStyle::BEVEL);
       }},
      {"circle", [](Graphics& g) { g.drawCircle(400, 400, 25); }},
      {"cleared", [](Graphics& g) { g.clear(); }},
      {"after the clear, no style",
       [](Graphics& g) {
         g.moveTo(3, 4);
         g.lineTo(7, 9);
       }},
      {"a new style", [](Graphics& g) { g.lineStyle(2, 0); }},
      {"a new line", [](Graphics& g) { g.lineTo(1, 1); }},
      {"a fill left open",
       [](Graphics& g) {
         g.beginFill(0);
         g.lineTo(30, 1);
       }},
  };
  Graphics g;
  for (const auto& [what, step] : steps) {
    step(g);
    const FromScratch want(g.commands());
    expectSameRect(g.bounds(false), want.bounds[0], what + ", bounds without strokes");
    expectSameRect(g.bounds(true), want.bounds[1], what + ", bounds with strokes");
    EXPECT_EQ(g.strokeOverhang(), want.overhang) << what;
    // from runs one past the list's size, where FromScratch has no entry and nullopt is expected.
    for (size_t from = 0; from <= g.commands().size() + 1; ++from) {
      const auto got = g.linesAddedSince(from);
      const auto expected = from < want.linesAdded.size() ? want.linesAdded[from] : std::nullopt;
      ASSERT_EQ(got.has_value(), expected.has_value()) << what << ", lines added since " << from;
      if (got)
        expectSameRect(*got, *expected, what + ", lines added since " + std::to_string(from));
    }
  }
}

}  // namespace
