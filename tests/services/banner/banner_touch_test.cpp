// What the child sees and touches: the flag's drop, the slide down, the link and the close
// square.
#include <gtest/gtest.h>

#include <tuple>

#include "tests/services/banner/BannerFixture.h"
#include "tests/support/AnimatedGif.h"

namespace banner_test {
namespace {

using testing_support::TestServer;

TEST_F(BannerTest, TheFlagDropsInWithABounceAndHangsFromTheTopEdge) {
  serve("k");
  serveBanner(1024, 768);
  start(kIpad);
  ASSERT_NE(flag(), nullptr);
  EXPECT_EQ(flag()->y, 768 - kFlagHeight);  // just above the screen
  std::vector<double> ys;
  for (int i = 0; i < 32; ++i) {
    frames(1);
    ys.push_back(flag()->y);
  }
  EXPECT_EQ(ys.back(), 768);  // its top at the screen's top edge
  EXPECT_EQ(flag()->getBounds(&stage()).y, 0);
  // A bounce comes near the end early, falls back and comes again.
  const auto first = std::find_if(ys.begin(), ys.end(), [](double y) { return y > 766; });
  ASSERT_NE(first, ys.end());
  EXPECT_LT(first - ys.begin(), 16);
  EXPECT_LT(*std::min_element(first, ys.end()), 750);
}

TEST_F(BannerTest, PressingTheFlagReportsAndSlidesTheBannerDown) {
  serve("k");
  serveBanner(1024, 768);
  start(kIpad);
  waitSlide();
  ASSERT_NE(flag(), nullptr);
  tapFlag();
  frames(15);
  EXPECT_GT(holder()->y, -768);
  EXPECT_LT(holder()->y, 0);
  frames(16);
  EXPECT_EQ(holder()->y, 0);
  ASSERT_TRUE(server.waitForRequests(5));
  testing_support::deliverUntilSettled();
  EXPECT_EQ(reported("showBanner"), 1);
  // The release of that press lands on the flag: no link.
  EXPECT_EQ(reported("clickBanner"), 0);
  EXPECT_EQ(linesStartingWith("open-url"), 0);
  EXPECT_EQ(flag()->getBounds(&stage()).y, 768);  // below the bottom edge
}

TEST_F(BannerTest, TheCloseSquareTakesItsEdgesAndTheRestOpensTheLink) {
  struct Case {
    double x, y;
    bool closes;
  };
  const Case cases[] = {
      {1024 - 75, 0, true}, {1024 - 76, 0, false}, {1023, 75, true},
      {1023, 76, false},    {1000, 40, true},      {512, 384, false},
  };
  serve("k");
  serveBanner(1024, 768);
  start(kIpad);
  waitSlide();
  int links = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.x << "," << c.y);
    ASSERT_NE(holder(), nullptr);
    if (holder()->y != 0) {
      tapFlag();
      waitSlide();
    }
    ASSERT_EQ(holder()->y, 0);
    tap(c.x, c.y);
    waitSlide();
    if (!c.closes) links++;
    EXPECT_EQ(holder()->y, c.closes ? -768 : 0);  // the banner stays where it is after a link
    EXPECT_EQ(linesStartingWith("open-url " + server.url("/app")), links);
  }
  testing_support::deliverUntilSettled();
  EXPECT_EQ(reported("clickBanner"), links);
}

TEST_F(BannerTest, ATapOnTheClosedFlagOpensNoLink) {
  serve("k");
  serveBanner(480, 320);
  start(kIphone);
  waitSlide();
  ASSERT_NE(flag(), nullptr);
  for (int round = 0; round < 2; ++round) {
    tapFlag();  // while closed
    EXPECT_EQ(linesStartingWith("open-url"), 0);
    waitSlide();
    ASSERT_EQ(holder()->y, 0);
    tap(479, 0);  // closes
    waitSlide();
    ASSERT_EQ(holder()->y, -320);
  }
  testing_support::deliverUntilSettled();
  EXPECT_EQ(reported("showBanner"), 2);
  EXPECT_EQ(reported("clickBanner"), 0);
}

// The server is expected to send a picture of the screen's size; a larger one (a picture
// for a sharper screen, or a hostile one) is fitted into the screen keeping its shape, on
// black, so that it neither hangs over the menu while waiting above the screen nor reaches
// past the screen when open, and the close square is still on it. A smaller one (the other
// layout's) is fitted alike, so that it covers the screen as a banner does.
TEST_F(BannerTest, ABannerPictureOfAnotherSizeThanTheScreenIsFittedIntoIt) {
  struct Case {
    const char* name;
    Screen screen;
    std::string body;
    uint32_t colour;  // of the whole picture
    int fittedWidth, fittedHeight;
  };
  const uint32_t blue = 0xFF3366AA;
  const std::string gif = testing_support::animatedGif(2048, 2048, 0);
  const std::vector<Case> cases = {
      {"a tall PNG on the iPad", kIpad, TestServer::picture("png", 1024, 1536, blue), blue, 512,
       768},
      {"a square GIF on the iPad", kIpad, gif, testing_support::gifColour(1), 768, 768},
      {"twice the iPad's size", kIpad, TestServer::picture("png", 2048, 1536, blue), blue, 1024,
       768},
      {"a pixel too wide", kIpad, TestServer::picture("png", 1025, 768, blue), blue, 1024, 767},
      {"a tall PNG on the iPhone", kIphone, TestServer::picture("png", 1024, 1536, blue), blue, 213,
       320},
      {"a square GIF on the iPhone", kIphone, gif, testing_support::gifColour(1), 320, 320},
      {"the iPhone's picture on the iPad", kIpad, TestServer::picture("png", 480, 320, blue), blue,
       1024, 683},
      {"the iPad's picture on the iPhone", kIphone, TestServer::picture("png", 1024, 768, blue),
       blue, 427, 320},
      {"a pixel too short", kIphone, TestServer::picture("png", 480, 319, blue), blue, 480, 319},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    BanerNewApp::resetForTests();
    fs::remove_all(storage());
    serve("big");
    server.reply("/banner.png", c.body, 200, "image/png");
    start(c.screen);
    waitSlide();
    ASSERT_NE(bannerPicture(), nullptr);
    const int w = c.screen.width, h = c.screen.height;
    auto box = bannerPicture()->getBounds(&stage());
    EXPECT_EQ(box.y + box.height, 0);  // all of it above the screen
    const auto& picture = *bannerPicture()->bitmapData;
    ASSERT_EQ(picture.width(), w);
    ASSERT_EQ(picture.height(), h);
    // The picture in the middle, black beside it where its shape leaves room.
    const int left = (w - c.fittedWidth) / 2, top = (h - c.fittedHeight) / 2;
    EXPECT_EQ(picture.getPixel32(w / 2, h / 2), c.colour);
    EXPECT_EQ(picture.getPixel32(left + 2, top + 2), c.colour);
    EXPECT_EQ(picture.getPixel32(left + c.fittedWidth - 3, top + c.fittedHeight - 3), c.colour);
    if (left > 1) {
      EXPECT_EQ(picture.getPixel32(left - 2, h / 2), 0xFF000000u);
      EXPECT_EQ(picture.getPixel32(w - left + 1, h / 2), 0xFF000000u);
    }
    // Not stored: the cache keeps pictures of the screen's size as they came.
    EXPECT_FALSE(fs::exists(storage() / "banerKey.ban"));

    tapFlag();
    waitSlide();
    box = bannerPicture()->getBounds(&stage());
    EXPECT_EQ(box.x, 0);
    EXPECT_EQ(box.y, 0);
    EXPECT_EQ(box.width, w);
    EXPECT_EQ(box.height, h);
    // The screen's close square closes it, and so does the picture's own corner, where its
    // close mark is; the rest of the picture opens the link.
    const int right = left + c.fittedWidth;
    for (const auto& [x, y, closes] :
         {std::tuple{w - 1, 1, true}, std::tuple{right - 74, top, true},
          std::tuple{right - 76, top + 76, false}}) {
      SCOPED_TRACE(testing::Message() << "a tap at " << x << "," << y);
      if (holder()->y != 0) {
        tapFlag();
        waitSlide();
      }
      const int links = linesStartingWith("open-url");
      tap(x, y);
      waitSlide();
      EXPECT_EQ(holder()->y, closes ? -h : 0);
      EXPECT_EQ(linesStartingWith("open-url"), links + (closes ? 0 : 1));
    }
  }
}

// The flag and the icon hang in the sky at the top right, above the menu's buttons: one
// larger than that strip is scaled down into it, keeping its shape.
TEST_F(BannerTest, AFlagOrIconLargerThanTheSkyAboveTheMenuIsScaledDownIntoIt) {
  struct Case {
    const char* name;
    Screen screen;
    const char* path;
    int width, height;  // as sent
    int shownWidth, shownHeight;
  };
  const Case cases[] = {
      {"a 1024x768 flag on the iPad", kIpad, "/flag.png", 1024, 768, 181, 136},
      {"a 1024x768 icon on the iPad", kIpad, "/icon.png", 1024, 768, 181, 136},
      {"a wide flag on the iPad", kIpad, "/flag.png", 2048, 100, 256, 13},
      {"a tall flag on the iPad", kIpad, "/flag.png", 100, 2048, 7, 136},
      {"a 1024x768 flag on the iPhone", kIphone, "/flag.png", 1024, 768, 107, 80},
      {"a 1024x768 icon on the iPhone", kIphone, "/icon.png", 1024, 768, 107, 80},
      {"a flag a pixel too deep on the iPhone", kIphone, "/flag.png", 120, 81, 119, 80},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    BanerNewApp::resetForTests();
    serve("k");
    serveBanner(c.screen.width, c.screen.height);
    server.reply(c.path, TestServer::picture("png", c.width, c.height, 0xFFCC3322));
    start(c.screen);
    waitSlide();
    auto* f = flag();
    ASSERT_NE(f, nullptr);
    ASSERT_EQ(f->numChildren(), 2);
    auto* shown = f->getChildAt(std::string(c.path) == "/flag.png" ? 0 : 1);
    EXPECT_EQ(shown->width(), c.shownWidth);
    EXPECT_EQ(shown->height(), c.shownHeight);
    // The flag at its place for its shown size, in the right part of the top edge.
    const double flagWidth = f->getChildAt(0)->width();
    EXPECT_EQ(f->x, c.screen.width - 1.25 * flagWidth);
    const auto box = f->getBounds(&stage());
    EXPECT_EQ(box.y, 0);
    EXPECT_GE(box.x, c.screen.width - 1.25 * c.screen.width / 4);
    EXPECT_LE(box.height, c.screen.idiom == kIpad.idiom ? 136 : 80);
  }
}

}  // namespace
}  // namespace banner_test
