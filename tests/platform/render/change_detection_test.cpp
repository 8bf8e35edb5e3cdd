#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/display/Shape.h"
#include "platform/display/SimpleButton.h"
#include "platform/display/Sprite.h"
#include "platform/render/Bitmap.h"
#include "platform/render/BitmapData.h"
#include "platform/render/Renderer.h"
#include "platform/text/TextField.h"
#include "tests/platform/render/RenderTestSupport.h"
#include "tests/support/PlatformFixture.h"

using namespace platform;
using namespace render_test;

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
};

TEST_F(ChangeDetectionTest, EveryKindOfChangeIsDrawnAndNothingElse) {
  struct Case {
    const char* name;
    std::function<void()> change;
    bool drawn;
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
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    buildScene();
    Renderer renderer(480, 320);
    ASSERT_TRUE(renderer.render(stage()));
    ASSERT_FALSE(renderer.render(stage())) << "a still frame is drawn again";
    c.change();
    EXPECT_EQ(renderer.render(stage()), c.drawn);
    Renderer full(480, 320);
    full.redraw(stage());
    EXPECT_TRUE(samePixels(renderer, full));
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
