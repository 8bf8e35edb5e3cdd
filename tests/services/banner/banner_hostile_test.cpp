// A banner server that sends pictures far larger than the screen must not take the menu:
// with the game as it starts, every menu button and the shelf's tab still answer a finger.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "services/shelf/UIShelf.h"
#include "tests/shell/ShellFixture.h"
#include "tests/support/AnimatedGif.h"

namespace {

using testing_support::TestServer;

// The pictures a banner reply names, each as the server sends it.
struct Pictures {
  std::string banner;
  std::string flag;
  std::string icon;
};

std::string png(int width, int height, uint32_t argb) {
  return TestServer::picture("png", width, height, argb);
}

// The pictures of the sizes the game expects on a screen of width by height.
Pictures expected(int width, int height) {
  return {png(width, height, 0xFF3366AA), png(width / 12, width / 8, 0xFFCC3322),
          png(width / 12, width / 12, 0xFF22AA55)};
}

// One picture far too large, the others as expected.
struct HostileCase {
  const char* name;
  std::string Pictures::*picture;
  std::string (*body)();
};

const HostileCase kHostile[] = {
    {"a 1024x1536 PNG banner", &Pictures::banner, [] { return png(1024, 1536, 0xFF3366AA); }},
    {"a 2048x2048 GIF banner", &Pictures::banner,
     [] { return testing_support::animatedGif(2048, 2048, 0); }},
    {"a 1024x768 flag", &Pictures::flag, [] { return png(1024, 768, 0xFFCC3322); }},
    {"a 1024x768 icon", &Pictures::icon, [] { return png(1024, 768, 0xFF22AA55); }},
};

class HostileBannerTest : public testing_support::ShellFixture {
 protected:
  // The API server (the statistics server's stand-in here) names the pictures it serves.
  void serve(const Pictures& p) {
    const std::string base = stats.url();
    stats.reply("/api/banner.php",
                R"({"md5":"hostile","bannerURL":")" + base + R"(/banner","shortcutURL":")" + base +
                    R"(/flag","iconURL":")" + base + R"(/icon","URL":")" + base + R"(/app"})");
    stats.reply("/banner", p.banner, 200, "image/png");
    stats.reply("/flag", p.flag, 200, "image/png");
    stats.reply("/icon", p.icon, 200, "image/png");
  }
  // Lets the banner's loads complete and its flag drop in (half a second).
  void bannerSettles() {
    testing_support::deliverUntilSettled();
    frames(40);
  }
  org::tuv::utils::morebtn::UIShelf* shelf() {
    for (const auto& child : stage().children()) {
      if (auto* s = dynamic_cast<org::tuv::utils::morebtn::UIShelf*>(child.get())) return s;
    }
    return nullptr;
  }
  // Reports of the banner's opening.
  int showBanners() const {
    return int(std::count_if(log.begin(), log.end(), [](const std::string& l) {
      return l.rfind("http GET ", 0) == 0 && l.find("showBanner") != std::string::npos;
    }));
  }
};

// Each button is tapped on a menu of its own: a tap that lands on the flag opens the
// banner over everything, which would take the taps after it too.
TEST_F(HostileBannerTest, EveryMenuButtonAndTheShelfTabAnswerATap) {
  for (double height : {1536.0, 640.0}) {
    const bool ipad = height > 1000;
    const int w = ipad ? 1024 : 480;
    const int h = ipad ? 768 : 320;
    std::vector<std::string> targets(std::begin(kMenuButtons), std::end(kMenuButtons));
    if (ipad) targets.push_back("the shelf's tab");
    for (const auto& c : kHostile) {
      Pictures pictures = expected(w, h);
      pictures.*c.picture = c.body();
      int answered = 0;
      for (const auto& target : targets) {
        SCOPED_TRACE(target + " with " + c.name + (ipad ? " on the iPad" : " on the iPhone"));
        org::zel::utils::banerapp::BanerNewApp::resetForTests();
        serve(pictures);
        log.clear();
        start(height, "en");
        // Under the shelf and the banner, as the game puts its document.
        stage().setChildIndex(main.get(), 0);
        bannerSettles();
        ASSERT_EQ(stage().numChildren(), ipad ? 3 : 2) << "the banner is not placed";
        bool reached = false;
        if (target == "the shelf's tab") {
          auto* s = shelf();
          ASSERT_NE(s, nullptr);
          // The tab's top edge shows above the bottom of the screen; a finger pulls it up.
          const auto box = s->tab()->getBounds(&stage());
          ASSERT_LT(box.y, h);
          const double x = box.x + box.width / 2, y = (box.y + h) / 2;
          platform::Input::touchBegin(0, x, y);
          frames(1);
          platform::Input::touchMove(0, x, y - 100);
          frames(1);
          platform::Input::touchEnd(0, x, y - 100);
          frames(40);
          reached = s->y < h;  // it slides up
        } else {
          tap(menuChild(target));
          reached = main->activity() != nullptr;
        }
        answered += reached;
        EXPECT_TRUE(reached) << "the banner took the tap";
        EXPECT_EQ(countLog("open-url"), 0u);
        EXPECT_EQ(showBanners(), 0);
        main.reset();
        org::zel::utils::banerapp::BanerNewApp::resetForTests();
        testing_support::deliverUntilSettled();
      }
      EXPECT_EQ(answered, int(targets.size()))
          << c.name << (ipad ? " on the iPad" : " on the iPhone");
    }
  }
}

}  // namespace
