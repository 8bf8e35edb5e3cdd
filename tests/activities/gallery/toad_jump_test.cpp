#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/display/VectorArt.h"
#include "platform/render/BitmapData.h"
#include "tests/activities/gallery/GalleryFixture.h"
#include "tests/support/Ink.h"

using platform::DisplayObject;
using platform::DisplayObjectContainer;
using platform::MovieClip;
using platform::VectorArt;

namespace {

// Every object below `in`, at any depth, that `wanted` picks.
std::vector<DisplayObject*> below(const DisplayObjectContainer& in,
                                  const std::function<bool(const DisplayObject&)>& wanted) {
  std::vector<DisplayObject*> found;
  for (const auto& child : in.children()) {
    if (wanted(*child)) found.push_back(child.get());
    if (auto* inner = dynamic_cast<const DisplayObjectContainer*>(child.get())) {
      for (auto* o : below(*inner, wanted)) found.push_back(o);
    }
  }
  return found;
}
// The pictures of that art file below `in`.
std::vector<DisplayObject*> pictures(const DisplayObjectContainer& in, const std::string& file) {
  return below(in, [&](const DisplayObject& o) {
    auto* art = dynamic_cast<const VectorArt*>(&o);
    const std::string f = art ? art->def().file : "";
    return f.size() >= file.size() && f.compare(f.size() - file.size(), file.size(), file) == 0;
  });
}

// The iPad toad of the gallery and of the tracing screen (one clip, two places) sits on its
// lily pad in a pond and jumps when tapped: every frame of the jump, the whole toad stays on
// the stage, clear of its top.
struct Screen {
  const char* name;
  const char* menuButton;
};

class ToadJump : public testing_support::GalleryFixture,
                 public testing::WithParamInterface<Screen> {};
class TracingPond : public testing_support::GalleryFixture {};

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

// Left of the lily pad, right of it and below it, the screen shows water (or the pond's rim),
// not the grass of the meadow.
TEST_P(ToadJump, SitsOnItsLilyPadInWater) {
  start(IPAD, "en");
  tap(menuChild(GetParam().menuButton));
  frames(60);
  auto* toad = dynamic_cast<MovieClip*>(activityChild("toad2_mc"));
  ASSERT_NE(toad, nullptr);
  const auto pads = pictures(*toad, "scene/lily-pad.svg");
  ASSERT_EQ(pads.size(), 1u);
  const auto pad = pads[0]->getBounds(&stage());
  const double midX = pad.x + pad.width / 2, midY = pad.y + pad.height / 2;

  platform::BitmapData shot(int(stage().stageWidth()), int(stage().stageHeight()), false, 0);
  shot.draw(*main->activity());
  const struct {
    const char* where;
    double x, y;
  } around[] = {{"left of", pad.x - 3, midY},
                {"right of", pad.right() + 3, midY},
                {"below", midX, pad.bottom() + 3}};
  for (const auto& p : around) {
    const uint32_t c = shot.getPixel32(int(p.x), int(p.y));
    const int r = (c >> 16) & 0xff, g = (c >> 8) & 0xff, b = c & 0xff;
    EXPECT_TRUE(b > g + 20 && b > r + 100)
        << p.where << " the pad, at " << int(p.x) << "," << int(p.y) << ": #" << std::hex << c;
  }
}

INSTANTIATE_TEST_SUITE_P(Screens, ToadJump,
                         testing::Values(Screen{"gallery", "toUchim"}, Screen{"tracing", "toRis"}),
                         [](const testing::TestParamInfo<Screen>& i) {
                           return std::string(i.param.name);
                         });

// The tracing screen's pond, which stays while the pages slide, lies in the bottom-left
// corner: on the stage with a margin, clear of the colour pots and of the board.
TEST_F(TracingPond, LiesOnTheStageClearOfThePotsAndTheBoard) {
  constexpr int kMargin = 8;
  constexpr double kBoardLeft = 298;  // the left edge of the board in the iPad backdrop
  start(IPAD, "en");
  tap(menuChild("toRis"));
  frames(60);
  auto* screen = dynamic_cast<DisplayObjectContainer*>(main->activity());
  ASSERT_NE(screen, nullptr);
  const auto ponds = pictures(*screen, "scene/pond.svg");
  ASSERT_EQ(ponds.size(), 1u);
  ASSERT_EQ(ponds[0]->parent(), screen);

  const int w = int(stage().stageWidth()), h = int(stage().stageHeight());
  const auto pond = testing_support::Ink(*screen, ponds[0], w, h).bounds();
  EXPECT_GE(pond.x, kMargin);
  EXPECT_GE(pond.y, kMargin);
  EXPECT_LE(pond.right(), w - kMargin);
  EXPECT_LE(pond.bottom(), h - kMargin);
  EXPECT_LT(pond.right(), kBoardLeft);

  const auto pots = below(
      *screen, [](const DisplayObject& o) { return o.name.rfind("color_", 0) == 0 && o.visible; });
  EXPECT_GE(pots.size(), 8u);
  for (auto* pot : pots) EXPECT_FALSE(pond.intersects(pot->getBounds(&stage()))) << pot->name;
}

}  // namespace
