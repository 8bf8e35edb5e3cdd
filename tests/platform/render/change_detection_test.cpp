#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "platform/display/ChangeStamp.h"
#include "platform/display/MovieClip.h"
#include "platform/display/Shape.h"
#include "platform/display/SimpleButton.h"
#include "platform/display/Sprite.h"
#include "platform/display/Symbols.h"
#include "platform/display/Timeline.h"
#include "platform/display/VectorArt.h"
#include "platform/render/Bitmap.h"
#include "platform/render/BitmapData.h"
#include "platform/render/Damage.h"
#include "platform/render/Renderer.h"
#include "platform/text/TextField.h"
#include "tests/platform/render/RenderTestSupport.h"
#include "tests/support/PlatformFixture.h"

using namespace platform;
using namespace render_test;

namespace platform {
// Readable rectangles in the failures of the tables below.
void PrintTo(const PixelRect& r, std::ostream* os) {
  *os << "[" << r.x0 << "," << r.y0 << " - " << r.x1 << "," << r.y1 << ")";
}
}  // namespace platform

namespace {

// A frame is drawn again only when something it shows changed: each kind of change a
// handler can make must be seen, and the picture then must match a full redraw.
class ChangeDetectionTest : public testing_support::PlatformFixture {
 protected:
  void SetUp() override {
    PlatformFixture::SetUp();
    buildScene();
  }

  // A fresh scene on an empty stage, so every case starts from the same picture.
  void buildScene() {
    while (stage().numChildren() > 0) stage().removeChildAt(0);
    group = std::make_shared<Sprite>();
    group->x = 20;
    group->graphics().beginFill(0xCCCC00);
    group->graphics().drawRect(0, 0, 60, 60);
    box = filledRect(0x3366CC, 10, 10, 30, 30);
    group->addChild(box);
    stage().addChild(group);

    label = std::make_shared<TextField>();
    label->x = 200;
    label->setText("7");
    stage().addChild(label);

    pixels = std::make_shared<BitmapData>(8, 8, true, 0xFF00AA00);
    picture = std::make_shared<Bitmap>(pixels);
    picture->x = 300;
    stage().addChild(picture);

    button = std::make_shared<SimpleButton>(filledRect(0xFF0000, 0, 0, 20, 20),
                                            filledRect(0x00FF00, 0, 0, 20, 20),
                                            filledRect(0x0000FF, 0, 0, 20, 20), nullptr);
    button->y = 200;
    stage().addChild(button);

    window = filledRect(0x000000, 0, 100, 50, 50);
    windowMask = filledRect(0xFFFFFF, 0, 100, 25, 25);
    window->setMask(windowMask);
    stage().addChild(window);

    // Two frames: a dot that moves on the second, where a square joins it.
    Symbols::defineMaker("changeTestDot", [] { return filledRect(0xAA0000, 0, 0, 10, 10); });
    Symbols::defineMaker("changeTestSquare", [] { return filledRect(0x00AA00, 0, 0, 10, 10); });
    auto frames = std::make_shared<TimelineDef>();
    frames->symbol = "ChangeTestClip";
    frames->totalFrames = 2;
    frames->layers.resize(2);
    frames->layers[0].spans.push_back(
        {1, 2, "changeTestDot", "dot", {{1, {0, 0}, false}, {2, {30, 0}, false}}});
    frames->layers[1].spans.push_back({2, 2, "changeTestSquare", "", {{2, {0, 20}, false}}});
    clip = std::make_shared<MovieClip>(frames);
    clip->stop();
    clip->x = 200;
    clip->y = 250;
    stage().addChild(clip);
  }

  // Whether the image matches a full redraw with the pictures the renderer keeps (a stroke
  // grown line by line is kept as drawn, which a fresh drawing may shade a little otherwise).
  bool matchesFullRedraw(Renderer& r) {
    cairo_surface_t* full = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, r.width(), r.height());
    r.redrawInto(full, stage());
    bool same = true;
    for (int y = 0; y < r.height() && same; ++y) {
      same =
          std::memcmp(r.pixels() + y * r.stride(),
                      cairo_image_surface_get_data(full) + y * cairo_image_surface_get_stride(full),
                      r.width() * 4) == 0;
    }
    cairo_surface_destroy(full);
    return same;
  }

  bool samePixels(const Renderer& a, const Renderer& b) {
    for (int y = 0; y < a.height(); ++y) {
      if (std::memcmp(a.pixels() + y * a.stride(), b.pixels() + y * b.stride(), a.width() * 4)) {
        return false;
      }
    }
    return true;
  }

  std::shared_ptr<Sprite> group;
  std::shared_ptr<Shape> box;
  std::shared_ptr<TextField> label;
  std::shared_ptr<BitmapData> pixels;
  std::shared_ptr<Bitmap> picture;
  std::shared_ptr<SimpleButton> button;
  std::shared_ptr<Shape> window;
  std::shared_ptr<Shape> windowMask;
  std::shared_ptr<MovieClip> clip;
};

// A still frame takes no record of the scene, as nothing that may be drawn took a change
// stamp: each kind of change after it must take one, or it would not be drawn.
TEST_F(ChangeDetectionTest, EveryKindOfChangeIsDrawnAndNothingElse) {
  struct Case {
    const char* name;
    std::function<void()> change;
    bool drawn;
    std::function<void()> before = [] {};  // set up before the first frame
  };
  const std::vector<Case> cases = {
      {"nothing", [] {}, false},
      {"a value set to what it was", [&] { box->x = box->x; }, false},
      {"hidden and shown again", [&] { box->visible = false, box->visible = true; }, false},
      {"a child moved", [&] { box->x += 1; }, true},
      {"a parent moved a fraction", [&] { group->x += 0.25; }, true},
      {"scaled", [&] { box->scaleX = 1.5; }, true},
      {"rotated", [&] { group->rotation = 10; }, true},
      {"faded", [&] { group->alpha = 0.5; }, true},
      {"hidden", [&] { box->visible = false; }, true},
      {"a line added", [&] { group->graphics().drawRect(0, 0, 5, 5); }, true},
      {"a drawing cleared", [&] { box->graphics().clear(); }, true},
      {"a child added", [&] { group->addChild(filledRect(0xFF00FF, 0, 0, 5, 5)); }, true},
      {"a child removed", [&] { group->removeChild(box); }, true},
      {"children reordered", [&] { stage().setChildIndex(group.get(), 4); }, true},
      {"text changed", [&] { label->setText("8"); }, true},
      {"pixels written",
       [&] { pixels->setVector(pixels->rect(), std::vector<uint32_t>(64, 0xFFFF0000)); }, true},
      {"another bitmap shown",
       [&] { picture->bitmapData = std::make_shared<BitmapData>(8, 8, true, 0xFF0000FF); }, true},
      {"smoothing turned on", [&] { picture->scaleX = 2.5, picture->smoothing = true; }, true},
      {"a button pressed", [&] { button->setLook(SimpleButton::Look::Down); }, true},
      {"a mask moved", [&] { windowMask->x = 10; }, true},
      {"a mask taken off", [&] { window->setMask(nullptr); }, true},
      {"a mask put on", [&] { window->setMask(box); }, true},
      {"moved down", [&] { box->y = 5; }, true},
      {"stretched", [&] { box->scaleY = 2; }, true},
      {"mirrored", [&] { group->rotationY = 180; }, true},
      {"text formatted", [&] { label->setTextFormat(TextFormat{.color = 0xFF0000}); }, true},
      {"text sized to fit", [&] { label->autoSize = TextFieldAutoSize::CENTER; }, true},
      {"text wrapped", [&] { label->wordWrap = true; }, true,
       [&] { label->setText("7 7 7 7 7 7 7 7 7 7 7 7 7 7 7 7 7 7 7 7 7 7 7 7 7"); }},
      {"a text box narrowed", [&] { label->setWidth(8); }, true},
      {"a shadow put under text",
       [&] {
         label->filters = {DropShadowFilter{2, 90, 0x000000, 1, 4, 4, 1}};
       },
       true},
      {"smoothing turned on alone", [&] { picture->smoothing = true; }, true,
       [&] { picture->scaleX = 2.5; }},
      {"snapping turned off", [&] { picture->pixelSnapping = PixelSnapping::NEVER; }, true,
       [&] { picture->x = 300.5; }},
      {"pixels drawn from an object", [&] { pixels->draw(*box); }, true},
      {"pixels disposed of", [&] { pixels->dispose(); }, true},
      {"a button's look replaced", [&] { button->upState = filledRect(0x00FFFF, 0, 0, 20, 20); },
       true},
      {"another frame of a timeline", [&] { clip->gotoAndStop(2); }, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    buildScene();
    c.before();
    Renderer renderer(480, 320);
    ASSERT_TRUE(renderer.render(stage()));
    ASSERT_FALSE(renderer.render(stage())) << "a still frame is drawn again";
    const uint64_t still = lastChangeStamp();
    ASSERT_FALSE(renderer.render(stage()));
    ASSERT_EQ(lastChangeStamp(), still) << "a still frame took a change stamp";
    c.change();
    EXPECT_EQ(renderer.render(stage()), c.drawn);
    Renderer full(480, 320);
    full.redraw(stage());
    EXPECT_TRUE(samePixels(renderer, full));
  }
}

// Only the area a change reaches is drawn again, and the picture still matches a full
// redraw: nothing left behind where an object was, nothing missed where it went.
TEST_F(ChangeDetectionTest, OnlyTheDamagedAreaIsDrawnAndItMatchesAFullRedraw) {
  struct Case {
    const char* name;
    std::function<void()> change;
    Point before;                                // must be drawn again: where the change was
    Point after;                                 // and where it is now
    std::optional<Point> spared = std::nullopt;  // must not: far from the change
  };
  auto covered = [](const Renderer& r, Point p) {
    for (const PixelRect& d : r.damage()) {
      if (p.x >= d.x0 && p.x < d.x1 && p.y >= d.y0 && p.y < d.y1) return true;
    }
    return false;
  };
  std::shared_ptr<Shape> spinner;
  std::shared_ptr<Shape> stroke;
  const std::vector<Case> cases = {
      {"a child moved leaves no trail", [&] { box->x = 300; }, {45, 25}, {335, 25}},
      {"a mask moved", [&] { windowMask->x = 20; }, {5, 105}, {40, 120}},
      {"a parent faded", [&] { group->alpha = 0.4; }, {25, 5}, {45, 25}},
      {"a rotated child turned", [&] { spinner->rotation = 30; }, {410, 260}, {410, 260}},
      {"text changed to a longer string",
       [&] {
         label->autoSize = TextFieldAutoSize::LEFT,
         label->setText("7 and a much, much longer line of text");
       },
       {205, 8},
       {330, 8}},
      {"a removed child's area cleared", [&] { group->removeChild(box); }, {45, 25}, {45, 25}},
      {"a child moved under a faded parent",
       [&] { group->alpha = 0.5, group->addChild(filledRect(0xFF00FF, 0, 0, 5, 5)); },
       {25, 5},
       {45, 25}},
      {"a line added to a long stroke",
       [&] { stroke->graphics().lineTo(470, 250); },
       {470, 290},
       {470, 260},
       Point{60, 300}},
      {"brought to the front over another",
       [&] { stage().setChildIndex(window.get(), 0); },
       {5, 105},
       {5, 105}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    buildScene();
    spinner = filledRect(0x884400, -20, -5, 40, 10);
    spinner->x = 410;
    spinner->y = 260;
    spinner->rotation = 10;
    stage().addChild(spinner);
    stroke = std::make_shared<Shape>();
    stroke->graphics().lineStyle(6, 0x00AA44);
    stroke->graphics().moveTo(10, 300);
    for (int x = 20; x <= 470; x += 10) stroke->graphics().lineTo(x, 300 - x % 20);
    stage().addChild(stroke);
    Renderer renderer(480, 320);
    ASSERT_TRUE(renderer.render(stage()));
    // The stroke grows out of its first picture, which is then drawn with room to grow.
    stroke->graphics().lineTo(470, 285);
    ASSERT_TRUE(renderer.render(stage()));
    c.change();
    ASSERT_TRUE(renderer.render(stage()));
    long drawn = 0;
    for (const PixelRect& d : renderer.damage()) drawn += d.area();
    EXPECT_LT(drawn, 480L * 320 / 4) << "drawn as a whole";
    EXPECT_TRUE(covered(renderer, c.before));
    EXPECT_TRUE(covered(renderer, c.after));
    if (c.spared) {
      EXPECT_FALSE(covered(renderer, *c.spared));
    }
    EXPECT_TRUE(matchesFullRedraw(renderer));
  }
}

// A picture placed pixel for pixel is drawn again only when its pixels change: moved or
// swelled by less than rounding to whole pixels and the raster's scale steps can show, it
// is not; onto another pixel, another raster or mirrored, it is. Either way the image
// matches a full redraw.
TEST_F(ChangeDetectionTest, APictureIsDrawnAgainOnlyWhenItsPixelsChange) {
  struct Case {
    const char* name;
    std::function<void(VectorArt&)> change;
    bool drawn;
  };
  const std::vector<Case> cases = {
      {"moved a fifth of a pixel", [](VectorArt& a) { a.x += 0.2; }, false},
      {"swelled within a raster step", [](VectorArt& a) { a.scaleX = a.scaleY = 1.0005; }, false},
      {"both, on the same pixels", [](VectorArt& a) { a.x -= 0.05, a.y += 0.2, a.scaleX = 0.9996; },
       false},
      {"moved past half a pixel", [](VectorArt& a) { a.x += 0.5; }, true},
      {"moved down a pixel", [](VectorArt& a) { a.y += 1; }, true},
      {"swelled to the next raster", [](VectorArt& a) { a.scaleX = a.scaleY = 1.01; }, true},
      {"mirrored", [](VectorArt& a) { a.scaleX = -1; }, true},
      {"turned a little", [](VectorArt& a) { a.rotation = 3; }, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    buildScene();
    auto art = std::make_shared<VectorArt>(
        std::make_shared<ArtDef>(ArtDef{fixture("half-disc.svg"), Rectangle{0, 0, 40, 40}}));
    art->x = 400.1;
    art->y = 150.2;
    stage().addChild(art);
    Renderer renderer(480, 320);
    ASSERT_TRUE(renderer.render(stage()));
    c.change(*art);
    EXPECT_EQ(renderer.render(stage()), c.drawn);
    EXPECT_TRUE(matchesFullRedraw(renderer));
  }
}

TEST(DamageMergeTest, RectanglesAreMergedClippedAndCapped) {
  struct Case {
    const char* name;
    std::vector<Rectangle> areas;
    std::vector<PixelRect> expected;
  };
  std::vector<Rectangle> scattered;
  for (int i = 0; i < 40; ++i)
    scattered.push_back({double(i * 100 % 900), double(i * 37 % 700), 4, 4});
  // Two clusters of 65 dots each, 8 pixels apart: past 128 areas they are drawn as their
  // one union, where merging pair by pair would keep the clusters apart.
  std::vector<Rectangle> dots;
  for (int i = 0; i < 130; ++i)
    dots.push_back({double((i % 65) % 8 * 8 + (i < 65 ? 0 : 500)), double((i % 65) / 8 * 8), 1, 1});
  const std::vector<Case> cases = {
      {"nothing", {}, {}},
      {"rounded out to whole pixels", {{10.5, 20.25, 5, 5}}, {{10, 20, 16, 26}}},
      {"clipped to the image",
       {{-50, -50, 100, 100}, {1000, 700, 100, 100}},
       {{0, 0, 50, 50}, {1000, 700, 1024, 768}}},
      {"off the image", {{-200, 0, 100, 100}}, {}},
      {"overlapping ones united", {{0, 0, 100, 100}, {50, 50, 100, 100}}, {{0, 0, 150, 150}}},
      {"far apart ones kept apart",
       {{0, 0, 10, 10}, {500, 500, 10, 10}},
       {{0, 0, 10, 10}, {500, 500, 510, 510}}},
      {"nearby ones united", {{0, 0, 10, 10}, {30, 0, 10, 10}}, {{0, 0, 40, 10}}},
      // Two strips 64 wide: the union wastes 64 pixels for each row between them.
      {"united while the waste is at most 64 by 64",
       {{0, 0, 64, 1}, {0, 65, 64, 1}},
       {{0, 0, 64, 66}}},
      {"kept apart once it is more",
       {{0, 0, 64, 1}, {0, 66, 64, 1}},
       {{0, 0, 64, 1}, {0, 66, 64, 67}}},
      {"most of the image drawn whole", {{0, 0, 1024, 600}}, {{0, 0, 1024, 768}}},
      {"over 0.6 of the image drawn whole", {{0, 0, 1024, 470}}, {{0, 0, 1024, 768}}},
      {"at most 0.6 of it drawn as it is", {{0, 0, 1024, 460}}, {{0, 0, 1024, 460}}},
      {"many areas drawn as their union", dots, {{0, 0, 557, 65}}},
      {"not a number", {{std::nan(""), 0, 10, 10}}, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(mergeDamage(c.areas, 1024, 768), c.expected);
  }
  const std::vector<PixelRect> capped = mergeDamage(scattered, 1024, 768);
  EXPECT_LE(capped.size(), 8u);
  for (const Rectangle& a : scattered) {
    const bool inside = std::any_of(capped.begin(), capped.end(), [&](const PixelRect& r) {
      return a.x >= r.x0 && a.right() <= r.x1 && a.y >= r.y0 && a.bottom() <= r.y1;
    });
    EXPECT_TRUE(inside) << a.x << "," << a.y;
  }
}

TEST_F(ChangeDetectionTest, AResizedImageIsDrawnAgain) {
  Renderer renderer(480, 320);
  ASSERT_TRUE(renderer.render(stage()));
  renderer.resize(1024, 768);
  EXPECT_TRUE(renderer.render(stage()));
  EXPECT_EQ(renderer.pixel(30, 30) >> 24, 0xFFu);
}

}  // namespace
