/*
 * Checks, case by case, whether the renderer skips clearing a damaged area when an opaque picture
 * alone covers it. Each case builds a scene under a small red square, renders it, moves the square
 * 3 pixels right and renders again. It then compares what was cleared with what was damaged, and
 * the pixels with a full redraw of the same stage.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/display/Shape.h"
#include "platform/display/VectorArt.h"
#include "platform/render/Renderer.h"
#include "tests/platform/render/RenderTestSupport.h"
#include "tests/support/PlatformFixture.h"

using namespace platform;
using namespace render_test;

namespace {

// A damaged area is cleared to white before it is drawn, unless the first thing drawn in it
// is an opaque picture covering all of it; either way the image matches a full redraw.
class OpaqueCoverTest : public testing_support::PlatformFixture {
 protected:
  // Wraps a fixture SVG in an ArtDef whose bounds are a square of the given side at the origin, so
  // placement and scale come only from the returned object's fields.
  static std::shared_ptr<VectorArt> picture(const std::string& file, double side) {
    return std::make_shared<VectorArt>(
        std::make_shared<ArtDef>(ArtDef{fixture(file), Rectangle{0, 0, side, side}}));
  }

  // Compares row by row because a stride may run past the width; only width times 4 bytes, one
  // pixel each, are checked per row, and both images are taken to have a's size.
  static bool samePixels(const Renderer& a, const Renderer& b) {
    for (int y = 0; y < a.height(); ++y) {
      if (std::memcmp(a.pixels() + y * a.stride(), b.pixels() + y * b.stride(), a.width() * 4)) {
        return false;
      }
    }
    return true;
  }
};

TEST_F(OpaqueCoverTest, OnlyAnAreaCoveredWholeByAnOpaquePictureIsLeftUncleared) {
  struct Case {
    const char* name;
    // Builds the scene: the picture under a small square that then moves by `step`.
    std::function<void(Stage&, Shape& mover)> build;
    bool covered;
  };
  // The 100-pixel square picture, added before the mover so it lies beneath it; at 50,50 and scale
  // 1 it spans 50 to 150 on both axes.
  const auto square = [](Stage& stage, double x, double y, double scale = 1) {
    auto p = picture("opaque-square.svg", 100);
    p->x = x, p->y = y, p->scaleX = p->scaleY = scale;
    stage.addChild(p);
    return p;
  };
  const std::vector<Case> cases = {
      {"an opaque picture under the change", [&](Stage& s, Shape&) { square(s, 50, 50); }, true},
      {"an opaque picture scaled up, rasterised at its scale",
       [&](Stage& s, Shape&) { square(s, 20, 20, 2); }, true},
      {"an opaque picture scaled unevenly, rasterised at its scales",
       [&](Stage& s, Shape&) { square(s, 50, 50, 1.1)->scaleY = 0.9; }, true},
      {"the picture half transparent", [&](Stage& s, Shape&) { square(s, 50, 50)->alpha = 0.5; },
       false},
      {"the change reaching past the picture's edge",
       [&](Stage& s, Shape& mover) {
         // The mover then runs from 140 to 153, past the square's right edge at 150.
         square(s, 50, 50);
         mover.x = 140;
       },
       false},
      {"the picture turned", [&](Stage& s, Shape&) { square(s, 50, 50)->rotation = 10; }, false},
      {"the picture masked",
       [&](Stage& s, Shape&) {
         auto p = square(s, 50, 50);
         auto mask = filledRect(BLACK, 0, 0, 300, 200);
         s.addChild(mask);
         p->setMask(mask);
       },
       false},
      {"the picture with transparent parts there",
       [&](Stage& s, Shape& mover) {
         auto p = picture("half-disc.svg", 40);
         // Scaled by 4, the 40-pixel picture spans x 50 to 210 and y 20 to 180, so its bounds hold
         // the mover's area at 160 while the picture itself is not opaque there.
         p->x = 50, p->y = 20, p->scaleX = p->scaleY = 4;
         s.addChild(p);
         mover.x = 160;
       },
       false},
      {"a drawing under the picture reaching there",
       [&](Stage& s, Shape&) {
         s.addChild(filledRect(BLUE, 80, 80, 5, 5));
         square(s, 50, 50);
       },
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case starts from an empty stage; the mover is made anew and added only after build, so
    // it is drawn last, on top.
    stage().removeChildren();
    auto mover = filledRect(RED, 0, 0, 10, 10);
    mover->x = 90, mover->y = 90;
    c.build(stage(), *mover);
    stage().addChild(mover);
    // A new renderer per case, so the first render draws everything and only the second, after the
    // move, is partial; its damage spans the old and new squares, about x 90 to 103 and y 90 to
    // 100.
    Renderer renderer(300, 200);
    ASSERT_TRUE(renderer.render(stage()));
    mover->x += 3;
    ASSERT_TRUE(renderer.render(stage()));
    ASSERT_FALSE(renderer.damage().empty());
    if (c.covered) {
      // Covered: the picture drawn first fills all of the damage, so nothing is cleared; otherwise
      // the whole damage is cleared to white.
      EXPECT_TRUE(renderer.cleared().empty());
    } else {
      EXPECT_EQ(renderer.cleared(), renderer.damage());
    }
    // A reference made from scratch; the partial redraw must match it exactly.
    Renderer full(300, 200);
    full.redraw(stage());
    EXPECT_TRUE(samePixels(renderer, full));
  }
}

}  // namespace
