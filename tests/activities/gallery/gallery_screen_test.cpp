/*
 * Drives the gallery screen through GalleryFixture at both the iPad and iPhone heights. It checks
 * which of the ten pages the sliding strip rests on, which arrows show, and which sounds reach the
 * log. Each case opens the screen, acts through taps, swipes and frame steps, and reads results
 * back with shownPage(), spoken() and countLog(). Loops over heights end each pass with
 * main.reset(), so the next open() starts afresh.
 */
#include <gtest/gtest.h>

#include <string>

#include "tests/activities/gallery/GalleryFixture.h"

using platform::MovieClip;

namespace {

class GalleryScreenTest : public testing_support::GalleryFixture {
 protected:
  // The page shown, 0 to 9, checked against where the strip rests.
  int shownPage() {
    auto* screen = gallery();
    const double x = screen->strip()->x;
    // pageIndex is zero or negative: on page 3 it is -3, so the strip must rest at x = -3 *
    // pageWidth(), and the one-based page number is 4.
    EXPECT_EQ(x, screen->pageIndex() * pageWidth()) << "the strip rests off its page";
    EXPECT_EQ(screen->pageNumber(), -screen->pageIndex() + 1);
    return -screen->pageIndex();
  }
  void goToPage(int page) {
    // Each right-arrow tap advances one page, and rest() lets the slides finish. Clearing the log
    // afterwards keeps these pages' arrival sounds out of the caller's counts.
    for (int i = 0; i < page; ++i) tap(gallery()->buttons()->toRightButton);
    rest();
    log.clear();
  }
  // A point on the screen that no button or hot spot covers.
  double freeY() { return pageWidth() > 500 ? 110 : 300; }
};

TEST_F(GalleryScreenTest, ItOpensOnPageOneAndSaysOneASecondLater) {
  for (double height : {IPAD, IPHONE}) {
    SCOPED_TRACE(height);
    auto* screen = open(height);
    ASSERT_NE(screen, nullptr);
    EXPECT_TRUE(screen->here);
    EXPECT_EQ(shownPage(), 0);
    EXPECT_FALSE(screen->buttons()->toLeftButton->visible);
    EXPECT_TRUE(screen->buttons()->toRightButton->visible);
    frames(55);  // about 900 ms
    // Nothing is said before the wait ends. Ten frames later the number one has been said once,
    // and 120 frames after that no second number sound has started.
    EXPECT_EQ(spoken("en.num1"), 0u);
    frames(10);
    EXPECT_EQ(spoken("en.num1"), 1u);
    frames(120);
    EXPECT_EQ(countLog("sound start zel.sounds.en.num"), 1u);
    main.reset();
  }
}

TEST_F(GalleryScreenTest, ASwipeTurnsOnlyBeyondFiftyPixelsAndNeverPastAnEnd) {
  struct Case {
    int fromPage;
    double dx;  // finger movement; to the left is negative
    int toPage;
  };
  // Each swipe turns at most one page. 50 pixels either way is not enough and 51 is. A swipe
  // toward an end already reached stays put, and even 400 pixels from page 4 reaches only page 5.
  const Case cases[] = {
      {0, -49, 0}, {0, -50, 0}, {0, -51, 1}, {3, 49, 3},   {3, 50, 3}, {3, 51, 2},
      {0, 51, 0},  {0, 300, 0}, {9, -51, 9}, {9, -300, 9}, {9, 51, 8}, {4, -400, 5},
  };
  for (double height : {IPAD, IPHONE}) {
    for (const auto& c : cases) {
      SCOPED_TRACE(std::to_string(height) + ": page " + std::to_string(c.fromPage) + " by " +
                   std::to_string(c.dx));
      ASSERT_NE(open(height), nullptr);
      goToPage(c.fromPage);
      // Centres the swipe on the page: with a 1024-wide page and dx = -51, x0 is 537.5 and the
      // finger ends at 486.5.
      const double x0 = pageWidth() / 2 - c.dx / 2;
      swipe(x0, x0 + c.dx, freeY());
      rest();
      EXPECT_EQ(shownPage(), c.toPage);
      // The swipe sound plays once only when the page changed, and each arrow shows except at the
      // end it points past.
      EXPECT_EQ(spoken("Swipes"), c.toPage == c.fromPage ? 0u : 1u);
      EXPECT_EQ(gallery()->buttons()->toLeftButton->visible, c.toPage != 0);
      EXPECT_EQ(gallery()->buttons()->toRightButton->visible, c.toPage != 9);
      main.reset();
    }
  }
}

TEST_F(GalleryScreenTest, AFingerThatComesBackLeavesTheStripOnItsPageAndATapLeavesTheVoice) {
  for (double height : {IPAD, IPHONE}) {
    SCOPED_TRACE(height);
    ASSERT_NE(open(height), nullptr);
    goToPage(2);
    const double x = pageWidth() / 2, y = freeY();
    platform::Input::touchBegin(0, x, y);
    // The finger strays up to 80 pixels right and comes back to its start, so the net movement is
    // zero.
    for (double to : {x + 10, x + 40, x + 80, x + 30, x}) {
      frames(1);
      platform::Input::touchMove(0, to, y);
    }
    platform::Input::touchEnd(0, x, y);
    rest();
    EXPECT_EQ(shownPage(), 2);
    EXPECT_EQ(spoken("Swipes"), 0u);

    // A plain tap while the number is being said does not cut it off.
    tap(gallery()->buttons()->toRightButton);
    // From page 2 the arrow reaches page 3, whose number is four, and 90 frames is enough for it
    // to be said.
    frames(90);
    ASSERT_EQ(spoken("en.num4"), 1u);
    tapAt(x, y);
    EXPECT_EQ(countLog("sound stop zel.sounds.en.num4"), 0u);
    // Nor does one during a page turn keep the page reached from being spoken.
    tap(gallery()->buttons()->toRightButton);
    frames(5);
    tapAt(x, y);
    rest();
    EXPECT_EQ(shownPage(), 4);
    EXPECT_EQ(spoken("en.num5"), 1u);
    main.reset();
  }
}

TEST_F(GalleryScreenTest, TheDigitChipsTurnStraightToTheirPage) {
  auto* screen = open(IPAD);
  ASSERT_NE(screen, nullptr);
  auto* changer = screen->buttons()->GaleryChanger.get();
  ASSERT_NE(changer, nullptr);
  EXPECT_EQ(changer->currentFrame(), 1);
  // The changer frame is the page index plus one, and the zero chip leads to the last page, index
  // 9, shown as frame 10.
  tap(screen->buttons()->getChildByName("ch0"));
  rest();
  EXPECT_EQ(shownPage(), 9);
  EXPECT_EQ(spoken("Swipes"), 1u);
  EXPECT_EQ(changer->currentFrame(), 10);
  EXPECT_FALSE(screen->buttons()->toRightButton->visible);
  EXPECT_EQ(spoken("en.num0"), 1u);

  // The chip of the page shown turns it again, in place, and it is spoken again.
  log.clear();
  tap(screen->buttons()->getChildByName("ch0"));
  rest();
  EXPECT_EQ(shownPage(), 9);
  EXPECT_EQ(spoken("Swipes"), 1u);
  EXPECT_EQ(spoken("en.num0"), 1u);

  for (int digit = 1; digit <= 9; ++digit) {
    tap(screen->buttons()->getChildByName("ch" + std::to_string(digit)));
    rest();
    EXPECT_EQ(shownPage(), digit - 1);
    EXPECT_EQ(changer->currentFrame(), digit);
  }
}

TEST_F(GalleryScreenTest, ATapOnTheNumberDuringTheWaitSpeaksItOnce) {
  for (double height : {IPAD, IPHONE}) {
    SCOPED_TRACE(height);
    auto* screen = open(height);
    ASSERT_NE(screen, nullptr);
    frames(20);
    // Tapped at frame 20, before the wait ends, the number is said at once, and the wait does not
    // say it a second time.
    tap(screen->buttons()->Num_btn);
    EXPECT_EQ(spoken("en.num1"), 1u);
    frames(150);
    EXPECT_EQ(spoken("en.num1"), 1u);
    // The page's next wait is not held back any more.
    tap(screen->buttons()->toRightButton);
    rest();
    EXPECT_EQ(spoken("en.num2"), 1u);
    main.reset();
  }
}

TEST_F(GalleryScreenTest, TheAnimalSpotNamesEachAnimal) {
  for (double height : {IPAD, IPHONE}) {
    SCOPED_TRACE(height);
    auto* screen = open(height);
    ASSERT_NE(screen, nullptr);
    // Pages 0 to 8 name anim1 to anim9; the last page is left to the bird test.
    for (int page = 0; page < 9; ++page) {
      log.clear();
      tap(screen->buttons()->Anim_btn);
      EXPECT_EQ(spoken("en.anim" + std::to_string(page + 1)), 1u) << page;
      tap(screen->buttons()->toRightButton);
      rest();
    }
    main.reset();
  }
}

TEST_F(GalleryScreenTest, TheZeroPagesBirdFliesOffOncePerVisit) {
  for (double height : {IPAD, IPHONE}) {
    SCOPED_TRACE(height);
    auto* screen = open(height);
    ASSERT_NE(screen, nullptr);
    goToPage(9);
    const bool ipad = height == IPAD;
    // On the iPad the bird is perched while its clip shows frame 1; on the iPhone, while the bird
    // is fully opaque and visible.
    auto perched = [&] {
      if (ipad) {
        auto* bird = screen->ipadStrip()->page(0)->getChild<MovieClip>("birdus_mc");
        return bird->currentFrame() == 1;
      }
      return screen->iphoneBird()->alpha == 1 && screen->iphoneBird()->visible;
    };
    EXPECT_TRUE(perched());
    tap(screen->buttons()->Anim_btn);
    EXPECT_EQ(spoken("birdSound"), 1u);
    EXPECT_EQ(countLog("sound start zel.sounds.en.anim"), 0u);
    rest();
    EXPECT_FALSE(perched());
    tap(screen->buttons()->Anim_btn);
    rest();
    EXPECT_EQ(spoken("birdSound"), 1u);

    // Away and back: the bird is home again and flies once more.
    tap(screen->buttons()->toLeftButton);
    rest();
    tap(screen->buttons()->toRightButton);
    rest();
    EXPECT_TRUE(perched());
    tap(screen->buttons()->Anim_btn);
    EXPECT_EQ(spoken("birdSound"), 2u);
    main.reset();
  }
}

TEST_F(GalleryScreenTest, NothingIsSpokenAfterLeavingDuringTheWait) {
  for (double height : {IPAD, IPHONE}) {
    SCOPED_TRACE(height);
    auto* screen = open(height);
    ASSERT_NE(screen, nullptr);
    tap(screen->buttons()->toRightButton);
    frames(20);
    tap(screen->buttons()->toBackMenu);
    // Leaving removes the gallery at once and the menu window takes over; the pending wait must
    // then stay silent for 200 frames.
    EXPECT_EQ(gallery(), nullptr);
    EXPECT_NE(main->window(), nullptr);
    log.clear();
    frames(200);
    EXPECT_EQ(countLog("sound start zel.sounds.en.num"), 0u);
    main.reset();
  }
}

}  // namespace
