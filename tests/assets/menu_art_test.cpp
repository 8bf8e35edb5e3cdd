// The menus as a player sees them: each caption sits in the middle of its pill and fits in
// it in both languages, and nothing of the iPad scene comes near a caption at any frame.

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/display/MovieClip.h"
#include "platform/display/Symbols.h"
#include "platform/render/Renderer.h"
#include "platform/text/TextField.h"
#include "platform/xml/XML.h"
#include "tests/platform/render/RenderTestSupport.h"
#include "tests/assets/ShellLibraryFixture.h"

using namespace platform;

namespace {

const std::pair<const char*, const char*> kCaptions[] = {{"Learn_txt", "LearnNumbers"},
                                                         {"Draw_txt", "DrawNumbers"},
                                                         {"MathBattle_txt", "MathBattle"},
                                                         {"Count_txt", "CountAnimals"}};

struct Box {
  int left, top, right, bottom;  // inclusive
  double centreX() const { return (left + right) / 2.0; }
  double centreY() const { return (top + bottom) / 2.0; }
};

struct Layout {
  const char* symbol;
  int width, height;
  int sideMargin;  // the least room between a caption's ends and its pill's
};

class MenuArtTest : public testing_support::ShellLibraryFixture {
 protected:
  static XML menuTexts(const std::string& language) {
    std::ifstream in(std::string(PIPKIN_SOURCE_DIR) + "/assets/lang/" + language + ".xml");
    return XML::parse(std::string(std::istreambuf_iterator<char>(in), {})).child("main");
  }

  // The pixels where two renders differ: the ink of what changed between them.
  static Box ink(const Renderer& before, const Renderer& after) {
    Box b{after.width(), after.height(), -1, -1};
    for (int y = 0; y < after.height(); ++y) {
      for (int x = 0; x < after.width(); ++x) {
        if (render_test::near(before.pixel(x, y), after.pixel(x, y), 40)) continue;
        b = {std::min(b.left, x), std::min(b.top, y), std::max(b.right, x), std::max(b.bottom, y)};
      }
    }
    return b;
  }

  // The inside of the pill around a point: as far as the pill's fill colour reaches from it.
  static Box pillAround(const Renderer& r, int x, int y) {
    const uint32_t fill = r.pixel(x, y);
    auto same = [&](int px, int py) { return render_test::near(r.pixel(px, py), fill, 24); };
    Box b{x, y, x, y};
    while (same(b.left - 1, y)) --b.left;
    while (same(b.right + 1, y)) ++b.right;
    while (same(x, b.top - 1)) --b.top;
    while (same(x, b.bottom + 1)) ++b.bottom;
    return b;
  }
};

TEST_F(MenuArtTest, EveryCaptionIsCentredInItsPillAndFitsItInBothLanguages) {
  const Layout layouts[] = {{"IpadMain", 1024, 768, 8}, {"IphoneMain", 480, 320, 4}};
  for (const auto& layout : layouts) {
    for (const char* language : {"en", "ru"}) {
      const XML texts = menuTexts(language);
      auto menu = std::dynamic_pointer_cast<MovieClip>(Symbols::create(layout.symbol));
      ASSERT_TRUE(menu) << layout.symbol;
      Renderer bare(layout.width, layout.height), filled(layout.width, layout.height);
      bare.render(*menu);
      for (const auto& [field, key] : kCaptions) {
        SCOPED_TRACE(std::string(layout.symbol) + " " + language + " " + field);
        auto* caption = menu->getChild<TextField>(field);
        ASSERT_TRUE(caption);
        caption->setText(texts.child(key).text());
        filled.render(*menu);
        caption->setText("");

        const Box text = ink(bare, filled);
        ASSERT_GE(text.right, text.left) << "the caption draws nothing";
        const Box pill =
            pillAround(bare, static_cast<int>(text.centreX()), static_cast<int>(text.centreY()));
        EXPECT_GE(text.left - pill.left, layout.sideMargin);
        EXPECT_GE(pill.right - text.right, layout.sideMargin);
        EXPECT_GE(text.top - pill.top, 2);
        EXPECT_GE(pill.bottom - text.bottom, 2);
        // The English captions have no descenders: their ink is the letters' body.
        if (std::string(language) == "en") {
          EXPECT_NEAR(text.centreY(), pill.centreY(), 1.5)
              << "ink rows " << text.top << "-" << text.bottom << ", pill rows " << pill.top << "-"
              << pill.bottom;
          EXPECT_NEAR(text.centreX(), pill.centreX(), 1.5);
        }
      }
    }
  }
}

// A bird perched against a caption would be drawn over it and take its taps.
TEST_F(MenuArtTest, TheIpadSceneKeepsClearOfTheCaptionsAtEveryFrame) {
  auto menu = std::dynamic_pointer_cast<MovieClip>(Symbols::create("IpadMain"));
  ASSERT_TRUE(menu);
  const double margin = 8;
  for (const char* animal : {"toad_mc", "ship_mc", "ship2_mc", "ship3_mc", "smallBird1_mc",
                             "smallBird2_mc", "butterfly", "fountain_mc"}) {
    auto* clip = menu->getChild<MovieClip>(animal);
    ASSERT_TRUE(clip) << animal;
    for (int frame = 1; frame <= clip->totalFrames(); ++frame) {
      clip->gotoAndStop(frame);
      const Rectangle a = clip->getBounds(menu.get());
      for (const auto& [field, key] : kCaptions) {
        const Rectangle c = menu->getChild<TextField>(field)->getBounds(menu.get());
        const bool apart = a.right() + margin <= c.x || c.right() + margin <= a.x ||
                           a.bottom() + margin <= c.y || c.bottom() + margin <= a.y;
        EXPECT_TRUE(apart) << animal << " frame " << frame << " comes near " << field;
      }
    }
    clip->gotoAndStop(1);
  }
}

}  // namespace
