/*
 * Tests, through the shell fixture, of where the shelf lives. It is built with the iPad menu and
 * removed when an activity opens. The shelf built again on return to the menu also starts closed
 * at y 768. ZLMoreUtil is reset around each test, so no shelf carries over.
 */
#include <gtest/gtest.h>

#include "services/shelf/UIShelf.h"
#include "services/shelf/ZLMoreUtil.h"
#include "tests/shell/ShellFixture.h"

using org::tuv::utils::morebtn::ZLMoreUtil;

namespace {

// The shelf as the game shows it: on the iPad menu only, taken away when an activity
// opens, built anew with the menu.
class ShellShelfTest : public testing_support::ShellFixture {
 protected:
  void SetUp() override {
    ShellFixture::SetUp();
    ZLMoreUtil::resetForTests();
  }
  void TearDown() override {
    ZLMoreUtil::resetForTests();
    ShellFixture::TearDown();
  }
};

TEST_F(ShellShelfTest, TheIpadMenuHasAClosedShelfThatLeavesWithTheMenu) {
  start(1536, "en");
  auto* shelf = ZLMoreUtil::shelf();
  ASSERT_NE(shelf, nullptr);
  EXPECT_EQ(shelf->parent(), &stage());
  EXPECT_EQ(shelf->y, 768);
  EXPECT_FALSE(shelf->expand());

  tap(menuChild("toCount"));
  EXPECT_EQ(ZLMoreUtil::shelf(), nullptr);
  // No UIShelf may remain among the stage's direct children once the shelf pointer is cleared.
  for (int i = 0; i < stage().numChildren(); ++i) {
    EXPECT_EQ(dynamic_cast<org::tuv::utils::morebtn::UIShelf*>(stage().getChildAt(i)), nullptr);
  }

  tap(activityChild("toBackMenu"));
  ASSERT_NE(ZLMoreUtil::shelf(), nullptr);
  EXPECT_EQ(ZLMoreUtil::shelf()->parent(), &stage());
  EXPECT_EQ(ZLMoreUtil::shelf()->y, 768);
}

TEST_F(ShellShelfTest, TheIphoneMenuHasNone) {
  start(640, "ru");
  EXPECT_EQ(ZLMoreUtil::shelf(), nullptr);
  // The stage holds one child and no shelf.
  EXPECT_EQ(stage().numChildren(), 1);
}

}  // namespace
