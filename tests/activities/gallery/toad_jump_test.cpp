#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "tests/activities/gallery/GalleryFixture.h"

using platform::MovieClip;

namespace {

// The iPad toad of the gallery and of the tracing screen (one clip, two places) jumps when
// tapped: every frame of the jump, the whole toad stays on the stage, clear of its top.
struct Screen {
  const char* name;
  const char* menuButton;
};

class ToadJump : public testing_support::GalleryFixture,
                 public testing::WithParamInterface<Screen> {};

TEST_P(ToadJump, StaysOnTheStageWithRoomAbove) {
  constexpr double kMargin = 8;
  start(IPAD, "en");
  tap(menuChild(GetParam().menuButton));
  frames(60);
  auto* toad = dynamic_cast<MovieClip*>(activityChild("toad2_mc"));
  ASSERT_NE(toad, nullptr);

  tap(toad);
  ASSERT_TRUE(toad->isPlaying());
  double highest = stage().stageHeight();
  for (int frame = 0; frame < 140 && toad->isPlaying(); ++frame) {
    const auto b = toad->getBounds(&stage());
    SCOPED_TRACE("frame " + std::to_string(toad->currentFrame()));
    EXPECT_GE(b.x, 0);
    EXPECT_LE(b.right(), stage().stageWidth());
    EXPECT_GE(b.y, kMargin);
    EXPECT_LE(b.bottom(), stage().stageHeight());
    highest = std::min(highest, b.y);
    frames(1);
  }
  EXPECT_FALSE(toad->isPlaying());
  EXPECT_LT(highest, toad->getBounds(&stage()).y - 40) << "the toad jumped";
}

INSTANTIATE_TEST_SUITE_P(Screens, ToadJump,
                         testing::Values(Screen{"gallery", "toUchim"}, Screen{"tracing", "toRis"}),
                         [](const testing::TestParamInfo<Screen>& i) {
                           return std::string(i.param.name);
                         });

}  // namespace
