#include "platform/display/VectorArt.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "platform/display/Shape.h"
#include "platform/display/Sprite.h"
#include "platform/render/PaintRules.h"
#include "platform/render/Renderer.h"
#include "tests/platform/render/RenderTestSupport.h"
#include "tests/support/PlatformFixture.h"

using namespace platform;
using namespace render_test;
namespace fs = std::filesystem;

namespace {

// The fixture is a red half disc: the left half of a 40 x 40 circle; the right half and
// the corners are empty.
class VectorArtTest : public testing_support::PlatformFixture {
 protected:
  std::shared_ptr<VectorArt> art(const std::string& file = "half-disc.svg") {
    return std::make_shared<VectorArt>(
        std::make_shared<ArtDef>(ArtDef{fixture(file), Rectangle{0, 0, 40, 40}}));
  }

  uint32_t at(int x, int y) {
    renderer.render(stage());
    return renderer.pixel(x, y);
  }

  Renderer renderer{200, 100};
};

TEST_F(VectorArtTest, DrawsThePictureInItsPlaceAndScale) {
  auto a = art();
  a->x = 10;
  a->y = 10;
  stage().addChild(a);
  EXPECT_EQ(at(20, 30), RED);
  EXPECT_EQ(renderer.pixel(40, 30), WHITE);  // the empty right half
  EXPECT_EQ(renderer.pixel(11, 11), WHITE);  // the corner

  a->scaleX = a->scaleY = 2;
  EXPECT_EQ(at(40, 50), RED);
  EXPECT_EQ(renderer.pixel(60, 90), WHITE);
  EXPECT_EQ(renderer.pixel(20, 50), RED);
}

TEST_F(VectorArtTest, MirroredArtIsFlippedAboutItsOrigin) {
  auto a = art();
  a->x = 100;
  a->y = 10;
  stage().addChild(a);
  EXPECT_EQ(at(110, 30), RED);
  EXPECT_EQ(renderer.pixel(130, 30), WHITE);
  EXPECT_EQ(renderer.pixel(90, 30), WHITE);

  a->rotationY = 180;  // the half disc now lies left of the origin, its flat side outward
  EXPECT_EQ(at(90, 30), RED);
  EXPECT_EQ(renderer.pixel(70, 30), WHITE);
  EXPECT_EQ(renderer.pixel(110, 30), WHITE);
  EXPECT_EQ(renderer.pixel(99, 11), WHITE);  // a corner outside the disc
}

TEST_F(VectorArtTest, IsRasterisedOncePerScaleAndSharedByItsInstances) {
  VectorArt::clearCache();
  const auto before = VectorArt::rasterisations();
  auto a = art(), b = art();
  b->x = 100;
  stage().addChild(a);
  stage().addChild(b);
  for (int i = 0; i < 3; ++i) at(0, 0);
  EXPECT_EQ(VectorArt::rasterisations() - before, 1u);

  a->x = 50.25;  // moving needs no new raster
  at(0, 0);
  EXPECT_EQ(VectorArt::rasterisations() - before, 1u);

  a->scaleX = a->scaleY = 0.5;
  at(0, 0);
  at(0, 0);
  EXPECT_EQ(VectorArt::rasterisations() - before, 2u);

  a->scaleX = a->scaleY = 0.5004;  // within half a step of the last scale
  at(0, 0);
  EXPECT_EQ(VectorArt::rasterisations() - before, 2u);
}

TEST_F(VectorArtTest, TapsHitOnlyWhereThePictureIsDrawn) {
  auto a = art();
  a->x = 10;
  a->y = 10;
  stage().addChild(a);
  EXPECT_TRUE(a->hitTestPoint(20, 30, true));
  EXPECT_FALSE(a->hitTestPoint(40, 30, true));  // inside the bounds, transparent
  EXPECT_FALSE(a->hitTestPoint(11, 11, true));
  EXPECT_TRUE(a->hitTestPoint(11, 11, false));  // the bounding box still holds it
  EXPECT_EQ(a->width(), 40);
}

TEST_F(VectorArtTest, AsAMaskItLetsThroughOnlyWhereItIsDrawn) {
  auto content = filledRect(0x0000FF, 0, 0, 200, 100);
  auto body = art();
  body->x = 50;
  body->y = 10;
  stage().addChild(body);
  stage().addChild(content);
  content->setMask(body);
  EXPECT_EQ(at(60, 30), BLUE);
  EXPECT_EQ(renderer.pixel(80, 30), WHITE);  // the picture's empty half
  EXPECT_EQ(renderer.pixel(20, 30), WHITE);  // outside the picture
  EXPECT_EQ(renderer.pixel(150, 80), WHITE);
}

TEST_F(VectorArtTest, AFileThatCannotBeReadDrawsNothing) {
  for (const char* file : {"missing.svg", "broken.svg"}) {
    SCOPED_TRACE(file);
    stage().removeChildren();
    auto a = art(file);
    stage().addChild(a);
    EXPECT_EQ(at(10, 20), WHITE);
    EXPECT_FALSE(a->hitTestPoint(10, 20, true));
  }
}

// A tween scales a picture through many sizes and back; a screen left drops its pictures.
// The scales a shown picture has passed through stay for the way back; of the pictures
// nothing shows any more only a megabyte stays.
TEST_F(VectorArtTest, RastersOfPicturesNoLongerShownAreDroppedBeyondABudget) {
  VectorArt::clearCache();
  const fs::path dir = fs::temp_directory_path() / ("pipkin-art-" + std::to_string(::getpid()));
  fs::create_directories(dir);
  fs::copy_file(fixture("half-disc.svg"), dir / "other.svg", fs::copy_options::overwrite_existing);
  auto shown = art();
  stage().addChild(shown);
  auto growing = std::make_shared<VectorArt>(
      std::make_shared<ArtDef>(ArtDef{(dir / "other.svg").string(), Rectangle{0, 0, 40, 40}}));
  growing->x = 50;
  stage().addChild(growing);
  for (int scale = 5; scale <= 12; ++scale) {  // 160 kB to 900 kB each, near 4 MB in all
    growing->scaleX = growing->scaleY = scale;
    at(0, 0);
  }
  EXPECT_GT(VectorArt::cachedBytes(), size_t{3} << 20);
  const auto before = VectorArt::rasterisations();
  for (int scale = 12; scale >= 5; --scale) {  // and back: every scale is there still
    growing->scaleX = growing->scaleY = scale;
    at(0, 0);
  }
  auto again = art();  // the raster still shown is shared, not made again
  again->x = 100;
  stage().addChild(again);
  at(0, 0);
  EXPECT_EQ(VectorArt::rasterisations(), before);

  stage().removeChild(growing);
  growing.reset();
  VectorArt::trimCache();
  EXPECT_LE(VectorArt::cachedBytes(), (size_t{1} << 20) + 40 * 40 * 4);
  VectorArt::clearCache();
  fs::remove_all(dir);
}

// In the window a screen left keeps its rasters, so that the way back to it (the menu, from
// each activity) draws at once: the scales a tween passed through do not crowd them out, nor
// do the rasters of the screen left for it, counted as unshown in the very frame that
// brings the first screen back. What it then shows is what rasters made afresh show.
TEST_F(VectorArtTest, InTheWindowTheWayBackToAScreenDrawsFromTheRastersItLeft) {
  const auto game = [](const char* file, double w, double h) {
    return std::make_shared<VectorArt>(std::make_shared<ArtDef>(
        ArtDef{std::string(PIPKIN_SOURCE_DIR "/assets/art/") + file, {0, 0, w, h}}));
  };
  const auto show = [this](const std::vector<std::shared_ptr<VectorArt>>& screen) {
    while (stage().numChildren()) stage().removeChildAt(0);
    for (const auto& a : screen) stage().addChild(a);
    renderer.render(stage());
  };
  // The first screen: a background of 3 MB, and a picture a tween grows through a dozen
  // scales, some 9 MB of rasters in all.
  const auto first = [&] {
    auto grown = art();
    grown->x = 100;
    grown->scaleX = grown->scaleY = 16;
    return std::vector<std::shared_ptr<VectorArt>>{game("menu/ipad-background.svg", 1024, 768),
                                                   grown};
  };
  VectorArt::clearCache();
  VectorArt::useWorkers(1);
  auto screen = first();
  show(screen);
  for (int scale = 5; scale <= 16; ++scale) {
    screen[1]->scaleX = screen[1]->scaleY = scale;
    renderer.render(stage());
  }
  screen.clear();
  // The second screen's 6 MB, with the first's rasters unshown beside them.
  show({game("gallery/background-ipad.svg", 1024, 768), game("shelf/back.svg", 1024, 548),
        game("shelf/board.svg", 1024, 228)});
  VectorArt::waitForWorkers();
  renderer.render(stage());
  const uint64_t made = VectorArt::rasterisations();
  show(first());
  EXPECT_EQ(VectorArt::rasterisations(), made);
  const std::vector<uint8_t> back(renderer.pixels(), renderer.pixels() + renderer.stride() * 100);
  VectorArt::useWorkers(0);
  VectorArt::clearCache();
  show(first());
  EXPECT_EQ(std::vector<uint8_t>(renderer.pixels(), renderer.pixels() + renderer.stride() * 100),
            back);
  VectorArt::clearCache();
}

// Pictures kept ahead for a screen about to open: made by the workers once asked and a frame
// shown, held whatever the budgets until let go, and then the first to go, before the rasters
// of a screen left (the way back to the menu draws from those). A set replaced before its
// pictures were begun has them not made at all.
TEST_F(VectorArtTest, PicturesKeptAheadAreHeldUntilLetGoAndThenGoFirst) {
  const auto game = [](const char* file) {
    return std::make_shared<VectorArt>(std::make_shared<ArtDef>(
        ArtDef{std::string(PIPKIN_SOURCE_DIR "/assets/art/") + file, {0, 0, 1024, 768}}));
  };
  const auto show = [this](const std::vector<std::shared_ptr<VectorArt>>& screen) {
    while (stage().numChildren()) stage().removeChildAt(0);
    for (const auto& a : screen) stage().addChild(a);
    renderer.render(stage());
  };
  // A new small picture each time: a frame that asks for a raster, and so trims the cache.
  double scale = 1;
  const auto another = [&] {
    auto a = art();
    a->scaleX = a->scaleY = (scale += 0.25);
    return a;
  };
  // Three backdrops of 3 MB each: more than the 8 MB kept of screens left.
  const auto kept = [&] {
    return std::vector<VectorArt::Ahead>{{game("gallery/background-ipad.svg")},
                                         {game("battle/backdrop-ipad.svg")},
                                         {game("count/meadow-ipad.svg")}};
  };
  VectorArt::clearCache();
  VectorArt::useWorkers(1);
  // Each screen made afresh, as the game does: its pictures hold no rasters yet.
  const auto menu = [&] { return game("menu/ipad-background.svg"); };
  show({menu()});
  show({another()});  // the menu left: its raster is one no picture shows

  VectorArt::keepAhead(kept());
  VectorArt::startKeptAhead();
  VectorArt::waitForWorkers();
  uint64_t made = VectorArt::rasterisations();
  for (int i = 0; i < 3; ++i) show({another()});
  made += 3;
  const auto opened = [&] {
    std::vector<std::shared_ptr<VectorArt>> screen;
    for (const auto& k : kept()) screen.push_back(std::const_pointer_cast<VectorArt>(k.art));
    return screen;
  };
  show(opened());
  EXPECT_EQ(VectorArt::rasterisations(), made) << "a picture kept ahead was made again";
  const auto pixels = [this] {
    return std::vector<uint8_t>(renderer.pixels(), renderer.pixels() + renderer.stride() * 100);
  };
  const std::vector<uint8_t> drawnAhead = pixels();

  show({another()});
  VectorArt::keepAhead({});
  show({another()});
  made = VectorArt::rasterisations();
  show({menu()});
  EXPECT_EQ(VectorArt::rasterisations(), made) << "the screen left went before the pictures let go";

  made = VectorArt::rasterisations();
  VectorArt::keepAhead({{game("digits/choice-backdrop-ipad.svg")}});
  VectorArt::keepAhead({});
  VectorArt::waitForWorkers();
  EXPECT_EQ(VectorArt::rasterisations(), made) << "a picture let go before it was begun was made";

  // Asked again before it was begun, it is still made (and waited for here).
  VectorArt::keepAhead({{game("digits/choice-backdrop-ipad.svg")}});
  VectorArt::startKeptAhead();
  VectorArt::pauseWorkers(true);
  VectorArt::keepAhead({{game("digits/choice-backdrop-ipad.svg")}});
  VectorArt::pauseWorkers(false);
  VectorArt::waitForWorkers();
  EXPECT_EQ(VectorArt::rasterisations(), made + 1);
  VectorArt::useWorkers(0);

  // What was drawn from the pictures made ahead is what pictures made afresh draw.
  VectorArt::clearCache();
  show(opened());
  EXPECT_EQ(pixels(), drawnAhead);
  VectorArt::clearCache();
}

// A clip that shows each of two pictures on every other frame, at a scale or two (birds
// flapping their wings, made afresh by their timeline each time), draws from the rasters it
// made the first time round.
TEST_F(VectorArtTest, PicturesShownEveryOtherFrameAreNotRasterisedAgain) {
  VectorArt::clearCache();
  uint64_t made = 0;
  for (int flap = 0; flap < 6; ++flap) {
    while (stage().numChildren()) stage().removeChildAt(0);
    for (const double scale : {1.0, 0.8}) {
      auto wing = art(flap % 2 ? "opaque-square.svg" : "half-disc.svg");
      wing->x = 100 * scale;
      wing->scaleX = wing->scaleY = scale;
      stage().addChild(wing);
    }
    renderer.render(stage());
    if (flap == 1) made = VectorArt::rasterisations();
  }
  EXPECT_EQ(VectorArt::rasterisations(), made);
  VectorArt::clearCache();
}

// With workers, a frame's pictures are rasterised off the main thread before it draws them,
// and the frame is the one the main thread alone draws: the same rasters, pixel for pixel.
TEST_F(VectorArtTest, WorkersRasteriseAFramesPicturesAheadAndDrawTheSamePixels) {
  // A fresh screen each time: its pictures hold no rasters yet.
  const auto frame = [this](bool drained) {
    while (stage().numChildren()) stage().removeChildAt(0);
    const auto place = [this](const std::string& file, double x, double scale) {
      auto a = art(file);
      a->x = x;
      a->y = 5;
      a->scaleX = a->scaleY = scale;
      stage().addChild(a);
    };
    place("half-disc.svg", 0, 1);
    place("half-disc.svg", 40, 1.5);
    place("half-disc.svg", 100, 2);
    place("missing.svg", 150, 1);  // nothing to draw, whichever thread tries
    // and a picture of the game's own, richer than the fixture, behind them
    auto menu = std::make_shared<VectorArt>(std::make_shared<ArtDef>(
        ArtDef{PIPKIN_SOURCE_DIR "/assets/art/menu/ipad-background.svg", {0, 0, 1024, 768}}));
    menu->scaleX = menu->scaleY = 0.2;
    stage().addChildAt(menu, 0);
    prepareRasters(stage(), stage().concatenatedMatrix(), {0, 0, 200, 100});
    if (drained) VectorArt::waitForWorkers();
    renderer.redraw(stage());
    return std::vector<uint8_t>(renderer.pixels(), renderer.pixels() + renderer.stride() * 100);
  };
  VectorArt::clearCache();
  const std::vector<uint8_t> alone = frame(false);

  struct Case {
    const char* name;
    bool drained;  // the workers done before the frame is drawn
  };
  for (const Case c : {Case{"drained", true}, Case{"drawn at once", false}}) {
    SCOPED_TRACE(c.name);
    VectorArt::clearCache();
    VectorArt::useWorkers(2);
    const auto made = VectorArt::rasterisations(), byWorkers = VectorArt::rasterisationsByWorkers();
    EXPECT_EQ(frame(c.drained), alone);
    // Each raster made once, by whichever thread got to it first.
    EXPECT_EQ(VectorArt::rasterisations() - made, 4u);
    if (c.drained) {
      EXPECT_EQ(VectorArt::rasterisationsByWorkers() - byWorkers, 4u);
    }
    VectorArt::useWorkers(0);
  }
  VectorArt::clearCache();
}

// The workers set to work on a frame's pictures once it has asked for them all, with no one
// waiting for them: the frame's drawing finds them made.
TEST_F(VectorArtTest, WorkersStartOnAFramesPicturesUnasked) {
  VectorArt::clearCache();
  VectorArt::useWorkers(2);
  // A frame before, waited for: the workers are idle, waiting for the next.
  stage().addChild(art());
  prepareRasters(stage(), stage().concatenatedMatrix(), {0, 0, 200, 100});
  VectorArt::waitForWorkers();
  for (double x : {0.0, 50.0, 100.0}) {
    auto a = art();
    a->x = x;
    a->scaleX = a->scaleY = 1.25 + x / 100;
    stage().addChild(a);
  }
  const uint64_t byWorkers = VectorArt::rasterisationsByWorkers();
  prepareRasters(stage(), stage().concatenatedMatrix(), {0, 0, 200, 100});
  // Not a measure of speed: only that they start at all, well within ten seconds.
  for (int i = 0; i < 1000 && VectorArt::rasterisationsByWorkers() - byWorkers < 3; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  EXPECT_EQ(VectorArt::rasterisationsByWorkers() - byWorkers, 3u);
  VectorArt::useWorkers(0);
  VectorArt::clearCache();
}

// A frame is drawn at once even when no worker has started its pictures yet: the main
// thread makes them itself, and the frame is the one a full redraw gives.
TEST_F(VectorArtTest, AFrameIsDrawnAtOnceWhileTheWorkersHaveNotStartedItsPictures) {
  auto small = art();
  stage().addChild(small);
  renderer.render(stage());
  const uint32_t before = renderer.pixel(110, 50);
  ASSERT_EQ(before, WHITE);
  VectorArt::clearCache();
  VectorArt::useWorkers(1);
  VectorArt::pauseWorkers(true);
  // A background of 1024 x 768 at half size: some 200,000 pixels, a few milliseconds' work.
  auto back = std::make_shared<VectorArt>(std::make_shared<ArtDef>(
      ArtDef{PIPKIN_SOURCE_DIR "/assets/art/menu/ipad-background.svg", {0, 0, 1024, 768}}));
  back->scaleX = back->scaleY = 0.5;
  stage().addChildAt(back, 0);
  const uint64_t byWorkers = VectorArt::rasterisationsByWorkers();
  EXPECT_TRUE(renderer.render(stage()));
  EXPECT_NE(renderer.pixel(110, 50), before);
  EXPECT_EQ(VectorArt::rasterisationsByWorkers(), byWorkers);
  const std::vector<uint8_t> shown(renderer.pixels(), renderer.pixels() + renderer.stride() * 100);
  renderer.redraw(stage());
  EXPECT_EQ(std::vector<uint8_t>(renderer.pixels(), renderer.pixels() + renderer.stride() * 100),
            shown);
  VectorArt::pauseWorkers(false);
  VectorArt::useWorkers(0);
  VectorArt::clearCache();
}

}  // namespace
