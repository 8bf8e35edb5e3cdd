#include "platform/render/Renderer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "platform/display/Shape.h"
#include "platform/display/SimpleButton.h"
#include "platform/display/Sprite.h"
#include "tests/platform/render/RenderTestSupport.h"
#include "tests/support/PlatformFixture.h"

using namespace platform;
using namespace render_test;

namespace {

class RendererTest : public testing_support::PlatformFixture {
 protected:
  uint32_t at(int x, int y) {
    renderer.render(stage());
    return renderer.pixel(x, y);
  }

  Renderer renderer{480, 320};
};

#define EXPECT_PIXEL(x, y, color)                                                        \
  do {                                                                                   \
    const uint32_t got_ = renderer.pixel((x), (y));                                      \
    EXPECT_TRUE(near(got_, (color))) << "at " << (x) << "," << (y) << ": " << hex(got_); \
  } while (0)

TEST_F(RendererTest, StrokesFollowTheLineStyleInForceForEachSegment) {
  auto pic = std::make_shared<Sprite>();
  auto& g = pic->graphics();
  g.lineStyle(20, 0xFF0000);
  g.moveTo(50, 50);
  g.lineTo(50, 50);  // a tap: a dot as wide as the line
  g.moveTo(100, 100);
  g.lineTo(200, 100);
  g.lineStyle(20, 0x0000FF);  // mid-stroke: only what follows turns blue
  g.lineTo(300, 100);
  stage().addChild(pic);
  renderer.render(stage());

  EXPECT_PIXEL(50, 50, RED);
  EXPECT_PIXEL(57, 50, RED);  // within the dot's radius of 10
  EXPECT_PIXEL(50, 43, RED);
  EXPECT_PIXEL(63, 50, WHITE);
  EXPECT_PIXEL(150, 100, RED);
  EXPECT_PIXEL(250, 100, BLUE);
  EXPECT_PIXEL(150, 115, WHITE);
  EXPECT_PIXEL(92, 100, RED);  // round cap before the first point
}

TEST_F(RendererTest, FillsCloseTheirPathAndLinesGoOnTop) {
  auto s = std::make_shared<Shape>();
  auto& g = s->graphics();
  g.lineStyle(4, 0x000000);
  g.beginFill(0xFF0000);
  g.moveTo(20, 20);
  g.lineTo(120, 20);
  g.lineTo(120, 120);  // left open: the fill closes it, no line is drawn back
  g.endFill();
  g.lineStyle();
  g.beginFill(0x0000FF);
  g.drawCircle(300, 100, 40);
  g.endFill();
  stage().addChild(s);
  renderer.render(stage());

  EXPECT_PIXEL(100, 40, RED);
  EXPECT_PIXEL(40, 100, WHITE);  // outside the triangle
  EXPECT_PIXEL(70, 20, BLACK);   // the top edge is a line
  EXPECT_PIXEL(72, 70, RED);     // beside the closing diagonal: fill but no line
  EXPECT_PIXEL(300, 100, BLUE);
  EXPECT_PIXEL(300, 138, BLUE);
  EXPECT_PIXEL(300, 143, WHITE);
}

TEST_F(RendererTest, MiterTipsReachPastTheBoundsUncut) {
  auto s = std::make_shared<Shape>();
  auto& g = s->graphics();
  // A 40-degree V: its miter tip ends 29 pixels above the vertex, the bounds 10 above it.
  g.lineStyle(20, 0x000000, 1, false, "normal", CapsStyle::NONE, JointStyle::MITER, 3);
  g.moveTo(113.6, 200);
  g.lineTo(150, 100);
  g.lineTo(186.4, 200);
  stage().addChild(s);
  renderer.render(stage());
  EXPECT_PIXEL(150, 84, BLACK);
  EXPECT_PIXEL(150, 68, WHITE);
}

TEST_F(RendererTest, AMaskClipsAStrokeInTheMasksOwnPlaceAndIsNotDrawn) {
  // The same stroke under a drawn mask (clipped by its path) and under a mask that holds
  // children (drawn as alpha).
  for (const bool nested : {false, true}) {
    SCOPED_TRACE(nested ? "container mask" : "shape mask");
    stage().removeChildren();
    auto pic = std::make_shared<Sprite>();
    pic->graphics().lineStyle(30, 0x0000FF);
    pic->graphics().moveTo(0, 100);
    pic->graphics().lineTo(400, 100);
    // The mask sits in another parent that is moved: its stage position counts.
    auto holder = std::make_shared<Sprite>();
    holder->x = 100;
    std::shared_ptr<DisplayObject> mask = filledRect(0x00FF00, 50, 0, 100, 300);
    if (nested) {
      auto box = std::make_shared<Sprite>();
      box->addChild(mask);
      mask = box;
    }
    holder->addChild(mask);
    stage().addChild(holder);
    stage().addChild(pic);
    pic->setMask(mask);
    renderer.render(stage());

    EXPECT_PIXEL(100, 100, WHITE);
    EXPECT_PIXEL(160, 100, BLUE);
    EXPECT_PIXEL(240, 100, BLUE);
    EXPECT_PIXEL(260, 100, WHITE);
    EXPECT_PIXEL(200, 50, WHITE);  // inside the mask, off the stroke: the mask is not drawn
  }
}

TEST_F(RendererTest, RotationYOf180MirrorsAClipAboutItsOrigin) {
  auto clip = std::make_shared<Sprite>();
  clip->addChild(filledRect(0xFF0000, 0, 0, 20, 20));
  clip->addChild(filledRect(0x0000FF, 20, 0, 20, 20));
  clip->x = 200;
  clip->y = 100;
  stage().addChild(clip);

  renderer.render(stage());
  EXPECT_PIXEL(210, 110, RED);
  EXPECT_PIXEL(230, 110, BLUE);
  EXPECT_PIXEL(190, 110, WHITE);

  clip->rotationY = 180;
  renderer.render(stage());
  EXPECT_PIXEL(190, 110, RED);
  EXPECT_PIXEL(170, 110, BLUE);
  EXPECT_PIXEL(210, 110, WHITE);
}

TEST_F(RendererTest, AlphaOfAContainerAppliesToItsChildrenAsOnePicture) {
  auto group = std::make_shared<Sprite>();
  group->addChild(filledRect(0xFF0000, 0, 0, 60, 40));
  group->addChild(filledRect(0x0000FF, 30, 0, 60, 40));
  group->alpha = 0.5;
  group->x = 100;
  group->y = 100;
  stage().addChild(group);
  renderer.render(stage());

  EXPECT_PIXEL(110, 110, 0xFFFF8080);
  // Where the two overlap only the top one shows, at half strength: no red shows through.
  EXPECT_PIXEL(145, 110, 0xFF8080FF);
  EXPECT_PIXEL(180, 110, 0xFF8080FF);
}

TEST_F(RendererTest, InvisibleAndTransparentObjectsAreSkipped) {
  struct Case {
    const char* name;
    bool visible;
    double alpha;
    uint32_t expected;
  } cases[] = {
      {"shown", true, 1, RED},
      {"hidden", false, 1, WHITE},
      {"alpha 0", true, 0, WHITE},
      {"alpha 0.25", true, 0.25, 0xFFFFBFBF},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    stage().removeChildren();
    auto s = filledRect(0xFF0000, 10, 10, 30, 30);
    s->visible = c.visible;
    s->alpha = c.alpha;
    stage().addChild(s);
    renderer.render(stage());
    EXPECT_PIXEL(20, 20, c.expected);
  }
}

TEST_F(RendererTest, ACachedDrawingFollowsNewCommandsAndMoves) {
  auto pic = std::make_shared<Sprite>();
  pic->graphics().lineStyle(10, 0x0000FF);
  pic->graphics().moveTo(10, 10);
  pic->graphics().lineTo(100, 10);
  stage().addChild(pic);
  renderer.render(stage());
  EXPECT_PIXEL(50, 10, BLUE);
  EXPECT_PIXEL(100, 60, WHITE);

  pic->graphics().lineTo(100, 100);
  renderer.render(stage());
  EXPECT_PIXEL(100, 60, BLUE);

  pic->x = 50;
  renderer.render(stage());
  EXPECT_PIXEL(150, 60, BLUE);
  EXPECT_PIXEL(100, 60, WHITE);

  pic->scaleX = 2;
  renderer.render(stage());
  EXPECT_PIXEL(250, 60, BLUE);

  pic->graphics().clear();
  renderer.render(stage());
  EXPECT_PIXEL(250, 60, WHITE);
}

TEST_F(RendererTest, AStrokeDrawnFrameByFrameLooksLikeOneDrawnAtOnce) {
  // Lines added between frames are drawn onto the kept raster; a fill, a clear or a
  // translucent line style makes it draw everything again. Either way the picture must be
  // the one a fresh renderer makes of the final drawing.
  auto traced = std::make_shared<Sprite>();
  traced->x = 20.4;
  stage().addChild(traced);
  auto& g = traced->graphics();
  g.lineStyle(30, 0xFF5200);
  g.moveTo(60, 60);
  g.lineTo(60, 60);
  for (int i = 1; i <= 120; ++i) {
    if (i == 40) g.lineStyle(30, 0x00B7FF);  // a new colour mid-stroke
    if (i == 70) g.lineStyle(12, 0x000000, 0.5);
    if (i == 90) g.lineStyle(20, 0x7AF106);
    if (i == 100) {
      g.beginFill(0xED69E7);
      g.drawRect(300, 200, 40, 40);
      g.endFill();
    }
    g.lineTo(60 + i * 3, 60 + 100 * std::sin(i * 0.1));  // runs out of the first raster
    renderer.render(stage());
  }
  Renderer fresh(480, 320);
  fresh.render(stage());
  // Where two added segments meet, an antialiased edge pixel is blended twice: a few such
  // pixels come out a little darker, nothing else may differ.
  int slightlyOff = 0, wrong = 0;
  for (int y = 0; y < 320; ++y) {
    for (int x = 0; x < 480; ++x) {
      if (!near(renderer.pixel(x, y), fresh.pixel(x, y), 24)) slightlyOff++;
      if (!near(renderer.pixel(x, y), fresh.pixel(x, y), 96)) wrong++;
    }
  }
  EXPECT_LT(slightlyOff, 20);
  EXPECT_EQ(wrong, 0);

  g.clear();
  renderer.render(stage());
  EXPECT_PIXEL(80, 60, WHITE);
}

TEST_F(RendererTest, AButtonShowsItsCurrentState) {
  auto button = std::make_shared<SimpleButton>(filledRect(0xFF0000, 0, 0, 40, 40), nullptr,
                                               filledRect(0x0000FF, 0, 0, 40, 40), nullptr);
  button->x = 100;
  stage().addChild(button);
  EXPECT_TRUE(near(at(120, 20), RED));
  button->setLook(SimpleButton::Look::Down);
  EXPECT_TRUE(near(at(120, 20), BLUE));
  button->setLook(SimpleButton::Look::Over);  // no over state: the up state shows
  EXPECT_TRUE(near(at(120, 20), RED));
}

TEST_F(RendererTest, TheImageCanBeResizedAndWrittenAsPng) {
  renderer.resize(64, 32);
  stage().addChild(filledRect(0x0000FF, 0, 0, 10, 10));
  renderer.render(stage());
  EXPECT_EQ(renderer.width(), 64);
  EXPECT_GE(renderer.stride(), 64 * 4);
  EXPECT_EQ(renderer.pixel(64, 0), 0u);
  EXPECT_PIXEL(5, 5, BLUE);
  const std::string path = ::testing::TempDir() + "/renderer_test.png";
  EXPECT_TRUE(renderer.writePng(path));
  EXPECT_FALSE(renderer.writePng("/nonexistent-dir/x.png"));
}

}  // namespace
