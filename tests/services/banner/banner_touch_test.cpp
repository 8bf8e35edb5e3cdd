// What the child sees and touches: the flag's drop, the slide down, the link and the close
// square.
#include <gtest/gtest.h>

#include "tests/services/banner/BannerFixture.h"

namespace banner_test {
namespace {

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

}  // namespace
}  // namespace banner_test
