#include <gtest/gtest.h>

#include <string>

#include "assets/classes/DigitStrip.h"
#include "platform/display/Sprite.h"
#include "platform/display/Symbols.h"
#include "platform/display/VectorArt.h"
#include "platform/library/Library.h"
#include "platform/render/BitmapData.h"
#include "tests/support/PlatformFixture.h"

using namespace platform;

namespace {

// Where the gallery's button bar and the tracing screen put their chips: the left edges
// in the order ch1 ... ch9, ch0, all at y 693.05, each chip 124.05 x 252.05 at scale
// 0.323 x 0.159.
constexpr double kChipX[10] = {515.85, 562.10, 611.60, 657.85, 706.60,
                               752.85, 802.35, 848.60, 896.35, 942.60};
constexpr double kChipY = 693.05;
constexpr double kChipW = 124.05 * 0.323, kChipH = 252.05 * 0.159;

class DigitStripTest : public testing_support::PlatformFixture {
 protected:
  void SetUp() override {
    PlatformFixture::SetUp();
    Symbols::clear();
    Library::load(std::string(PIPKIN_SOURCE_DIR) + "/assets");
    registerDigitStrip();
  }
  void TearDown() override {
    Symbols::clear();
    PlatformFixture::TearDown();
  }

  // The picture whose art file ends with `file` among the strip's children.
  static DisplayObject* art(MovieClip& strip, const std::string& file) {
    for (const auto& c : strip.children()) {
      auto* a = dynamic_cast<VectorArt*>(c.get());
      const std::string& f = a ? a->def().file : "";
      if (f.size() >= file.size() && f.compare(f.size() - file.size(), file.size(), file) == 0) {
        return a;
      }
    }
    return nullptr;
  }
};

TEST_F(DigitStripTest, RestsOnFrameOneUntilMoved) {
  auto strip = std::dynamic_pointer_cast<Pipkin_fla::btn_Galery_Changer_180>(
      Symbols::create("_Pipkin_fla.btn_Galery_Changer_180"));
  ASSERT_TRUE(strip);
  EXPECT_EQ(strip->totalFrames(), 10);
  stage().addChild(strip);
  frames(5);
  EXPECT_EQ(strip->currentFrame(), 1);
  strip->gotoAndStop(7);
  frames(5);
  EXPECT_EQ(strip->currentFrame(), 7);
}

// Frame k marks the chip of page k (ch1 ... ch9, then ch0 on frame 10), and every digit
// is drawn inside its own chip, so a tap on a digit lands on the chip of that digit.
TEST_F(DigitStripTest, EachFrameMarksTheChipOfItsPage) {
  auto strip =
      std::dynamic_pointer_cast<MovieClip>(Symbols::create("_Pipkin_fla.btn_Galery_Changer_180"));
  ASSERT_TRUE(strip);
  for (int k = 1; k <= 10; ++k) {
    SCOPED_TRACE("frame " + std::to_string(k));
    strip->gotoAndStop(k);
    const double cx = kChipX[k - 1] + kChipW / 2, cy = kChipY + kChipH / 2;
    DisplayObject* marker = art(*strip, "marker.svg");
    ASSERT_NE(marker, nullptr);
    const Rectangle m = marker->getBounds(strip.get());
    EXPECT_NEAR(m.x + m.width / 2, cx, 0.5);
    EXPECT_NEAR(m.y + m.height / 2, cy, 0.5);

    DisplayObject* digit = art(*strip, "digit-" + std::to_string(k % 10) + ".svg");
    ASSERT_NE(digit, nullptr);
    const Rectangle d = digit->getBounds(strip.get());
    EXPECT_GE(d.x, kChipX[k - 1] - 0.5);
    EXPECT_LE(d.right(), kChipX[k - 1] + kChipW + 0.5);
    EXPECT_GE(d.y, kChipY - 0.5);
    EXPECT_LE(d.bottom(), kChipY + kChipH + 0.5);
  }
}

// The marker is smaller than the plate's rounded ends: on the first and last chip it sits
// inside the end with a gap, not on its rim.
TEST_F(DigitStripTest, TheMarkerSitsInsideThePlate) {
  auto strip =
      std::dynamic_pointer_cast<MovieClip>(Symbols::create("_Pipkin_fla.btn_Galery_Changer_180"));
  ASSERT_TRUE(strip);
  const Rectangle p = art(*strip, "plate.svg")->getBounds(strip.get());
  for (int k : {1, 10}) {
    SCOPED_TRACE("frame " + std::to_string(k));
    strip->gotoAndStop(k);
    const Rectangle m = art(*strip, "marker.svg")->getBounds(strip.get());
    EXPECT_GE(m.y - p.y, 4);
    EXPECT_GE(m.x - p.x, 4);
    EXPECT_GE(p.right() - m.right(), 4);
  }
}

// The 9 of the strip ends in a curl to the left at its foot, as a q does not: in the
// lowest fifth of the digit there is ink left of its middle.
TEST_F(DigitStripTest, TheNineCurlsAtItsFoot) {
  auto holder = std::make_shared<Sprite>();
  auto nine = Symbols::create("art:digit-strip/digit-9.svg");
  ASSERT_TRUE(nine);
  const Rectangle box = nine->getBounds(nine.get());
  nine->x = -box.x;
  nine->y = -box.y;
  holder->addChild(nine);
  const int w = static_cast<int>(std::ceil(box.width)), h = static_cast<int>(std::ceil(box.height));
  BitmapData shot(w, h, true, 0);
  shot.draw(*holder);
  int top = h, bottom = -1, left = w, right = -1;
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      if ((shot.getPixel32(x, y) & 0xFFFFFF) != 0x1565c0 || (shot.getPixel32(x, y) >> 24) < 200)
        continue;
      top = std::min(top, y), bottom = std::max(bottom, y);
      left = std::min(left, x), right = std::max(right, x);
    }
  }
  ASSERT_LT(top, bottom);
  const int foot = bottom - (bottom - top) / 5;
  int leftOfMiddle = 0;
  for (int y = foot; y <= bottom; ++y) {
    for (int x = left; x < (left + right) / 2; ++x) {
      leftOfMiddle += (shot.getPixel32(x, y) & 0xFFFFFF) == 0x1565c0;
    }
  }
  EXPECT_GT(leftOfMiddle, 10);
}

}  // namespace
