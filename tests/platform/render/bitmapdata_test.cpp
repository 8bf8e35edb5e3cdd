/*
 * Tests BitmapData: how pixels survive storage and come back, how pixel rectangles are clipped,
 * and which calls throw errors for bad sizes or short input. It also covers how draw places a
 * display object, its children and their masks, how a drawing put off until wanted matches draw
 * under the change stamp, and how disposal ends all of this. The last tests render a Bitmap on the
 * stage to check disposal, smoothing and snapping to whole pixels.
 */
#include "platform/render/BitmapData.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/display/Shape.h"
#include "platform/display/Sprite.h"
#include "platform/render/Bitmap.h"
#include "platform/render/Renderer.h"
#include "platform/system/Error.h"
#include "tests/platform/render/RenderTestSupport.h"
#include "tests/support/PlatformFixture.h"

using namespace platform;
using namespace render_test;

namespace {

class BitmapDataTest : public testing_support::PlatformFixture {};

TEST_F(BitmapDataTest, SetVectorThenGetVectorGivesBackUnmultipliedPixels) {
  // Values whose colour survives the premultiplied storage exactly, and a fully
  // transparent pixel, whose colour is not kept.
  const std::vector<uint32_t> in = {0xFF123456, 0x80FF0000, 0x80123456,
                                    0x40FFFFFF, 0x00FFFFFF, 0xFF000000};
  const std::vector<uint32_t> out = {0xFF123456, 0x80FF0000, 0x80123456,
                                     0x40FFFFFF, 0x00000000, 0xFF000000};
  // The bitmap is 3 by 2, transparent and filled with 0, so the six input values cover it row by
  // row.
  BitmapData bd(3, 2, true, 0);
  bd.setVector(bd.rect(), in);
  EXPECT_EQ(bd.getVector(bd.rect()), out);
  EXPECT_EQ(bd.getPixel32(1, 0), 0x80FF0000u);
  EXPECT_EQ(bd.getPixel32(0, 1), 0x40FFFFFFu);  // row by row: (0, 1) is the fourth
  // x 3 is past the width of 3; reads outside the bitmap give 0 rather than throwing.
  EXPECT_EQ(bd.getPixel32(3, 0), 0u);
  EXPECT_EQ(bd.getPixel32(-1, 0), 0u);
}

TEST_F(BitmapDataTest, ColoursUnderLowAlphaComeBackRounded) {
  BitmapData bd(1, 1);
  for (uint32_t a : {0x01u, 0x07u, 0x10u, 0x33u}) {
    const uint32_t px = (a << 24) | 0x00C86432;
    bd.setVector(bd.rect(), {px});
    const uint32_t got = bd.getPixel32(0, 0);
    EXPECT_EQ(got >> 24, a);
    // The lower the alpha, the more colour is lost, so the tolerance is 255/a. For a = 0x07 that
    // is 36, for 0x10 it is 15, for 0x33 it is 5, and for 0x01 it is 255, so any colour passes.
    EXPECT_TRUE(near(got, px, static_cast<int>(255 / a))) << hex(got) << " for " << hex(px);
  }
}

TEST_F(BitmapDataTest, PixelRectanglesAreClippedToTheBitmap) {
  BitmapData bd(4, 4, true, 0xFF0000FF);
  // The rectangle {2, 2, 10, 10} is clipped to the 2 by 2 corner of the 4 by 4 bitmap, so four
  // values fill it exactly.
  bd.setVector({2, 2, 10, 10}, {0xFFFF0000, 0xFFFF0000, 0xFFFF0000, 0xFFFF0000});
  EXPECT_EQ(bd.getPixel32(1, 1), 0xFF0000FFu);
  EXPECT_EQ(bd.getPixel32(3, 3), 0xFFFF0000u);
  // The rectangle is clipped to columns 0 and 1 of row 3, which gives two pixels.
  EXPECT_EQ(bd.getVector({-2, 3, 4, 5}), (std::vector<uint32_t>{0xFF0000FF, 0xFF0000FF}));
  EXPECT_TRUE(bd.getVector({5, 5, 2, 2}).empty());
}

TEST_F(BitmapDataTest, TooFewElementsForSetVectorIsARangeErrorAndWritesNothing) {
  BitmapData bd(2, 2, true, 0xFF00FF00);
  // Three values for four pixels throw before anything is written, so pixel (0, 0) keeps its fill.
  EXPECT_THROW(bd.setVector(bd.rect(), {0xFFFF0000, 0xFFFF0000, 0xFFFF0000}), RangeError);
  EXPECT_EQ(bd.getPixel32(0, 0), 0xFF00FF00u);
  // More than enough is fine: the rest is ignored.
  bd.setVector(bd.rect(), std::vector<uint32_t>(5, 0xFFFF0000));
  EXPECT_EQ(bd.getPixel32(1, 1), 0xFFFF0000u);
}

TEST_F(BitmapDataTest, AnOpaqueBitmapKeepsEveryPixelOpaque) {
  // A fill with alpha 0 on an opaque bitmap reads back with alpha FF.
  BitmapData bd(2, 1, false, 0x00336699);
  EXPECT_FALSE(bd.transparent());
  EXPECT_EQ(bd.getPixel32(0, 0), 0xFF336699u);
  bd.setVector(bd.rect(), {0x10FF0000, 0x00000000});
  // Written alphas are replaced too: 0x10FF0000 becomes 0xFFFF0000, and 0x00000000 becomes opaque
  // black.
  EXPECT_EQ(bd.getVector(bd.rect()), (std::vector<uint32_t>{0xFFFF0000, 0xFF000000}));
}

TEST_F(BitmapDataTest, SizesOutOfRangeAreRefused) {
  for (auto [w, h] : {std::pair{0, 10}, {10, 0}, {-1, 5}, {8192, 1}, {1, 100000}}) {
    // Zero or negative sizes, a width of 8192 and a height of 100000 are all refused.
    EXPECT_THROW(BitmapData(w, h), ArgumentError) << w << "x" << h;
  }
}

TEST_F(BitmapDataTest, DrawUsesTheSourcesOwnSpaceAndCutsOffTheRest) {
  auto page = std::make_shared<Sprite>();
  page->x = 300;  // the page's own place, scale and alpha play no part
  page->scaleX = 3;
  page->alpha = 0.2;
  page->visible = false;
  auto square = filledRect(0xFF0000, 0, 0, 10, 10);
  square->x = 5;
  square->y = 5;
  square->scaleX = 2;  // but its children's transforms do
  page->addChild(square);
  stage().addChild(page);

  BitmapData bd(20, 12, true, 0x00FFFFFF);
  bd.draw(*page);
  // The square covers x 5 to 25 (10 wide, scaled by 2) and y 5 to 15. Pixel (2, 2) lies outside it
  // and keeps the transparent fill, which reads as 0.
  EXPECT_EQ(bd.getPixel32(2, 2), 0u);
  EXPECT_EQ(bd.getPixel32(6, 6), 0xFFFF0000u);
  EXPECT_EQ(bd.getPixel32(19, 11), 0xFFFF0000u);  // the square runs on past the edge
}

// A drawing put off until the pixels are wanted gives the pixels draw() gives, whichever
// use wants them first, under the change stamp taken when it was asked for.
TEST_F(BitmapDataTest, ADrawingPutOffGivesThePixelsOfDrawWhenFirstWanted) {
  auto art = std::make_shared<Sprite>();
  auto square = filledRect(0x3366CC, 0, 0, 6, 4);
  square->x = 2;
  art->addChild(square);
  BitmapData drawn(10, 6, true, 0);
  drawn.draw(*art);
  // The result of drawing at once is the reference that every deferred case must match.
  const std::vector<uint32_t> expected = drawn.getVector(drawn.rect());

  // A pixel written or drawn on the square must stay over it, not be drawn over.
  using Use = void (*)(BitmapData&);
  struct Case {
    const char* name;
    Use use;
    bool greenOnTheSquare;
  };
  const Case cases[] = {
      {"shown", [](BitmapData& b) { b.surface(); }, false},
      {"read", [](BitmapData& b) { b.getPixel32(0, 0); }, false},
      {"written",
       [](BitmapData& b) {
         b.setVector({3, 1, 1, 1}, {0xFF00FF00});
       },
       true},
      {"drawn on", [](BitmapData& b) { b.draw(*filledRect(0x00FF00, 3, 1, 1, 1)); }, true},
  };
  for (const auto& [name, use, greenOnTheSquare] : cases) {
    SCOPED_TRACE(name);
    BitmapData later(10, 6, true, 0);
    const uint64_t before = later.changeStamp();
    later.drawWhenWanted(art);
    const uint64_t asked = later.changeStamp();
    // Asking for a drawing that is put off already takes a new change stamp, before any pixel is
    // drawn.
    EXPECT_NE(asked, before) << "the pixels it stands for have changed";
    use(later);
    std::vector<uint32_t> want = expected;
    if (greenOnTheSquare) {
      // Row 1, column 3 of a bitmap 10 wide is element 13.
      want[1 * 10 + 3] = 0xFF00FF00u;
    } else {
      EXPECT_EQ(later.changeStamp(), asked) << "drawing what it stood for changes nothing";
    }
    EXPECT_EQ(later.getVector(later.rect()), want);
  }
  BitmapData gone(10, 6, true, 0);
  gone.drawWhenWanted(art);
  gone.dispose();
  // A drawing put off and then disposed of gives no surface.
  EXPECT_EQ(gone.surface(), nullptr);
}

TEST_F(BitmapDataTest, DrawPlacesMasksByTheirStagePosition) {
  auto page = std::make_shared<Sprite>();
  page->x = 100;
  auto content = filledRect(0x0000FF, 0, 0, 20, 20);
  auto mask = filledRect(0, 0, 0, 10, 20);
  mask->x = 10;  // covers the right half of the content
  page->addChild(content);
  page->addChild(mask);
  content->setMask(mask);
  stage().addChild(page);

  BitmapData bd(20, 20, true, 0);
  bd.draw(*page);
  // The page's x of 100 plays no part. The mask covers x 10 to 20, so (5, 5) stays empty and (15,
  // 5) is blue.
  EXPECT_EQ(bd.getPixel32(5, 5), 0u);
  EXPECT_EQ(bd.getPixel32(15, 5), 0xFF0000FFu);
}

TEST_F(BitmapDataTest, AnObjectMaskedByItsOwnParentDrawsWithoutEndlessRecursion) {
  auto parent = std::make_shared<Sprite>();
  parent->addChild(filledRect(0xFF0000, 0, 0, 10, 10));
  auto child = std::make_shared<Sprite>();
  child->addChild(filledRect(0x0000FF, 10, 0, 10, 10));
  parent->addChild(child);
  // The child's mask is its own parent, which contains the child, so drawing the parent reaches
  // the parent again through the mask.
  child->setMask(parent);
  BitmapData bd(20, 10, true, 0);
  bd.draw(*parent);
  EXPECT_EQ(bd.getPixel32(5, 5), 0xFFFF0000u);
  child->setMask(nullptr);  // the parent owns the child, which owns its mask: a cycle
}

TEST_F(BitmapDataTest, ADisposedBitmapDrawsNothingAndRefusesPixelWork) {
  auto data = std::make_shared<BitmapData>(10, 10, true, 0xFFFF0000);
  auto shown = std::make_shared<Bitmap>(data);
  shown->x = 20;
  shown->y = 20;
  stage().addChild(shown);
  Renderer renderer(64, 64);
  renderer.render(stage());
  // The 10 by 10 bitmap at (20, 20) covers (25, 25).
  EXPECT_EQ(renderer.pixel(25, 25), RED);

  data->dispose();
  renderer.render(stage());
  // Once disposed of, nothing is drawn, and the white background shows through.
  EXPECT_EQ(renderer.pixel(25, 25), WHITE);
  EXPECT_EQ(data->width(), 0);
  EXPECT_EQ(shown->width(), 0);
  // A pixel read gives 0, but vector reads and writes and draw throw ArgumentError.
  EXPECT_EQ(data->getPixel32(0, 0), 0u);
  EXPECT_THROW(data->getVector({0, 0, 1, 1}), ArgumentError);
  EXPECT_THROW(data->setVector({0, 0, 1, 1}, {0}), ArgumentError);
  EXPECT_THROW(data->draw(*shown), ArgumentError);
  data->dispose();  // twice is harmless
}

TEST_F(BitmapDataTest, SmoothingBlendsAScaledPictureAndItsAbsenceKeepsPixelsSharp) {
  auto data = std::make_shared<BitmapData>(2, 1, true, 0);
  // Scaled by 16, the black pixel covers x 0 to 16 and the white one x 16 to 32, so x 14 lies near
  // their boundary.
  data->setVector(data->rect(), {0xFF000000, 0xFFFFFFFF});
  Renderer renderer(64, 16);
  for (const bool smoothing : {false, true}) {
    stage().removeChildren();
    auto bmp = std::make_shared<Bitmap>(data, PixelSnapping::AUTO, smoothing);
    bmp->scaleX = 16;
    bmp->scaleY = 16;
    stage().addChild(bmp);
    renderer.render(stage());
    // Just left of the boundary between the two source pixels.
    const int grey = channel(renderer.pixel(14, 8), 16);
    if (smoothing) {
      // With smoothing, white blends in, so the red channel rises above 10; without it, the pixel
      // stays pure black.
      EXPECT_GT(grey, 10);
    } else {
      EXPECT_EQ(grey, 0);
    }
  }
}

TEST_F(BitmapDataTest, AnUnscaledBitmapSnapsToWholePixels) {
  auto data = std::make_shared<BitmapData>(4, 4, true, 0xFF0000FF);
  auto bmp = std::make_shared<Bitmap>(data, PixelSnapping::AUTO, true);
  // Snapping takes x 10.4 to 10 and y 10.6 to 11, so the 4 by 4 picture covers x 10 to 13 and y 11
  // to 14, as the four checks below confirm.
  bmp->x = 10.4;
  bmp->y = 10.6;
  stage().addChild(bmp);
  Renderer renderer(32, 32);
  renderer.render(stage());
  EXPECT_EQ(renderer.pixel(10, 11), BLUE);
  EXPECT_EQ(renderer.pixel(13, 14), BLUE);
  EXPECT_EQ(renderer.pixel(14, 14), WHITE);
  EXPECT_EQ(renderer.pixel(10, 10), WHITE);
}

}  // namespace
