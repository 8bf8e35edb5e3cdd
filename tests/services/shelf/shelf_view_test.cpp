#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/text/Fonts.h"
#include "services/shelf/EmbeddedAssets.h"
#include "services/shelf/IconTile.h"
#include "services/shelf/TextPicture.h"
#include "services/shelf/UIShelf.h"
#include "tests/services/shelf/ShelfFixture.h"
#include "tests/support/PlatformFixture.h"

using org::tuv::utils::morebtn::AlertFont__font;
using org::tuv::utils::morebtn::IconTile;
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

// A text fitted to its room: whole in type of `size` pixels or, when size is 0, its start
// with an ellipsis at the smallest size, 13 pixels.
struct FitCase {
  std::string text;
  int size;
};
void expectFitted(const org::tuv::utils::morebtn::FittedText& fit, const FitCase& c) {
  const std::string ellipsis = "\xE2\x80\xA6";
  if (c.size) {
    EXPECT_EQ(fit.text, c.text);
    EXPECT_EQ(fit.size, c.size);
    return;
  }
  EXPECT_EQ(fit.size, 13);
  ASSERT_GE(fit.text.size(), ellipsis.size());
  EXPECT_EQ(fit.text.substr(fit.text.size() - ellipsis.size()), ellipsis);
  const std::string start = fit.text.substr(0, fit.text.size() - ellipsis.size());
  EXPECT_EQ(c.text.compare(0, start.size(), start), 0);
}

TEST_F(ShelfViewTest, TheHeadingFitsBetweenTheNailsInSmallerTypeAndThenWithAnEllipsis) {
  std::string sentence, wide, russian;
  while (sentence.size() < 200) sentence += "Fun games for little ones ";
  sentence.resize(200);
  for (int i = 0; i < 200; ++i) wide += "W";
  for (int i = 0; i < 100; ++i) russian += "Ж";  // 200 bytes
  const FitCase cases[] = {
      {"More games", 27},
      {"Игры для малышей", 27},
      {"The best games for the little ones in the family: count, read and play", 25},
      {"Лучшие игры для самых маленьких: считаем, читаем, рисуем и играем вместе всей семьёй "
       "дома",
       16},
      {"The best games for the little ones in the family: count, read, draw, sing, play, learn "
       "and laugh together every day at home",
       14},
      {sentence, 0},
      {wide, 0},
      {russian, 0},
      {std::string(100000, 'i'), 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text.substr(0, 60));
    auto shelf = std::make_shared<UIShelf>(&stage(), 1024, 768);
    shelf->y = 220;
    stage().addChild(shelf);
    shelf->createIcons(org::tuv::utils::morebtn::Catalogue{c.text, {}});

    // Clear of the nails (at 46 and 978, 6 pixels round) and on the plank.
    const auto box = shelf->heading()->getBounds(shelf.get());
    EXPECT_GE(box.x, 52 + 4);
    EXPECT_LE(box.x + box.width, 972 - 4);
    EXPECT_GE(box.y, 2);
    EXPECT_LE(box.y + box.height, 44);
    expectFitted(shelf->headingFit(), c);
    if (!c.size) {
      EXPECT_GT(box.width, 700);  // as much as fits
    }
    stage().removeChild(shelf.get());
  }

  // A heading that fits keeps its place: its middle 2 pixels below the half of its height.
  auto shelf = std::make_shared<UIShelf>(&stage(), 1024, 768);
  shelf->createIcons(org::tuv::utils::morebtn::Catalogue{"More games", {}});
  const TextPicture plain(ShelfFont__font, 0, 0, false, 0x5D2500, 27, 0, "More games");
  EXPECT_EQ(shelf->heading()->width(), plain.width());
  EXPECT_EQ(shelf->heading()->x, 512);
  EXPECT_EQ(shelf->heading()->y, plain.height() / 2 + 2);
}

class TileNameTest : public shelf_testing::ShelfFixture {};

TEST_F(TileNameTest, NamesStayOnTheirPlatesInSmallerTypeAndThenWithAnEllipsis) {
  const std::string ellipsis = "\xE2\x80\xA6";
  std::string marks = "a";  // one letter under twenty thousand accents: a single cluster
  for (int i = 0; i < 20000; ++i) marks += "\xCC\x81";
  struct Case {
    std::string name;
    bool whole;  // shown whole, else its start with an ellipsis
  };
  const Case cases[] = {
      {"ABC", true},
      {"Game 0", true},
      {"Zählen lernen mit Pip und Kin", true},
      {"Весёлая математика для малышей", false},  // would take type under 13 pixels
      {"Математика", true},
      {"Супермегаудивительнейшая", false},
      {"Supercalifragilisticexpialidocious", false},
      {"Большое приключение маленького ёжика в волшебном лесу у реки", false},
      {"The Great Big Adventure of the Little Hedgehog in the Magic Forest", false},
      {std::string(100000, 'a'), false},
      {marks, false},
  };
  servePicture(0);
  const auto reference =
      std::make_shared<TextPicture>(ShelfFont__font, 150, 0, true, 0x6C3E02, 20, -3, "ABC");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name.substr(0, 80));
    auto tile = std::make_shared<IconTile>(org::tuv::utils::morebtn::CatalogueEntry{
        "app", server.url("/img/0.png"), c.name, "https://example.org/app"});
    ASSERT_TRUE(deliverUntil([&] { return tile->numChildren() == 5; }));
    // The text, 2 pixels inside its picture, lies on the plate's face inside its border
    // and between its nails.
    const auto plate = tile->getChildAt(3)->getBounds(tile.get());
    const auto name = tile->getChildAt(4)->getBounds(tile.get());
    EXPECT_GE(name.y + 2, plate.y + 4.5);
    EXPECT_LE(name.y + name.height - 2, plate.y + 45.5);
    EXPECT_LE(name.width, 150);
    EXPECT_GE(name.x, plate.x + 16.5);
    EXPECT_LE(name.x + name.width, plate.x + 178.5);

    // Only what a plate can show is laid out.
    const std::string& shown = tile->nameText();
    EXPECT_LE(shown.size(), 400u);
    if (c.whole) {
      EXPECT_EQ(shown, c.name);
    } else {
      ASSERT_GE(shown.size(), ellipsis.size());
      EXPECT_EQ(shown.substr(shown.size() - ellipsis.size()), ellipsis);
      const std::string start = shown.substr(0, shown.size() - ellipsis.size());
      EXPECT_EQ(c.name.compare(0, start.size(), start), 0);
    }
  }

  // A name that fits keeps the full size.
  auto tile = std::make_shared<IconTile>(org::tuv::utils::morebtn::CatalogueEntry{
      "app", server.url("/img/0.png"), "ABC", "https://example.org/app"});
  ASSERT_TRUE(deliverUntil([&] { return tile->numChildren() == 5; }));
  EXPECT_EQ(tile->getChildAt(4)->height(), reference->height());
}

TEST_F(TileNameTest, ANameTakesTheLargestTypeItFitsInWithLinesApart) {
  const FitCase cases[] = {
      {"Puzzles", 20},
      {"Kindergarten", 20},
      {"Азбука", 20},
      {"Counting Fun", 19},  // one line; at 20 it would take two
      {"Colouring Book", 18},
      {"Happy Numbers for Little Ones", 17},  // two lines
      {"Мир динозавров для малышей", 15},
      {"Supercalifragilistic", 14},
      {"Весёлые раскраски для детей", 13},
      {"Весёлая математика для малышей", 0},
      {"Supercalifragilisticexpialidocious", 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    const auto fit = IconTile::fitName(c.text);
    expectFitted(fit, c);
    // From one line's baseline to the next at least 1.15 times the type size, so that
    // descenders and ascenders keep apart.
    const double line = TextPicture::measure(ShelfFont__font, 0, false, fit.size, 0, "A").height;
    const auto two =
        TextPicture::measure(ShelfFont__font, 150, true, fit.size, fit.leading, "A\nA");
    EXPECT_GE(two.height - line, 1.15 * fit.size - 0.01);
    EXPECT_LE(fit.height, IconTile::nameRoom().height);
  }
}

TEST(LeadingClusters, KeepsWholeClustersWithinBothLimits) {
  using org::tuv::utils::morebtn::leadingClusters;
  struct Case {
    std::string text;
    size_t clusters, chars;
    std::string kept;
    bool cut;
  };
  const std::string e = "e\xCC\x81";  // e and a combining acute
  const std::string family = "\xF0\x9F\x91\xA8\xE2\x80\x8D\xF0\x9F\x91\xA9";  // man ZWJ woman
  const Case cases[] = {
      {"", 3, 3, "", false},
      {"abc", 3, 3, "abc", false},
      {"abcd", 3, 10, "abc", true},
      {"abcd", 10, 3, "abc", true},
      {"\xD0\x81\xD0\xB6", 1, 5, "\xD0\x81", true},  // never inside a UTF-8 sequence
      {e + e + e, 2, 10, e + e, true},
      {e + e, 5, 3, e, true},  // the second cluster would pass 3
      {"a" + e, 2, 2, "a", true},
      {family + "x", 1, 10, family, true},
      {family, 5, 2, "", true},
      {"a\xFF"
       "b",
       5, 5,
       "a\xEF\xBF\xBD"
       "b",
       false},  // no UTF-8: a replacement character
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    bool cut = !c.cut;
    EXPECT_EQ(leadingClusters(c.text, c.clusters, c.chars, &cut), c.kept);
    EXPECT_EQ(cut, c.cut);
  }
}

}  // namespace
