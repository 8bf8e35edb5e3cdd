/*
 * For each layout and each of pages 1 to 10, the test renders the whole stage with the page on it,
 * then visits every pixel of the body's raster and files its rendered RGB under inside or outside
 * by the body mask from bodyOf. The most frequent colour on each side is taken as the fill and the
 * board, which are then checked against each other and against the layout's palette.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "activities/draw/DrawNumber.h"
#include "activities/draw/DrawNumberIphone.h"
#include "activities/draw/Palette.h"
#include "platform/render/Renderer.h"
#include "tests/activities/draw/DrawFixture.h"
#include "tests/support/Colour.h"

using namespace cls::interfaces::drawnumbers;

// The inside of the digit, where the child colours, as the page shows it before a stroke:
// it must stand out from its board, and each colour of the palette must show on it.

namespace {

// How far apart two colours look: the distance in CIELAB (D65).
double difference(uint32_t a, uint32_t b) {
  // Converts sRGB to CIELAB: channels from linearChannel go through the sRGB-to-XYZ matrix, X and
  // Z are divided by the D65 white so that white maps to 1, 1, 1, and each value then takes the
  // cube root, or the linear segment at or below 0.008856.
  const auto lab = [](uint32_t rgb) {
    double lin[3];
    for (int i = 0; i < 3; ++i) lin[i] = testing_support::linearChannel(rgb, i);
    const double xyz[3] = {(0.4124 * lin[0] + 0.3576 * lin[1] + 0.1805 * lin[2]) / 0.95047,
                           0.2126 * lin[0] + 0.7152 * lin[1] + 0.0722 * lin[2],
                           (0.0193 * lin[0] + 0.1192 * lin[1] + 0.9505 * lin[2]) / 1.08883};
    double f[3];
    for (int i = 0; i < 3; ++i) {
      f[i] = xyz[i] > 0.008856 ? std::cbrt(xyz[i]) : 7.787 * xyz[i] + 16.0 / 116;
    }
    // For white, f is 1, 1, 1, giving L = 100 and a = b = 0.
    return std::vector<double>{116 * f[1] - 16, 500 * (f[0] - f[1]), 200 * (f[1] - f[2])};
  };
  const auto p = lab(a), q = lab(b);
  // Plain Euclidean distance in Lab, the CIE76 colour difference.
  return std::hypot(p[0] - q[0], p[1] - q[1], p[2] - q[2]);
}

struct Layout {
  const char* name;
  bool ipad;
  std::vector<uint32_t> palette;
};
// Lets gtest print a layout by its name alone in failure messages.
void PrintTo(const Layout& layout, std::ostream* os) {
  *os << layout.name;
}

class BodyFill : public testing_support::DrawFixture, public testing::WithParamInterface<Layout> {};

TEST_P(BodyFill, StandsOutFromTheBoardAndShowsEveryColour) {
  const Layout layout = GetParam();
  useStage(layout.ipad);
  for (int number = 1; number <= 10; ++number) {
    SCOPED_TRACE("page " + std::to_string(number));
    std::shared_ptr<TracingPage> page;
    if (layout.ipad) {
      page = std::make_shared<DrawNumber>(number, 1);
    } else {
      page = std::make_shared<DrawNumberIphone>(number);
    }
    stage().addChild(page);
    // Sized to the full stage, so pixel() takes the stage coordinates computed below.
    platform::Renderer renderer(stage().stageWidth(), stage().stageHeight());
    renderer.render(stage());
    stage().removeChild(page.get());

    // Within the digit's box, the commonest colour inside the body is its fill (the guide
    // lines are thin), and the commonest outside it is the board.
    const auto body = bodyOf(*page);
    std::map<uint32_t, int> inside, outside;
    for (int y = 0; y < body.height; ++y) {
      for (int x = 0; x < body.width; ++x) {
        // Samples each raster pixel at its centre, so body.at and the renderer look at the same
        // pixel.
        const double sx = body.origin.x + x + 0.5, sy = body.origin.y + y + 0.5;
        // Alpha is masked off so that colours are counted and compared as RGB only.
        const uint32_t c = renderer.pixel(int(sx), int(sy)) & 0xFFFFFF;
        ++(body.at(sx, sy) ? inside : outside)[c];
      }
    }
    const auto commonest = [](const std::map<uint32_t, int>& counts) {
      return std::max_element(counts.begin(), counts.end(),
                              [](const auto& a, const auto& b) { return a.second < b.second; })
          ->first;
    };
    // commonest dereferences max_element, which would be end() on an empty map.
    ASSERT_FALSE(inside.empty());
    ASSERT_FALSE(outside.empty());
    const uint32_t fill = commonest(inside), board = commonest(outside);
    EXPECT_GE(testing_support::contrast(fill, board), 1.5) << std::hex << fill << " on " << board;
    for (const uint32_t colour : layout.palette) {
      EXPECT_GE(difference(colour, fill), 40) << std::hex << colour << " on " << fill;
    }
  }
}

// The iPad palette adds black and brown to the six colours shared with the iPhone.
INSTANTIATE_TEST_SUITE_P(Layouts, BodyFill,
                         testing::Values(Layout{"ipad",
                                                true,
                                                {COLOR_RED, COLOR_BLUE, COLOR_GREEN, COLOR_ORANGE,
                                                 COLOR_YELLOW, COLOR_FIAL, COLOR_BLACK,
                                                 COLOR_BROWN}},
                                         Layout{"iphone",
                                                false,
                                                {COLOR_RED, COLOR_BLUE, COLOR_GREEN, COLOR_ORANGE,
                                                 COLOR_YELLOW, COLOR_FIAL}}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
