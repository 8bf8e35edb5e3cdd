#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/text/Fonts.h"
#include "services/shelf/EmbeddedAssets.h"
#include "services/shelf/TextPicture.h"
#include "services/shelf/UIShelf.h"
#include "tests/services/shelf/ShelfFixture.h"
#include "tests/support/PlatformFixture.h"

using org::tuv::utils::morebtn::AlertFont__font;
using org::tuv::utils::morebtn::ShelfFont__font;
using org::tuv::utils::morebtn::TextPicture;
using org::tuv::utils::morebtn::UIShelf;

namespace {

class ShelfViewTest : public testing_support::PlatformFixture {
 protected:
  void SetUp() override {
    PlatformFixture::SetUp();
    loop().reset(1024, 768);
  }
  shelf_testing::ShelfLibrary library;
};

TEST_F(ShelfViewTest, ANewShelfShowsOnlyTheTopOfItsTabBelowTheStage) {
  auto shelf = std::make_shared<UIShelf>(&stage(), 1024, 768);
  shelf->y = 768;
  stage().addChild(shelf);
  EXPECT_EQ(shelf->shelfHeight(), 548);
  EXPECT_FALSE(shelf->expand());
  EXPECT_EQ(shelf->tiles(), nullptr);

  // Bottom first: the wood, the content, the plank, the tab, the content's mask.
  ASSERT_EQ(shelf->numChildren(), 5);
  EXPECT_EQ(shelf->getChildAt(0)->height(), 548);
  EXPECT_EQ(shelf->getChildAt(1), shelf->holder());
  EXPECT_EQ(shelf->getChildAt(2)->height(), 46);
  EXPECT_EQ(shelf->getChildAt(3), shelf->tab());
  const auto tab = shelf->tab()->getBounds(&stage());
  EXPECT_EQ(tab.y, 768 - 39);
  EXPECT_EQ(tab.width, 1024);
  EXPECT_FALSE(shelf->tab()->mouseChildren);

  // The arrow points up, in the middle of the knob.
  EXPECT_EQ(shelf->icon()->parent(), shelf->tab());
  EXPECT_EQ(shelf->icon()->curentFrame(), 1);
  EXPECT_EQ(shelf->icon()->x, 512);
  EXPECT_EQ(shelf->icon()->y, 20.5);

  // Three empty boards, the lowest first; the content shows only within the wood.
  ASSERT_EQ(shelf->boards()->numChildren(), 3);
  const double boardY[] = {486, 263, 40};
  for (int i = 0; i < 3; ++i) EXPECT_EQ(shelf->boards()->getChildAt(i)->y, boardY[i]);
  const auto* mask = shelf->holder()->mask().get();
  ASSERT_NE(mask, nullptr);
  EXPECT_EQ(mask->parent(), shelf.get());
  shelf->y = 220;
  const auto wood = shelf->getChildAt(0)->getBounds(&stage());
  const auto shown = mask->getBounds(&stage());
  EXPECT_EQ(shown.x, wood.x);
  EXPECT_EQ(shown.y, wood.y);
  EXPECT_EQ(shown.width, 1024);
  EXPECT_EQ(shown.height, 548);
}

TEST_F(ShelfViewTest, TextsAreDrawnInTheirOwnFacesCentredOnTheOrigin) {
  EXPECT_EQ(platform::Fonts::resolve(ShelfFont__font).family, "Comfortaa");
  EXPECT_EQ(platform::Fonts::resolve(AlertFont__font).family, "Liberation Sans");

  const std::string texts[] = {"Zählen lernen", "Учим цифры", "pip - kin"};
  for (const auto& text : texts) {
    SCOPED_TRACE(text);
    // Without word wrap the picture is one line as wide as the text.
    TextPicture heading(ShelfFont__font, 0, 0, false, 0x5D2500, 27, 0, text);
    TextPicture plain(AlertFont__font, 0, 0, false, 0x5D2500, 27, 0, text);
    ASSERT_EQ(heading.numChildren(), 1);
    const auto* picture = heading.getChildAt(0);
    EXPECT_GT(picture->width(), 27 * 3);
    EXPECT_LT(picture->height(), 27 * 2);
    EXPECT_EQ(picture->x, -picture->width() / 2);
    EXPECT_EQ(picture->y, -picture->height() / 2);
    // Two faces: the same text takes another width in each.
    EXPECT_NE(picture->width(), plain.getChildAt(0)->width());
  }

  // With word wrap the width stays and a longer name takes more lines.
  TextPicture shortName(ShelfFont__font, 150, 0, true, 0x6C3E02, 20, -3, "ABC");
  TextPicture longName(ShelfFont__font, 150, 0, true, 0x6C3E02, 20, -3,
                       "Весёлая математика для малышей");
  EXPECT_EQ(shortName.width(), 150);
  EXPECT_EQ(longName.width(), 150);
  EXPECT_GT(longName.height(), shortName.height() * 2);

  // A name of any length is cut at the largest picture rather than refused.
  std::string words;
  for (int i = 0; i < 3000; ++i) words += "Game Spiel Игра ";
  TextPicture endless(ShelfFont__font, 150, 0, true, 0x6C3E02, 20, -3, words);
  EXPECT_EQ(endless.height(), 8191);
}

}  // namespace
