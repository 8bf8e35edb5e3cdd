/*
 * Tests the gallery screen after it is opened from the menu at an iPhone or iPad screen height. On
 * iPhone it checks a strip of ten flat page bitmaps, the bird placed over the zero page, and the
 * background showing through transparent pixels. On iPad it checks each page's position and
 * localized caption in two languages, then the toad and the bird on the background. Pixels are
 * compared by drawing objects into fresh transparent bitmaps.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/render/Bitmap.h"
#include "platform/render/BitmapData.h"
#include "platform/text/TextField.h"
#include "tests/activities/gallery/GalleryFixture.h"

using platform::Bitmap;
using platform::BitmapData;
using platform::MovieClip;

namespace {

class GalleryPagesTest : public testing_support::GalleryFixture {
 protected:
  // The picture of an object drawn on its own, in its own space.
  static uint32_t pixel(const platform::DisplayObject& o, int x, int y, int w, int h) {
    // The bitmap is transparent and starts at 0, so a pixel nothing covers reads 0; the object is
    // drawn in its own coordinates, not where it sits on the stage.
    BitmapData shot(w, h, true, 0);
    shot.draw(o);
    return shot.getPixel32(x, y);
  }
};

TEST_F(GalleryPagesTest, TheIphoneStripIsTenDistinctFlatPagesWithTheBirdOverTheZero) {
  auto* screen = open(IPHONE);
  ASSERT_NE(screen, nullptr);
  auto* strip = screen->iphoneStrip();
  ASSERT_NE(strip, nullptr);
  EXPECT_EQ(screen->ipadStrip(), nullptr);

  std::vector<std::vector<uint32_t>> pages;
  for (const auto& child : strip->children()) {
    auto* page = dynamic_cast<Bitmap*>(child.get());
    // Only Bitmap children are pages; anything else in the strip, such as the bird, is skipped and
    // does not advance the index.
    if (!page) continue;
    SCOPED_TRACE("page " + std::to_string(pages.size()));
    ASSERT_NE(page->bitmapData, nullptr);
    EXPECT_EQ(page->bitmapData->width(), 480);
    EXPECT_EQ(page->bitmapData->height(), 320);
    EXPECT_TRUE(page->bitmapData->transparent());
    // Pages sit side by side 480 apart in child order: page 3 is at x 1440.
    EXPECT_EQ(page->x, 480.0 * pages.size());
    EXPECT_EQ(page->y, 0);
    // The whole pixel rectangle is copied, so two pages differ if any pixel differs.
    pages.push_back(page->bitmapData->getVector(page->bitmapData->rect()));
  }
  ASSERT_EQ(pages.size(), 10u);
  // Each frame of the clip was drawn, not the same one ten times.
  for (size_t a = 0; a < pages.size(); ++a) {
    for (size_t b = a + 1; b < pages.size(); ++b) EXPECT_NE(pages[a], pages[b]) << a << " " << b;
  }

  // The bird lies in the strip over the zero page, so it moves with it.
  auto* bird = screen->iphoneBird();
  ASSERT_NE(bird, nullptr);
  EXPECT_EQ(bird->parent(), strip);
  // 4320 is 9 × 480, the x of the tenth page, the zero.
  EXPECT_EQ(bird->x, 4320);
  // Scrolling the strip by that amount brings the zero page to the screen's left edge; the bird
  // must then lie within the 480-wide view.
  strip->x = -4320;
  const auto seen = bird->getBounds(&stage());
  EXPECT_GE(seen.x, 0);
  EXPECT_LE(seen.right(), 480);
}

TEST_F(GalleryPagesTest, WhatAPageLeavesEmptyShowsTheBackground) {
  auto* screen = open(IPHONE);
  ASSERT_NE(screen, nullptr);
  auto* first = dynamic_cast<Bitmap*>(screen->iphoneStrip()->getChildAt(0));
  ASSERT_NE(first, nullptr);
  // Sky above page 1 is empty; the digit 1 stands in the middle of the right half.
  const int skyX = 240, skyY = 20, digitX = 335, digitY = 168;
  // The top byte is alpha: 0 is fully transparent in the sky, 0xff fully opaque on the digit.
  EXPECT_EQ(first->bitmapData->getPixel32(skyX, skyY) >> 24, 0u);
  EXPECT_EQ(first->bitmapData->getPixel32(digitX, digitY) >> 24, 0xffu);

  const auto& background = *screen->background();
  // Where the page is transparent the screen shows exactly the background; on the digit it does
  // not.
  EXPECT_EQ(pixel(*screen, skyX, skyY, 480, 320), pixel(background, skyX, skyY, 480, 320));
  EXPECT_NE(pixel(*screen, digitX, digitY, 480, 320), pixel(background, digitX, digitY, 480, 320));
}

TEST_F(GalleryPagesTest, EveryIpadPageHasItsCaptionAndTheZeroPageTheTenth) {
  for (const char* lang : {"en", "ru"}) {
    SCOPED_TRACE(lang);
    auto* screen = open(IPAD, lang);
    ASSERT_NE(screen, nullptr);
    const auto strings = cls::lang::Language::getInstanse()->Strings().child("LearnNumbers");
    for (int digit = 0; digit <= 9; ++digit) {
      SCOPED_TRACE(digit);
      auto* page = screen->ipadStrip()->page(digit);
      ASSERT_NE(page, nullptr);
      // iPad pages are 1024 apart with the zero last: the digit 3 is at 2048, the zero at 9 × 1024
      // = 9216.
      EXPECT_EQ(page->x, digit == 0 ? 9216 : (digit - 1) * 1024);
      auto* caption = page->getChild<platform::TextField>("Num_txt");
      ASSERT_NE(caption, nullptr);
      // The zero page reads its caption from the "Num10" string.
      const std::string expected =
          strings.child("Num" + std::to_string(digit == 0 ? 10 : digit)).text();
      EXPECT_FALSE(expected.empty());
      EXPECT_EQ(caption->text(), expected);
      // The caption fits its box, gutters included.
      EXPECT_LE(caption->textWidth() + 2 * platform::TextField::GUTTER, caption->width());
      // Height gets one pixel of slack that width does not.
      EXPECT_LE(caption->textHeight() + 2 * platform::TextField::GUTTER, caption->height() + 1);
    }
    EXPECT_NE(screen->ipadStrip()->page(0)->getChild<MovieClip>("birdus_mc"), nullptr);
    // The screen and the language are dropped before the next language so that open starts again
    // from nothing.
    main.reset();
    cls::lang::Language::resetForTests();
  }
}

TEST_F(GalleryPagesTest, TheToadCroaksAtEveryTapAndTheBirdFliesOffSilentlyOnce) {
  auto* screen = open(IPAD);
  ASSERT_NE(screen, nullptr);
  auto* background = screen->background();
  for (int i = 0; i < 3; ++i) {
    tap(background->toad2_mc);
    frames(30);
  }
  // spoken counts the log lines starting the toad's voice, so 3 means one start per tap.
  EXPECT_EQ(spoken("toadSound"), 3u);

  MovieClip* bird = background->bird_number_mc;
  ASSERT_NE(bird, nullptr);
  const auto perch = bird->getBounds(&stage());
  const double atX = perch.x + perch.width / 2, atY = perch.y + perch.height / 2;
  // Clearing the log here limits the later "sound start" check to the two taps on the bird.
  log.clear();
  tapAt(atX, atY);
  EXPECT_TRUE(bird->isPlaying());
  frames(140);
  // After 140 frames the bird rests stopped on frame 129; a second tap leaves it there, so the
  // fly-off plays only once.
  EXPECT_EQ(bird->currentFrame(), 129);
  EXPECT_FALSE(bird->isPlaying());
  // Nothing is left on the branch to tap.
  tapAt(atX, atY);
  frames(5);
  EXPECT_EQ(bird->currentFrame(), 129);
  for (const auto& line : log) EXPECT_EQ(line.find("sound start"), std::string::npos) << line;
}

TEST_F(GalleryPagesTest, TheIphoneBackgroundIsAPictureOnly) {
  auto* screen = open(IPHONE);
  ASSERT_NE(screen, nullptr);
  auto* background = screen->background();
  // The iPhone background is the "Iphone" frame, and none of its clips that take taps or move
  // exist.
  EXPECT_EQ(background->currentLabel(), "Iphone");
  EXPECT_FALSE(background->bird_number_mc);
  EXPECT_FALSE(background->toad2_mc);
  EXPECT_FALSE(background->Clouds_mc);
}

}  // namespace
