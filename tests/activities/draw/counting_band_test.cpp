#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "activities/draw/DrawEvent.h"
#include "activities/draw/DrawNumber.h"
#include "activities/draw/DrawNumberIphone.h"
#include "platform/render/BitmapData.h"
#include "tests/activities/draw/DrawFixture.h"

using namespace cls::interfaces::drawnumbers;
using cls::events::DrawEvent;

// What a stroke can colour (the digit's body, the mask of the drawing) against what counts
// (the finger positions at which the probe meets a hit point): a child who colours inside
// the digit, however far from its centre line, must be tracing it.

namespace {

struct Layout {
  const char* name;
  bool ipad;
};

std::string layoutPage(const testing::TestParamInfo<std::tuple<Layout, int>>& info) {
  return std::string(std::get<0>(info.param).name) + "_page" +
         std::to_string(std::get<1>(info.param));
}

class CountingBand : public testing_support::DrawFixture,
                     public testing::WithParamInterface<std::tuple<Layout, int>> {
 protected:
  void SetUp() override {
    DrawFixture::SetUp();
    const auto [layout, number] = GetParam();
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

    // The probe's box round the finger, and the points' boxes, on the stage.
    const auto& finger = page->probe();
    probe = finger.getBounds(page.get());
    probe.x -= finger.x;
    probe.y -= finger.y;
    for (auto* point : hitPoints(*page)) boxes.push_back(point->getBounds(&stage()));

    // The body as the mask sees it, on the stage: a pixel is the digit's when more than
    // half of it is covered.
    const platform::DisplayObject* body = page->Num->getChildByName("body");
    ASSERT_NE(body, nullptr);
    const auto box = body->getBounds(body);
    origin = body->localToGlobal({0, 0});
    ASSERT_NEAR(body->getBounds(&stage()).width, box.width, 1e-6) << "the body is drawn unscaled";
    width = static_cast<int>(std::ceil(box.right()));
    height = static_cast<int>(std::ceil(box.bottom()));
    platform::BitmapData shot(width, height, true, 0);
    shot.draw(*body);
    inside.assign(static_cast<size_t>(width * height), false);
    for (int y = 0; y < height; ++y) {
      for (int x = 0; x < width; ++x) inside[y * width + x] = (shot.getPixel32(x, y) >> 24) >= 128;
    }
  }

  bool inBody(double sx, double sy) const {
    const int x = static_cast<int>(std::floor(sx - origin.x));
    const int y = static_cast<int>(std::floor(sy - origin.y));
    return x >= 0 && y >= 0 && x < width && y < height && inside[y * width + x];
  }

  // Whether the probe, centred at a stage point, meets a hit point's box.
  bool counts(double sx, double sy) const {
    const double l = sx + probe.x, t = sy + probe.y;
    const double r = l + probe.width, b = t + probe.height;
    for (const auto& h : boxes) {
      if (l < h.right() && h.x < r && t < h.bottom() && h.y < b) return true;
    }
    return false;
  }

  // The centre lines moved sideways by `offset`, along each point's normal.
  std::vector<testing_support::Path> offsetLines(double offset) const {
    std::vector<testing_support::Path> out;
    for (const auto& s : centreLines(cls, std::get<1>(GetParam()))) {
      testing_support::Path moved;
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

  // Half the body's width across the middle of its first stroke.
  double halfWidth() const {
    const auto s = centreLines(cls, std::get<1>(GetParam())).front();
    const size_t i = s.size() / 2;
    const double dx = s[i + 1].x - s[i - 1].x, dy = s[i + 1].y - s[i - 1].y;
    const double len = std::hypot(dx, dy);
    double d = 0;
    while (inBody(s[i].x - dy / len * (d + 0.5), s[i].y + dx / len * (d + 0.5))) d += 0.5;
    return d;
  }

  std::shared_ptr<TracingPage> page;
  std::string cls;
  platform::Point origin;
  platform::Rectangle probe;
  std::vector<platform::Rectangle> boxes;
  int width = 0, height = 0;
  std::vector<bool> inside;
  int completions = 0;
};

// Wherever a finger can colour the digit, it marks a point: at most a few pixels of the
// body (the antialiased rim of a bend) lie outside what the probe counts.
TEST_P(CountingBand, EveryPixelOfTheDigitCounts) {
  int body = 0, outside = 0;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      if (!inside[y * width + x]) continue;
      ++body;
      outside += !counts(origin.x + x + 0.5, origin.y + y + 0.5);
    }
  }
  ASSERT_GT(body, 1000);
  EXPECT_LE(outside, 4) << "of " << body << " pixels of the digit";
}

// A neat stroke inside the digit but off its centre line, on either side, traces it.
TEST_P(CountingBand, AStrokeAlongTheDigitNearItsEdgeCompletesIt) {
  const double offset = halfWidth() - 2;
  ASSERT_GT(offset, 8);
  for (const double side : {1.0, -1.0}) {
    SCOPED_TRACE(side > 0 ? "one side" : "the other side");
    const auto lines = offsetLines(side * offset);
    for (const auto& s : lines) {
      for (const auto& p : s) ASSERT_TRUE(inBody(p.x, p.y)) << p.x << "," << p.y;
    }
    completions = 0;
    page->refresh();
    frames(40);
    for (const auto& s : lines) stroke(s);
    EXPECT_EQ(completions, 1) << "offset " << offset;
  }
}

INSTANTIATE_TEST_SUITE_P(Pages, CountingBand,
                         testing::Combine(testing::Values(Layout{"ipad", true},
                                                          Layout{"iphone", false}),
                                          testing::Range(1, 11)),
                         layoutPage);

}  // namespace
