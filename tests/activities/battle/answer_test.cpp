/*
 * Tests the battle's digit and sign pictures, the rows built from them, the answer buttons and
 * backdrops, and the colours and spacing of the art behind the digits. The DigitPictures fixture
 * loads the asset library from the source tree and clears the symbol table before and after each
 * test. The colour tests read the SVG files with pugixml, collect every paint, and check each
 * readable colour's WCAG contrast against every ground the digits appear on. gapsOf draws a row
 * into pixels and measures the blank columns between its digits.
 */
#include "activities/battle/Answer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <filesystem>
#include <memory>
#include <pugixml.hpp>
#include <set>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "activities/battle/BattleDigitIphone_mc.h"
#include "activities/battle/BattleDigit_mc.h"
#include "activities/battle/BgForMenu_mc.h"
#include "activities/battle/DigitRow.h"
#include "platform/display/Symbols.h"
#include "platform/events/MouseEvent.h"
#include "platform/input/Input.h"
#include "platform/library/Library.h"
#include "tests/support/Colour.h"
#include "tests/support/Ink.h"
#include "tests/support/PlatformFixture.h"

using namespace cls::interfaces::battlenumber;
using platform::Rectangle;

namespace {

class DigitPictures : public testing_support::PlatformFixture {
 protected:
  void SetUp() override {
    PlatformFixture::SetUp();
    // Clearing before the load lets each test start from the library alone.
    platform::Symbols::clear();
    platform::Library::load(std::string(PIPKIN_SOURCE_DIR) + "/assets");
  }
  void TearDown() override {
    platform::Symbols::clear();
    PlatformFixture::TearDown();
  }

  // Bounds in the object's own coordinates, unaffected by its x, y or parent.
  static Rectangle bounds(const platform::DisplayObject& o) { return o.getBounds(&o); }
  // Frame numbers in child order, which the row tests expect in the order of the text.
  static std::vector<int> framesOf(const platform::Sprite& row) {
    std::vector<int> f;
    for (int i = 0; i < row.numChildren(); ++i) {
      f.push_back(dynamic_cast<platform::MovieClip*>(row.getChildAt(i))->currentFrame());
    }
    return f;
  }
  static std::vector<double> xs(const platform::Sprite& row) {
    std::vector<double> v;
    for (int i = 0; i < row.numChildren(); ++i) v.push_back(row.getChildAt(i)->x);
    return v;
  }
};

template <class Digit>
void expectDigitBoxes(const Rectangle& box, const Rectangle& one) {
  // Frame 1 is the narrow 1, frames 2 to 10 are the other digits in one shared box (frame 10 is
  // the 0, per the row test), and frames 11 to 14 are the signs.
  for (int frame = 1; frame <= 14; ++frame) {
    SCOPED_TRACE(frame);
    Digit d(frame);
    EXPECT_EQ(d.totalFrames(), 14);
    EXPECT_EQ(d.currentFrame(), frame);
    const Rectangle b = d.getBounds(&d);
    if (frame == 1) {
      EXPECT_EQ(b, one);
    } else if (frame <= 10) {
      EXPECT_EQ(b, box);
    } else {
      // The signs are narrower and lie within the digits' box.
      EXPECT_LT(b.width, box.width);
      EXPECT_GE(b.x, box.x);
      EXPECT_GE(b.y, box.y);
      EXPECT_LE(b.right(), box.right());
      EXPECT_LE(b.bottom(), box.bottom());
    }
  }
}

TEST_F(DigitPictures, EveryFrameHasItsSizeAndTheLargeOneReachesLeftOfItsOrigin) {
  // The large 1 spans x from -5 to 32, so it is 37 wide, and it is 57 high against the 56 of the
  // other digits; the small layout's 1 shares the box of its other digits.
  expectDigitBoxes<BattleDigit_mc>({0, 0, 54, 56}, {-5, 0, 37, 57});
  expectDigitBoxes<BattleDigitIphone_mc>({0, 0, 27, 28}, {0, 0, 27, 28});
}

TEST_F(DigitPictures, APictureStaysOnItsFrameAsTimePasses) {
  auto large = std::make_shared<BattleDigit_mc>(7);
  auto small = std::make_shared<BattleDigitIphone_mc>(1);
  stage().addChild(large);
  stage().addChild(small);
  // Thirty frames pass with both pictures on the stage; a picture that played on would have left
  // the frame it was made with.
  frames(30);
  EXPECT_EQ(large->currentFrame(), 7);
  EXPECT_EQ(small->currentFrame(), 1);
  EXPECT_FALSE(large->isPlaying());
  EXPECT_FALSE(small->isPlaying());
}

TEST_F(DigitPictures, ARowStartsEachDigitWhereTheRowsBoxEnds) {
  struct Case {
    std::string text;
    std::string type;
    std::vector<int> frames;
    std::vector<double> xs;
  };
  // Each digit's x is the previous digit's x plus that digit's box width: 0 + 54 gives 54 in "84",
  // and the small 1 is 27 wide, so "10" puts the 0 at 27. An empty text gives an empty row.
  const std::vector<Case> cases{
      // The large 1 runs from -5 to 32, so the 0 after it starts at 37.
      {"10", "Ipad", {1, 10}, {0, 37}},
      {"10", "Iphone", {1, 10}, {0, 27}},
      {"111", "Ipad", {1, 1, 1}, {0, 37, 74}},
      {"84", "Ipad", {8, 4}, {0, 54}},
      {"7", "Ipad", {7}, {0}},
      {"0", "Iphone", {10}, {0}},
      {"", "Ipad", {}, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text + " " + c.type);
    auto row = digitRow(c.text, c.type);
    EXPECT_EQ(framesOf(*row), c.frames);
    EXPECT_EQ(xs(*row), c.xs);
    for (int i = 0; i < row->numChildren(); ++i) {
      auto* d = row->getChildAt(i);
      EXPECT_EQ(d->y, 0);
      if (c.type == "Iphone") {
        EXPECT_TRUE(dynamic_cast<BattleDigitIphone_mc*>(d));
      } else {
        EXPECT_TRUE(dynamic_cast<BattleDigit_mc*>(d));
      }
    }
  }
}

TEST_F(DigitPictures, ASignIsOnePictureAtTheOriginAndAnUnknownSignIsEmpty) {
  // The signs sit on frames 11 to 14. An unknown sign gives an empty picture with no children
  // rather than a blank digit.
  const std::vector<std::pair<std::string, int>> signs{{"+", 11}, {"-", 12}, {"x", 13}, {":", 14}};
  for (const char* type : {"Ipad", "Iphone"}) {
    for (const auto& [sign, frame] : signs) {
      SCOPED_TRACE(sign + " " + type);
      auto s = signPicture(sign, type);
      ASSERT_EQ(s->numChildren(), 1);
      EXPECT_EQ(framesOf(*s), std::vector<int>{frame});
      EXPECT_EQ(s->getChildAt(0)->x, 0);
      EXPECT_EQ(s->getChildAt(0)->y, 0);
    }
    EXPECT_EQ(signPicture("/", type)->numChildren(), 0);
  }
}

TEST_F(DigitPictures, AnAnswerButtonHasItsLayoutsFrameSizeAndHighlights) {
  struct Case {
    std::string type;
    int frame;
    double size;
    Rectangle band;
    Rectangle square;
  };
  // Both bands of a layout share one rectangle, and every band and square starts above the
  // button's top edge, at y -6 on iPad and -4 on iPhone.
  const std::vector<Case> cases{
      {"Ipad", 1, 184, {0, -6, 184, 86}, {50, -6, 84, 86}},
      {"Iphone", 2, 91, {0, -4, 91, 42}, {24, -4, 41, 41}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.type);
    Answer a(c.type, 7);
    EXPECT_EQ(a.currentFrame(), c.frame);
    EXPECT_EQ(a.value(), 7);
    EXPECT_NEAR(a.width(), c.size, 0.01);
    EXPECT_NEAR(a.height(), c.size, 0.01);
    for (auto* band : {a.selector_mc.get(), a.selector_count2_mc.get()}) {
      ASSERT_TRUE(band);
      const Rectangle b = band->getBounds(&a);
      EXPECT_NEAR(b.x, c.band.x, 0.01);
      EXPECT_NEAR(b.y, c.band.y, 0.01);
      EXPECT_NEAR(b.width, c.band.width, 0.01);
      EXPECT_NEAR(b.height, c.band.height, 0.01);
    }
    // The band the screens light up is drawn over the plain one.
    EXPECT_GT(a.getChildIndex(a.selector_count2_mc.get()), a.getChildIndex(a.selector_mc.get()));
    ASSERT_TRUE(a.selector_count_mc);
    const Rectangle s = a.selector_count_mc->getBounds(&a);
    EXPECT_NEAR(s.x, c.square.x, 0.01);
    EXPECT_NEAR(s.y, c.square.y, 0.01);
    EXPECT_NEAR(s.width, c.square.width, 0.01);
    EXPECT_NEAR(s.height, c.square.height, 0.01);
    // Five frames later the button still shows its layout's frame, so it does not play.
    frames(5);
    EXPECT_EQ(a.currentFrame(), c.frame);
  }
}

TEST_F(DigitPictures, ARowIsCentredAcrossTheButtonAndSitsOnTheBandOnTop) {
  struct Case {
    std::string type;
    std::string text;
    double x;
    double y;
  };
  // x is half the room the row leaves across the button: (184 - 108) / 2 = 38 for "84", (184 - 96)
  // / 2 = 44 for "10", (184 - 54) / 2 = 65 for "3", and (91 - 54) / 2 = 18.5 for the small "10".
  const std::vector<Case> cases{
      {"Ipad", "84", 38, 8},    // 108 wide, 56 high
      {"Ipad", "10", 44, 6.5},  // the 1 makes the row 96 wide and 57 high
      {"Ipad", "3", 65, 8},    {"Iphone", "5", 32, 3.5}, {"Iphone", "10", 18.5, 3.5},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.type + " " + c.text);
    Answer a(c.type, 1);
    auto row = digitRow(c.text, c.type);
    a.SetSprite(row);
    EXPECT_NEAR(row->x, c.x, 0.01);
    EXPECT_NEAR(row->y, c.y, 0.01);
    // The row is added last, above both bands.
    EXPECT_EQ(a.getChildIndex(row.get()), a.numChildren() - 1);
  }
}

TEST_F(DigitPictures, ATapOnTheDigitsOrABandReportsTheButtonItself) {
  auto a = std::make_shared<Answer>("Ipad", 4);
  a->x = 100;
  a->y = 200;
  a->SetSprite(digitRow("4", "Ipad"));
  stage().addChild(a);
  std::vector<platform::EventDispatcher*> targets;
  a->addEventListener(platform::MouseEvent::MOUSE_DOWN,
                      platform::EventListener::function<platform::Event>(
                          &targets, [&](platform::Event& e) { targets.push_back(e.target()); }));
  // On the digit, on the band beside it, on the face below the band, and beside the button.
  const std::vector<platform::Point> points{{192, 236}, {115, 230}, {192, 290}, {320, 236}};
  for (const auto& p : points) {
    platform::Input::touchBegin(0, p.x, p.y);
    platform::Input::touchEnd(0, p.x, p.y);
  }
  // The button sits at 100, 200 and is 184 wide, so x 320 lies past its right edge at 284 and
  // raises no event. The other three points report the button itself as the target, whichever
  // child lies under them.
  EXPECT_EQ(targets, (std::vector<platform::EventDispatcher*>{a.get(), a.get(), a.get()}));
}

TEST_F(DigitPictures, TheBackdropFillsTheScreenOfItsLayout) {
  for (const auto& [type, frame, w, h] : std::vector<std::tuple<std::string, int, double, double>>{
           {"Ipad", 1, 1024, 768}, {"Iphone", 2, 480, 320}}) {
    SCOPED_TRACE(type);
    BgForMenu_mc bg(type);
    EXPECT_EQ(bg.currentFrame(), frame);
    EXPECT_EQ(bg.getBounds(&bg), (Rectangle{0, 0, w, h}));
  }
}

// The WCAG contrast ratio of two colours written "#rrggbb".
double contrast(const std::string& a, const std::string& b) {
  const auto rgb = [](const std::string& hex) {
    // Skips the leading '#' and reads the six hex digits as one 0xRRGGBB number.
    return uint32_t(std::stoul(hex.substr(1), nullptr, 16));
  };
  return testing_support::contrast(rgb(a), rgb(b));
}
std::string art(const std::string& path) {
  return std::string(PIPKIN_SOURCE_DIR) + "/assets/art/" + path;
}

// Whether a paint is a colour written as six hex digits, the one form the check reads.
bool isHexColour(const std::string& c) {
  // "#1B5E20" passes; "#abc" fails on its length and "#12345g" on its last character.
  return c.size() == 7 && c[0] == '#' &&
         std::all_of(c.begin() + 1, c.end(), [](unsigned char ch) { return std::isxdigit(ch); });
}

// Every colour a picture paints with, in attributes or in a style, and every paint in a
// form the check cannot read (#abc, rgb(...), a name, a gradient): such a paint is refused,
// never passed over, or a digit could be painted in a colour no one has checked.
struct Paints {
  std::vector<std::string> colours, unreadable;
};
Paints paintsIn(const pugi::xml_node& root) {
  static const std::set<std::string> kPaints = {"fill", "stroke", "stop-color", "color"};
  Paints out;
  // Spaces and tabs are trimmed from both ends. A value made only of blanks becomes empty, fails
  // isHexColour and so counts as unreadable; "none" paints nothing and is dropped.
  const auto take = [&out](std::string value) {
    value.erase(0, value.find_first_not_of(" \t"));
    value.erase(value.find_last_not_of(" \t") + 1);
    if (value == "none") return;
    (isHexColour(value) ? out.colours : out.unreadable).push_back(value);
  };
  // descendant-or-self takes every element below the given node, and the node itself when it is an
  // element.
  for (const auto& n : root.select_nodes("descendant-or-self::*")) {
    for (const auto& a : n.node().attributes()) {
      if (kPaints.count(a.name())) take(a.value());
    }
    std::istringstream style(n.node().attribute("style").value());
    // A style is split on ';' and each declaration at its first ':'. A declaration without a
    // colon, such as the empty one after a trailing ';', is passed over. All whitespace is removed
    // from the property name, so " fill " still matches.
    for (std::string declaration; std::getline(style, declaration, ';');) {
      const auto colon = declaration.find(':');
      if (colon == std::string::npos) continue;
      std::string property = declaration.substr(0, colon);
      property.erase(std::remove_if(property.begin(), property.end(),
                                    [](unsigned char ch) { return std::isspace(ch); }),
                     property.end());
      if (kPaints.count(property)) take(declaration.substr(colon + 1));
    }
  }
  return out;
}
Paints paints(const std::string& file) {
  pugi::xml_document doc;
  // A file that fails to load is reported and gives no paints, which the caller's check for an
  // empty colour list then reports as well.
  EXPECT_TRUE(doc.load_file(file.c_str())) << file;
  return paintsIn(doc);
}
// The fill of the element of that id.
std::string fillOf(const std::string& file, const std::string& id) {
  pugi::xml_document doc;
  EXPECT_TRUE(doc.load_file(file.c_str())) << file;
  // find_node returns an empty node when no element has that id. The fill is then an empty string,
  // and the caller's isHexColour assertion fails, naming the file and the id.
  return doc.find_node([&](pugi::xml_node n) { return id == n.attribute("id").value(); })
      .attribute("fill")
      .value();
}

// The digits are read on the answer buttons (plain in the battle, lit when tapped, on the
// light band in the counting game) and on the task line with its answer slot: each of
// their colours, inside and outline, must stand out from each of those grounds.
TEST(DigitColours, EveryDigitAndSignStandsOutFromTheButtonsAndTheTaskLine) {
  const std::vector<std::pair<const char*, const char*>> grounds = {
      {"digits/answer-face.svg", "face"},          {"digits/answer-band-tapped.svg", "band"},
      {"digits/answer-band.svg", "band"},          {"battle/backdrop-ipad.svg", "task-line"},
      {"battle/backdrop-iphone.svg", "task-line"}, {"battle/answer-slot.svg", "slot"}};
  int pictures = 0;
  // Only files named "digit-…" or "sign-…" are checked. The count at the end catches a picture
  // that has gone or been added.
  for (const auto& entry : std::filesystem::directory_iterator(art("digits"))) {
    const std::string name = entry.path().filename().string();
    if (name.rfind("digit-", 0) != 0 && name.rfind("sign-", 0) != 0) continue;
    ++pictures;
    const auto [colours, unreadable] = paints(entry.path().string());
    EXPECT_FALSE(colours.empty()) << name;
    for (const auto& u : unreadable) ADD_FAILURE() << name << " paints with \"" << u << "\"";
    for (const auto& [file, id] : grounds) {
      const std::string ground = fillOf(art(file), id);
      // ASSERT ends the test at the first ground that is missing or not written "#rrggbb", since
      // no contrast can be computed against it.
      ASSERT_TRUE(isHexColour(ground)) << file << ": no element " << id << " filled #rrggbb";
      for (const auto& c : colours) {
        // Every colour of the picture, fill and outline alike, against every ground, at a ratio of
        // at least 3 to 1.
        EXPECT_GE(contrast(c, ground), 3.0) << name << " " << c << " on " << file << " " << ground;
      }
    }
  }
  EXPECT_EQ(pictures, 15);  // ten digits, the wide one and four signs
}

TEST(DigitColours, APaintInAFormTheCheckCannotReadIsRefused) {
  // Short hex, a bad hex digit, rgb(), colour names and url() references all land in unreadable. A
  // colour inside a style is found just as an attribute's is, and fill="none" is dropped.
  const struct {
    const char* svg;
    std::vector<std::string> colours, unreadable;
  } cases[] = {
      {R"svg(<path fill="none" stroke="#1B5E20"/>)svg", {"#1B5E20"}, {}},
      {R"svg(<path fill="#abc" stroke="#12345g"/>)svg", {}, {"#abc", "#12345g"}},
      {R"svg(<g><path stroke="rgb(0, 0, 0)"/><path fill="white"/></g>)svg",
       {},
       {"rgb(0, 0, 0)", "white"}},
      {R"svg(<path style="fill: #263238; stroke:navy"/>)svg", {"#263238"}, {"navy"}},
      {R"svg(<g><stop stop-color="#fff"/><path fill="url(#shade)"/></g>)svg",
       {},
       {"#fff", "url(#shade)"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.svg);
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_string(c.svg));
    const auto got = paintsIn(doc);
    EXPECT_EQ(got.colours, c.colours);
    EXPECT_EQ(got.unreadable, c.unreadable);
  }
}

// The widths of the empty columns between the digits of a row, as it is drawn.
std::vector<int> gapsOf(const std::string& text, const std::string& type) {
  auto row = digitRow(text, type);
  row->x = 10;  // the large one reaches left of its origin
  // The row is drawn into a grid of 200 by 80 pixels, and ink.at is read as whether a pixel holds
  // paint.
  testing_support::Ink ink(row, 200, 80);
  std::vector<int> gaps;
  int run = 0;
  bool inked = false;
  // Empty columns are counted in run, and a run is kept only when ink follows earlier ink, so
  // blank columns before the first digit and after the last are never counted. For example, ink in
  // columns 10 to 40 and 47 to 80 gives the gaps {6}.
  for (int x = 0; x < 200; ++x) {
    bool column = false;
    for (int y = 0; y < 80 && !column; ++y) column = ink.at(x, y);
    if (column) {
      if (inked && run > 0) gaps.push_back(run);
      inked = true, run = 0;
    } else {
      ++run;
    }
  }
  return gaps;
}

// A 1 is narrower than the other digits; the space after it must look like the space
// between two of them, and like the one inside 11.
TEST_F(DigitPictures, DigitsOfARowStandEquallyFarApart) {
  for (const std::string type : {"Ipad", "Iphone"}) {
    SCOPED_TRACE(type);
    // Slack in pixels, wider for the large digits than for the small ones.
    const int tolerance = type == "Ipad" ? 3 : 2;
    const auto eleven = gapsOf("11", type);
    // Two narrow 1s side by side give the reference gap.
    ASSERT_EQ(eleven.size(), 1u);
    int least = eleven[0], most = eleven[0];
    // Every two-digit number must show exactly one gap, so a digit drawn with a blank column
    // inside it fails here. The teens, each starting with a 1, are held to the gap in "11", and
    // the gaps of all numbers together may spread at most twice the tolerance.
    for (int n = 10; n <= 99; ++n) {
      const auto gaps = gapsOf(std::to_string(n), type);
      ASSERT_EQ(gaps.size(), 1u) << n;
      least = std::min(least, gaps[0]), most = std::max(most, gaps[0]);
      if (n < 20) {
        EXPECT_NEAR(gaps[0], eleven[0], tolerance) << n;
      }
    }
    EXPECT_LE(most - least, 2 * tolerance) << least << " to " << most;
  }
}

}  // namespace
