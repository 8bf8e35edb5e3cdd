#include "platform/text/TextField.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>

#include "platform/render/Renderer.h"
#include "platform/text/Fonts.h"
#include "tests/platform/render/RenderTestSupport.h"
#include "tests/support/PlatformFixture.h"

using namespace platform;
using namespace render_test;

namespace {

class TextFieldTest : public testing_support::PlatformFixture {
 protected:
  std::shared_ptr<TextField> field(const std::string& text, TextFormat format = {}) {
    auto f = std::make_shared<TextField>();
    TextFormat base{.font = "GillSansC", .size = 20, .color = 0x000000};
    base.merge(format);
    f->setDefaultTextFormat(base);
    f->setText(text);
    return f;
  }
};

TEST_F(TextFieldTest, TextHeightGrowsWithTheLinesAndTheLeading) {
  const double one = field("Ag")->textHeight();
  const double two = field("Ag\nAg")->textHeight();
  const double three = field("Ag\rAg\r\nAg")->textHeight();
  EXPECT_GT(one, 15);
  EXPECT_NEAR(two, 2 * one, 1);
  EXPECT_NEAR(three, 3 * one, 1);

  // Leading adds (or, negative, takes) that many pixels between lines.
  EXPECT_NEAR(field("Ag\nAg\nAg", {.leading = 6})->textHeight(), three + 12, 0.5);
  EXPECT_NEAR(field("Ag\nAg\nAg", {.leading = -3})->textHeight(), three - 6, 0.5);
  EXPECT_NEAR(field("Ag", {.leading = 6})->textHeight(), one, 0.5);
}

TEST_F(TextFieldTest, WordWrapBreaksLinesAtTheBoxWidth) {
  const std::string words = "one two three four five six seven eight";
  auto wrapped = field(words);
  wrapped->wordWrap = true;
  wrapped->setWidth(80);
  auto single = field(words);
  EXPECT_GT(wrapped->textHeight(), 3 * single->textHeight());
  EXPECT_LE(wrapped->textWidth(), 76);
  EXPECT_GT(single->textWidth(), 200);
  EXPECT_EQ(wrapped->width(), 80);

  // Changing the plain field after a layout takes effect at the next use.
  wrapped->wordWrap = false;
  EXPECT_NEAR(wrapped->textHeight(), single->textHeight(), 0.01);
}

TEST_F(TextFieldTest, AWordLongerThanALineBreaksAtItsLettersFillingEveryLine) {
  // Every broken line holds the same number of letters and the last one the rest, so the
  // number of lines follows from those two numbers. A word of 300,000 letters is laid out
  // as promptly as its length allows, where the work used to grow with the square of the
  // length (hours for this one).
  auto wrappedWord = [&](size_t letters) {
    auto f = field(std::string(letters, 'm'));
    f->wordWrap = true;
    f->setWidth(150);
    return f;
  };
  const double lineHeight = field("m")->textHeight();
  auto linesOf = [&](size_t letters) {
    return static_cast<int>(std::lround(wrappedWord(letters)->textHeight() / lineHeight));
  };
  size_t lastLine = 1;  // the most letters of an unbroken line
  while (linesOf(lastLine + 1) == 1) ++lastLine;
  size_t brokenLine = 1;  // the letters of a line that ends inside the word
  while (linesOf(lastLine + brokenLine + 1) == 2) ++brokenLine;
  ASSERT_GT(brokenLine, 3u);
  for (const size_t letters : {size_t{640}, size_t{5001}, size_t{300000}}) {
    SCOPED_TRACE(letters);
    auto f = wrappedWord(letters);
    const auto expected = 1 + (letters - lastLine + brokenLine - 1) / brokenLine;
    EXPECT_EQ(std::lround(f->textHeight() / lineHeight), static_cast<long>(expected));
    EXPECT_LE(f->textWidth(), 146);
  }
}

TEST_F(TextFieldTest, WidthAndHeightAreTheBoxNotAScale) {
  auto f = field("Hello");
  EXPECT_EQ(f->width(), 100);  // a new field's box
  EXPECT_EQ(f->height(), 100);
  f->setWidth(235);
  f->setHeight(44);
  EXPECT_EQ(f->width(), 235);
  EXPECT_EQ(f->height(), 44);
  EXPECT_EQ(f->scaleX, 1);
  EXPECT_EQ(f->scaleY, 1);
  EXPECT_TRUE(f->setNumber("width", 120));
  EXPECT_EQ(f->width(), 120);
  EXPECT_EQ(f->scaleX, 1);
}

TEST_F(TextFieldTest, AutoSizeFitsTheBoxToTheTextKeepingItsAnchor) {
  struct Case {
    std::string autoSize;
    double x;  // where a 200-wide box at x 100 ends up
  };
  auto probe = field("Caption");
  const double w = probe->textWidth() + 2 * TextField::GUTTER;
  const double h = probe->textHeight() + 2 * TextField::GUTTER;
  const Case cases[] = {
      {"none", 100}, {"left", 100}, {"center", 100 + (200 - w) / 2}, {"right", 300 - w}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.autoSize);
    auto f = field("Caption");
    f->x = 100;
    f->setWidth(200);
    f->setHeight(10);
    f->autoSize = c.autoSize;
    const bool fits = c.autoSize != "none";
    EXPECT_NEAR(f->width(), fits ? w : 200, 0.01);
    EXPECT_NEAR(f->height(), fits ? h : 10, 0.01);
    EXPECT_NEAR(f->x, c.x, 0.01);
  }

  // New text refits the box at once.
  auto right = field("");
  right->autoSize = "right";
  right->x = 300;  // the right edge of the 100-wide box is at 400, and stays there
  EXPECT_NEAR(right->width(), 4, 0.01);
  right->setText("Caption");
  EXPECT_NEAR(right->x, 400 - w, 0.01);

  // With word wrap only the height follows.
  auto wrapped = field("one two three four five six");
  wrapped->wordWrap = true;
  wrapped->autoSize = "left";
  wrapped->setWidth(150);
  wrapped->setHeight(0);
  EXPECT_EQ(wrapped->width(), 150);
  EXPECT_NEAR(wrapped->height(), wrapped->textHeight() + 4, 0.01);
  EXPECT_GT(wrapped->height(), 1.8 * h);  // two lines or more
}

TEST_F(TextFieldTest, NewTextTakesTheDefaultFormat) {
  auto f = field("small");
  const double normal = f->textHeight();
  f->setTextFormat({.size = 40});
  EXPECT_GT(f->textHeight(), 1.8 * normal);
  f->setText("small again");  // setTextFormat held only for the text it was applied to
  EXPECT_NEAR(f->textHeight(), normal, 0.01);
  f->setDefaultTextFormat({.size = 40});
  EXPECT_NEAR(f->textHeight(), normal, 0.01);  // until new text comes
  f->setText("big");
  EXPECT_GT(f->textHeight(), 1.8 * normal);
}

TEST_F(TextFieldTest, KerningAndLetterSpacingChangeTheWidth) {
  const double plain = field("AVAVAVAV")->textWidth();
  EXPECT_LT(field("AVAVAVAV", {.kerning = true})->textWidth(), plain);
  EXPECT_NEAR(field("AVAVAVAV", {.letterSpacing = 2})->textWidth(), plain + 16, 2.5);
  EXPECT_GT(field("AVAVAVAV", {.bold = true})->textWidth(), plain);
}

TEST_F(TextFieldTest, DrawsInItsColourAlignedInItsBoxWithADropShadow) {
  // A full block glyph gives solid rows to look for.
  const std::string block = "\u2588";
  auto f = field(block, {.size = 40, .color = 0x0000FF, .align = "right"});
  f->setWidth(200);
  f->setHeight(60);
  f->filters = {DropShadowFilter{
      .distance = 6, .angle = 90, .color = 0xFF0000, .alpha = 1, .blurX = 0, .blurY = 0}};
  stage().addChild(f);
  Renderer renderer(240, 100);
  renderer.render(stage());

  // The glyph sits at the right edge of the box, less the gutter.
  int left = -1, right = -1, bottom = -1;
  for (int x = 0; x < 240; ++x) {
    for (int y = 0; y < 100; ++y) {
      if (renderer.pixel(x, y) == BLUE) {
        if (left < 0) left = x;
        right = x;
        bottom = std::max(bottom, y);
      }
    }
  }
  ASSERT_GE(left, 0) << "no text drawn";
  EXPECT_GT(left, 150);
  EXPECT_GE(right, 190);
  EXPECT_LE(right, 198);
  // Below the glyph lies its shadow, 6 pixels down.
  const int mid = (left + right) / 2;
  EXPECT_TRUE(near(renderer.pixel(mid, bottom + 3), RED)) << hex(renderer.pixel(mid, bottom + 3));
  EXPECT_EQ(renderer.pixel(mid, bottom + 9), WHITE);
}

TEST_F(TextFieldTest, GameFaceNamesMapToShippedFamilies) {
  EXPECT_TRUE(Fonts::resolve("GillBold").bold);
  EXPECT_FALSE(Fonts::resolve("GillSansRegular").bold);
  EXPECT_EQ(Fonts::resolve("GillSansC").family, Fonts::resolve("gillsansregular").family);
  EXPECT_EQ(Fonts::resolve("No Such Face").family, Fonts::fallbackFamily());
  for (const char* face : {"GillSansC", "GillBold", "GillSansRegular", "BlissPro", "Corbel"}) {
    EXPECT_FALSE(Fonts::resolve(face).family.empty()) << face;
  }
}

}  // namespace
