// The menus as a player sees them: each caption sits in the middle of its pill and fits in
// it in both languages, and nothing of the iPad scene comes near a caption at any frame.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "platform/display/MovieClip.h"
#include "platform/display/Symbols.h"
#include "platform/render/Renderer.h"
#include "platform/text/TextField.h"
#include "platform/xml/XML.h"
#include "tests/assets/ShellLibraryFixture.h"
#include "tests/platform/render/RenderTestSupport.h"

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

// The pictures on the buttons keep a margin inside their coloured disc: a band just inside
// its outline shows the disc's own colour all round.
TEST_F(MenuArtTest, EveryButtonPictureStaysInsideItsDisc) {
  const std::pair<const char*, uint32_t> buttons[] = {{"art:menu/button-learn.svg", 0xFFFF9800},
                                                      {"art:menu/button-draw.svg", 0xFF43A047},
                                                      {"art:menu/button-battle.svg", 0xFFE53935},
                                                      {"art:menu/button-count.svg", 0xFF1E88E5}};
  constexpr double kPi = 3.14159265358979;
  for (const auto& [art, disc] : buttons) {
    auto picture = Symbols::create(art);
    ASSERT_TRUE(picture) << art;
    picture->x = picture->y = 100;  // the art is centred on its origin
    Renderer r(200, 200);
    r.render(*picture);
    int strayed = 0;
    // The glossy highlight and its soft edge: the disc's colour under some white, at most
    // 35 percent, the same amount on every channel.
    auto glossOrDisc = [disc = disc](uint32_t p) {
      double lo = 1, hi = 0;
      for (int shift : {0, 8, 16}) {
        const int d = render_test::channel(disc, shift);
        if (d > 245) continue;  // a full channel cannot get whiter
        const double t = (render_test::channel(p, shift) - d) / std::max(1.0, 255.0 - d);
        lo = std::min(lo, t);
        hi = std::max(hi, t);
      }
      return lo > -0.04 && hi < 0.4 && hi - lo < 0.06;
    };
    for (double radius : {76.0, 79.0}) {  // the outline runs from 81 to 85
      for (int step = 0; step < 360; ++step) {
        const double a = step * kPi / 180;
        const int x = static_cast<int>(std::lround(100 + radius * std::cos(a)));
        const int y = static_cast<int>(std::lround(100 + radius * std::sin(a)));
        const uint32_t p = r.pixel(x, y);
        if (glossOrDisc(p)) continue;
        if (++strayed <= 3) {
          ADD_FAILURE() << art << ": " << render_test::hex(r.pixel(x, y)) << " at radius " << radius
                        << ", " << step << " degrees";
        }
      }
    }
  }
}

}  // namespace
