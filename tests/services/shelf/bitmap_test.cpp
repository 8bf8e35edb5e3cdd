/*
 * Tests of BitmapClip and BitmapSprite, which show the shelf's embedded pictures, and of the
 * embedded pictures themselves. A clip holds a list of BitmapAssets as frames numbered from 1 and
 * always shows exactly one Bitmap child, placed by an anchor. align moves that child at once.
 * setCurentAlign, setCurentFrame and setSmoothing only store values that the next gotoAndStop
 * applies. Each test also holds a ShelfLibrary, so the pictures' symbols are loaded and the
 * application directory is restored afterwards.
 */
#include "platform/render/Bitmap.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/render/BitmapData.h"
#include "services/shelf/EmbeddedAssets.h"
#include "services/shelf/bitmap/BitmapClip.h"
#include "services/shelf/bitmap/BitmapSprite.h"
#include "tests/services/shelf/ShelfFixture.h"
#include "tests/support/PlatformFixture.h"

using org::tuv::utils::BitmapAsset;
using org::tuv::utils::BitmapClip;
using org::tuv::utils::BitmapSprite;

namespace {

class BitmapUtilsTest : public testing_support::PlatformFixture {
 protected:
  // Two pictures of different sizes and shapes: the name plate (195 by 50) and the tab's
  // arrow (21 by 21).
  std::shared_ptr<BitmapClip> clip() {
    return std::make_shared<BitmapClip>(
        std::vector<BitmapAsset>{org::tuv::utils::morebtn::IconTile__titleBack,
                                 org::tuv::utils::morebtn::UIShelf__showIcon});
  }

  // A member so the library is in place before any clip is built and is released when the test
  // object goes.
  shelf_testing::ShelfLibrary library;
};

TEST_F(BitmapUtilsTest, ANewClipShowsFrameOneCentredAndSmoothed) {
  auto c = clip();
  EXPECT_EQ(c->curentFrame(), 1);
  EXPECT_EQ(c->curentAlign(), BitmapClip::CENTER);
  EXPECT_TRUE(c->smoothing());
  EXPECT_EQ(c->total(), 2);
  ASSERT_EQ(c->numChildren(), 1);
  auto* b = c->bitmap();
  ASSERT_EQ(c->getChildAt(0), b);
  EXPECT_EQ(b->width(), 195);
  EXPECT_EQ(b->height(), 50);
  // Centred means half the size back: 195 / 2 = 97.5 across and 50 / 2 = 25 down.
  EXPECT_EQ(b->x, -97.5);
  EXPECT_EQ(b->y, -25);
  EXPECT_TRUE(b->smoothing);
  // The picture is drawn, not blank: the plate's middle is opaque.
  EXPECT_EQ(b->bitmapData->getPixel32(97, 25) >> 24, 0xFFu);
}

TEST_F(BitmapUtilsTest, EachAnchorPutsTheOriginAtItsPointOfThePicture) {
  struct Case {
    int anchor;
    double x, y;
  };
  // x is 0, minus half of 195, or minus all of it; y is 0 or minus half of 50.
  const Case cases[] = {
      {BitmapClip::LEFT, 0, -25},         {BitmapClip::CENTER, -97.5, -25},
      {BitmapClip::RIGHT, -195, -25},     {BitmapClip::TOP_LEFT, 0, 0},
      {BitmapClip::TOP_CENTER, -97.5, 0}, {BitmapClip::TOP_RIGHT, -195, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.anchor);
    auto bc = clip();
    bc->align(c.anchor);
    EXPECT_EQ(bc->bitmap()->x, c.x);
    EXPECT_EQ(bc->bitmap()->y, c.y);
    EXPECT_EQ(bc->curentAlign(), c.anchor);
    // A value that is no anchor changes nothing.
    for (int wrong : {0, 7, -2}) {
      bc->align(wrong);
      EXPECT_EQ(bc->curentAlign(), c.anchor);
      EXPECT_EQ(bc->bitmap()->x, c.x);
      EXPECT_EQ(bc->bitmap()->y, c.y);
    }
  }
}

TEST_F(BitmapUtilsTest, TheAnchorInForceMovesNothingUntilTheNextFrameIsShown) {
  auto c = clip();
  c->setCurentAlign(BitmapClip::TOP_LEFT);
  // The anchor is only stored, so the plate stays centred. Once frame 2 is shown, the 21-wide
  // arrow sits at 0,0.
  EXPECT_EQ(c->bitmap()->x, -97.5);
  EXPECT_EQ(c->bitmap()->y, -25);
  c->gotoAndStop(2);
  EXPECT_EQ(c->bitmap()->width(), 21);
  EXPECT_EQ(c->bitmap()->x, 0);
  EXPECT_EQ(c->bitmap()->y, 0);

  // The frame number and the smoothing are numbers too, until a frame is shown.
  c->setCurentFrame(1);
  c->setSmoothing(false);
  EXPECT_EQ(c->bitmap()->width(), 21);
  EXPECT_TRUE(c->bitmap()->smoothing);
  // Frame 1 is asked for again, so the stored frame is not what shows it. It is gotoAndStop that
  // applies the stored smoothing.
  c->gotoAndStop(1);
  EXPECT_EQ(c->bitmap()->width(), 195);
  EXPECT_FALSE(c->bitmap()->smoothing);
}

TEST_F(BitmapUtilsTest, ShowingAFrameAgainReplacesThePictureAndNeverHoldsTwo) {
  auto c = clip();
  for (int frame : {1, 1, 2, 2, 1}) {
    SCOPED_TRACE(frame);
    const auto* before = c->bitmap();
    c->gotoAndStop(frame);
    ASSERT_EQ(c->numChildren(), 1);
    EXPECT_EQ(c->getChildAt(0), c->bitmap());
    // Every gotoAndStop builds a new Bitmap, even for the frame already shown.
    EXPECT_NE(c->bitmap(), before);
    EXPECT_EQ(c->bitmap()->bitmapData->width(), frame == 1 ? 195 : 21);
    EXPECT_EQ(c->curentFrame(), frame);
    // Centred by default: -97.5 for the plate, -10.5 for the arrow.
    EXPECT_EQ(c->bitmap()->x, -c->bitmap()->width() / 2);
  }
  // Frames outside the list are refused, the picture stays.
  const auto* shown = c->bitmap();
  for (int frame : {0, 3, -1}) c->gotoAndStop(frame);
  EXPECT_EQ(c->bitmap(), shown);
  // The last valid frame shown was 1, and the refused calls leave it.
  EXPECT_EQ(c->curentFrame(), 1);
}

TEST_F(BitmapUtilsTest, ABitmapSpriteIsCentredUnlessToldOtherwise) {
  struct Case {
    bool given, center;
    double x, y;
  };
  // Centring puts x at minus half of 194 and y at minus half of 175. This holds when center is
  // left out and when it is true.
  const Case cases[] = {{false, true, -97, -87.5}, {true, true, -97, -87.5}, {true, false, 0, 0}};
  for (const auto& c : cases) {
    auto picture =
        std::make_shared<platform::Bitmap>(org::tuv::utils::morebtn::IconTile__iconBack.create());
    // A fresh Bitmap is not smoothed. The sprite turns smoothing on.
    EXPECT_FALSE(picture->smoothing);
    auto s = c.given ? std::make_shared<BitmapSprite>(picture, c.center)
                     : std::make_shared<BitmapSprite>(picture);
    ASSERT_EQ(s->numChildren(), 1);
    EXPECT_EQ(s->getChildAt(0), picture.get());
    EXPECT_TRUE(picture->smoothing);
    EXPECT_EQ(picture->x, c.x);
    EXPECT_EQ(picture->y, c.y);
  }
}

TEST_F(BitmapUtilsTest, EveryEmbeddedPictureFillsItsSize) {
  using namespace org::tuv::utils::morebtn;
  const BitmapAsset* pictures[] = {
      &UIShelf__back,       &UIShelf__backHead,     &UIShelf__shelf,     &UIShelf__showBtn,
      &UIShelf__showIcon,   &UIShelf__hideIcon,     &IconTile__iconBack, &IconTile__iconLightClass,
      &IconTile__titleBack, &UIMoreAlert__alertBack};
  for (const auto* p : pictures) {
    SCOPED_TRACE(p->className());
    // The drawing is as large as the picture: it fills the frame, and nothing is cut off.
    auto art = platform::Symbols::create(p->className());
    ASSERT_NE(art, nullptr);
    // Bounds in the drawing's own space, so any offset shows up as a nonzero x or y.
    const auto bounds = art->getBounds(art.get());
    EXPECT_EQ(bounds.x, 0);
    EXPECT_EQ(bounds.y, 0);
    EXPECT_EQ(bounds.width, p->width());
    EXPECT_EQ(bounds.height, p->height());
    auto data = p->create();
    EXPECT_EQ(data->width(), p->width());
    EXPECT_EQ(data->height(), p->height());
    uint32_t alpha = 0;
    // ORing every pixel's alpha gives nonzero if at least one pixel is not fully transparent.
    for (uint32_t px : data->getVector(data->rect())) alpha |= px >> 24;
    EXPECT_NE(alpha, 0u);
  }
}

}  // namespace
