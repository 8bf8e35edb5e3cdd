#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "activities/draw/DrawNumber.h"
#include "activities/draw/MainDraw.h"
#include "activities/draw/Palette.h"
#include "audio/Sounds.h"
#include "platform/system/Random.h"
#include "platform/text/TextField.h"
#include "tests/activities/draw/DrawFixture.h"
#include "tests/support/Deliver.h"

using namespace cls::interfaces::drawnumbers;

namespace {

class MainDrawTest : public testing_support::DrawFixture {
 protected:
  void open(bool ipad, const std::string& lang = "en") {
    useStage(ipad);
    cls::sounds::SounManager::getInstanse()->setLanguage(lang);
    auto* language = cls::lang::Language::getInstanse();
    language->setLanguage(lang);
    language->getLang();
    ASSERT_TRUE(testing_support::deliverUntil([&] { return language->loaded(); }));
    platform::Random::seed(7);
    screen = std::make_shared<MainDraw>(ipad ? "Ipad" : "Iphone");
    stage().addChild(screen);
    screen->start(true);
    frames(2);
    log.clear();
  }
  void TearDown() override {
    screen.reset();
    testing_support::deliverUntilSettled();
    DrawFixture::TearDown();
  }

  // The digit of a page traced where the page is on the stage now.
  void traceDigit(int number) {
    TracingPage* page = screen->page(number);
    const auto at = page->localToGlobal({0, 0});
    const std::string cls = stage().stageWidth() == 1024 ? "DrawNumber" : "DrawNumberIphone";
    for (auto s : centreLines(cls, number)) {
      for (auto& p : s) p = {p.x + at.x, p.y + at.y};
      stroke(s);
    }
  }
  void tapAt(platform::DisplayObject* target) {
    ASSERT_NE(target, nullptr);
    const auto b = target->getBounds(&stage());
    press(b.x + b.width / 2, b.y + b.height / 2);
    frames(1);
  }
  size_t praisesStopped() const { return countLog("sound stop zel.sounds.en."); }

  std::shared_ptr<MainDraw> screen;
};

// --- A digit completed while the strip still moves.

struct MidMove {
  const char* name;
  bool ipad;
  int traced;   // the page completed
  int afterMs;  // into the move when it is traced
  int endsOn;   // the page shown after the praise
};

class CompletedDuringAMove : public MainDrawTest, public testing::WithParamInterface<MidMove> {};

// The arrival of the move must not cut the praise, or the advance that waits for the
// praise's end would never come; the page traced is the one praised and refreshed, and
// the advance goes on from it.
TEST_P(CompletedDuringAMove, ThePraisePlaysOutAndTheAdvanceFollows) {
  const MidMove m = GetParam();
  open(m.ipad);
  screen->toRightButton->dispatchEvent(platform::MouseEvent(platform::MouseEvent::CLICK));
  loop().advance(m.afterMs);
  traceDigit(m.traced);
  ASSERT_EQ(countLog("trace bubble "), 1u);
  EXPECT_TRUE(screen->Bubble_mc->visible);
  TracingPage* traced = screen->page(m.traced);
  EXPECT_TRUE(traced->Rays_mc->visible);

  loop().advance(1000);  // the move has arrived
  EXPECT_EQ(praisesStopped(), 0u) << "the arrival cut the praise";
  EXPECT_TRUE(screen->Bubble_mc->visible);

  loop().advance(4000);  // the praise has ended
  EXPECT_EQ(countLog("sound complete zel.sounds.en."), 1u);
  EXPECT_FALSE(screen->Bubble_mc->visible);
  EXPECT_EQ(screen->pageNumber(), m.endsOn);
  EXPECT_NEAR(screen->strip()->x, -(m.endsOn - 1) * stage().stageWidth(), 0.01);
  // The traced page was refreshed: ready again with its guide lines.
  EXPECT_FALSE(traced->Rays_mc->visible);
  EXPECT_TRUE(traced->lines->visible);
}

INSTANTIATE_TEST_SUITE_P(Moves, CompletedDuringAMove,
                         testing::Values(MidMove{"ipad_the_page_arriving", true, 2, 400, 3},
                                         MidMove{"ipad_the_page_leaving", true, 1, 60, 2},
                                         MidMove{"iphone_the_page_arriving", false, 2, 400, 3}),
                         [](const testing::TestParamInfo<MidMove>& i) {
                           return std::string(i.param.name);
                         });

// --- Colours, chips and animals.

TEST_F(MainDrawTest, AColourChosenOnOnePageHoldsOnEveryPage) {
  for (const bool ipad : {true, false}) {
    SCOPED_TRACE(ipad ? "iPad" : "iPhone");
    open(ipad);
    screen->toRightButton->dispatchEvent(platform::MouseEvent(platform::MouseEvent::CLICK));
    frames(40);
    tapAt(screen->page(2)->getChildByName("color_yellow"));
    EXPECT_EQ(screen->currentColor(), COLOR_YELLOW);
    for (int n = 1; n <= 10; ++n) {
      EXPECT_EQ(screen->page(n)->CurrentColor, COLOR_YELLOW) << "page " << n;
      EXPECT_TRUE(screen->page(n)->getChildByName("ind2")->visible) << "page " << n;
      EXPECT_FALSE(screen->page(n)->getChildByName("ind6")->visible) << "page " << n;
    }
    stage().removeChildren();
  }
}

// Each chip goes to its own page with one swipe; the chip of the page shown moves in place
// and plays the page's prompt again.
TEST_F(MainDrawTest, EachChipGoesToItsPage) {
  open(true, "ru");
  for (const int digit : {1, 0, 5, 5, 9, 2}) {
    SCOPED_TRACE("ch" + std::to_string(digit));
    log.clear();
    tapAt(screen->getChildByName("ch" + std::to_string(digit)));
    frames(40);
    const int page = digit == 0 ? 10 : digit;
    EXPECT_EQ(screen->pageNumber(), page);
    EXPECT_EQ(screen->GaleryChanger->currentFrame(), page);
    EXPECT_EQ(countLog("sound start zel.sounds.Swipes"), 1u);
    const std::string prompt = "RUdraw" + std::to_string(digit);
    EXPECT_EQ(countLog("sound start zel.sounds.ru." + prompt + " "), 1u);
    EXPECT_EQ(screen->toRightButton->visible, page != 10);
    EXPECT_EQ(screen->toLeftButton->visible, page != 1);
  }
}

struct AnimalTap {
  const char* name;
  const char* cue;  // empty: none
  int playsFrom;
};

class Animals : public MainDrawTest, public testing::WithParamInterface<AnimalTap> {};

// Each animal plays its animation when tapped, with its cue; during a praise they rest.
TEST_P(Animals, PlayWhenTappedAndRestDuringAPraise) {
  const AnimalTap a = GetParam();
  open(true);
  auto* clip = screen->getChild<platform::MovieClip>(a.name);
  ASSERT_NE(clip, nullptr);
  tapAt(clip);
  EXPECT_TRUE(clip->isPlaying());
  EXPECT_GE(clip->currentFrame(), a.playsFrom);
  EXPECT_EQ(countLog(std::string("sound start zel.sounds.") + a.cue), *a.cue ? 1u : 0u);
  frames(200);
  EXPECT_FALSE(clip->isPlaying());

  traceDigit(1);
  log.clear();
  const int rest = clip->currentFrame();
  tapAt(clip);
  EXPECT_EQ(clip->currentFrame(), rest);
  EXPECT_EQ(countLog("sound start zel.sounds.toad"), 0u);
  EXPECT_EQ(countLog("sound start zel.sounds.sheep"), 0u);
}

INSTANTIATE_TEST_SUITE_P(Taps, Animals,
                         testing::Values(AnimalTap{"toad2_mc", "toadSound", 1},
                                         AnimalTap{"bird_drawing_mc", "", 2},
                                         AnimalTap{"ship1_drawing_mc", "sheepSound", 2},
                                         AnimalTap{"ship2_drawing_mc", "sheepSound", 2}),
                         [](const testing::TestParamInfo<AnimalTap>& i) {
                           return std::string(i.param.name);
                         });

// After the back button a praise that ends elsewhere refreshes the page that was shown
// and moves nothing.
TEST_F(MainDrawTest, AfterLeavingALaterPraiseMovesNothing) {
  open(true);
  traceDigit(1);
  tapAt(screen->toBackMenu);
  EXPECT_FALSE(screen->here);
  loop().advance(5000);
  EXPECT_EQ(countLog("sound complete zel.sounds.en."), 0u) << "the praise was not stopped";
  cls::sounds::Sounds::getInstanse()->play("molodec2");
  loop().advance(5000);
  EXPECT_EQ(screen->pageNumber(), 1);
  EXPECT_EQ(screen->strip()->x, 0);
  EXPECT_TRUE(screen->page(1)->lines->visible);  // refreshed
  EXPECT_EQ(countLog("sound start zel.sounds.Swipes"), 0u);
}

}  // namespace
