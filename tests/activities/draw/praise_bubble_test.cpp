#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "activities/draw/MainDraw.h"
#include "audio/SounManager.h"
#include "lang/Language.h"
#include "platform/system/Random.h"
#include "tests/activities/draw/DrawFixture.h"
#include "tests/support/Deliver.h"

using namespace cls::interfaces::drawnumbers;

namespace {

struct Case {
  const char* name;
  bool ipad;
  const char* lang;
};

class PraiseBubble : public testing_support::DrawFixture, public testing::WithParamInterface<Case> {
 protected:
  void TearDown() override {
    screen.reset();
    testing_support::deliverUntilSettled();
    DrawFixture::TearDown();
  }
  std::shared_ptr<MainDraw> screen;
};

// The praise shows over the digit the child has just filled: its bubble, tail and all,
// must leave the whole digit in sight, on every page.
TEST_P(PraiseBubble, LeavesTheFilledDigitInSight) {
  const Case c = GetParam();
  useStage(c.ipad);
  cls::sounds::SounManager::getInstanse()->setLanguage(c.lang);
  auto* language = cls::lang::Language::getInstanse();
  language->setLanguage(c.lang);
  language->getLang();
  ASSERT_TRUE(testing_support::deliverUntil([&] { return language->loaded(); }));
  platform::Random::seed(7);
  screen = std::make_shared<MainDraw>(c.ipad ? "Ipad" : "Iphone");
  stage().addChild(screen);
  screen->start(true);
  frames(2);

  // Page 1 traced: the praise is up, with its text.
  TracingPage* first = screen->page(1);
  for (const auto& s : centreLines(c.ipad ? "DrawNumber" : "DrawNumberIphone", 1)) stroke(s);
  frames(2);
  ASSERT_TRUE(screen->Bubble_mc->visible);
  const auto bubble = screen->Bubble_mc->getBounds(&stage());
  const auto digit = first->PicNum->getBounds(&stage());
  EXPECT_LE(bubble.bottom(), digit.y) << "page 1";

  // Every page, as it stands when shown: its digit below the bubble.
  for (int n = 1; n <= 10; ++n) {
    TracingPage* page = screen->page(n);
    const auto box = page->PicNum->getBounds(page);
    EXPECT_LE(bubble.bottom(), box.y) << "page " << n;
  }
}

INSTANTIATE_TEST_SUITE_P(Layouts, PraiseBubble,
                         testing::Values(Case{"ipad_en", true, "en"}, Case{"ipad_ru", true, "ru"},
                                         Case{"iphone_en", false, "en"},
                                         Case{"iphone_ru", false, "ru"}),
                         [](const testing::TestParamInfo<Case>& i) {
                           return std::string(i.param.name);
                         });

}  // namespace
