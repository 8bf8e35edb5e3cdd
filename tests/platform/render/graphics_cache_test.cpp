#include <gtest/gtest.h>

#include <memory>

#include "platform/display/Shape.h"
#include "platform/render/GraphicsCache.h"
#include "tests/support/PlatformFixture.h"

using namespace platform;

namespace {

class GraphicsCacheTest : public testing_support::PlatformFixture {};

// A screen left takes its drawings' rasters with it at the next frame drawn: a headless
// run draws only for its screenshots, and held until a later sweep they piled up over a
// dozen visits of the screens, raising the peak memory.
TEST_F(GraphicsCacheTest, RastersOfObjectsGoneAreDroppedAtTheNextFrame) {
  GraphicsCache cache;
  auto kept = std::make_shared<Shape>();
  auto gone = std::make_shared<Shape>();
  for (auto* s : {kept.get(), gone.get()}) {
    s->graphics().beginFill(0xff0000);
    s->graphics().drawRect(0, 0, 300, 200);
    s->graphics().endFill();
    ASSERT_NE(cache.get(*s, s->graphics(), Matrix{}), nullptr);
  }
  cache.endFrame();
  EXPECT_EQ(cache.size(), 2u);
  gone.reset();
  cache.endFrame();
  EXPECT_EQ(cache.size(), 1u) << "the raster of a destroyed drawing is still held";
  // One alive but no longer drawn is kept a while, for its way back.
  for (int i = 0; i < 120; ++i) cache.endFrame();
  EXPECT_EQ(cache.size(), 1u);
}

}  // namespace
