// The more-applications shelf: building a new shelf, as each iPad menu does (its wood,
// boards, plank and tab drawn from the library into pictures), and one frame of the open
// shelf with nine tiles, the content under its mask, drawn at 1024 x 768.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "platform/display/Symbols.h"
#include "platform/library/Library.h"
#include "platform/render/Renderer.h"
#include "platform/system/Settings.h"
#include "platform/time/RunLoop.h"
#include "services/shelf/Catalogue.h"
#include "services/shelf/UIShelf.h"

using namespace platform;
using org::tuv::utils::morebtn::Catalogue;
using org::tuv::utils::morebtn::UIShelf;

namespace {

void loadLibrary() {
  Settings::setApplicationDirectory(std::string(PIPKIN_DATA_DIR) + "/assets");
  Library::load(Settings::applicationDirectory());
}

void BM_ShelfBuild(benchmark::State& state) {
  loadLibrary();
  auto& loop = RunLoop::instance();
  loop.reset(1024, 768);
  for (auto _ : state) {
    auto shelf = std::make_shared<UIShelf>(&loop.stage(), 1024, 768);
    benchmark::DoNotOptimize(shelf.get());
  }
  loop.reset();
  Symbols::clear();
}
BENCHMARK(BM_ShelfBuild)->Unit(benchmark::kMillisecond);

void BM_OpenShelfFrame(benchmark::State& state) {
  loadLibrary();
  auto& loop = RunLoop::instance();
  loop.reset(1024, 768);
  auto shelf = std::make_shared<UIShelf>(&loop.stage(), 1024, 768);
  shelf->y = 220;
  loop.stage().addChild(shelf);
  // Nine tiles whose pictures never come (nothing listens on that port): boards, tiles
  // and heading are all there is to draw besides the wood.
  Catalogue catalogue{"More games for kids", {}};
  for (int i = 0; i < 9; ++i) {
    catalogue.apps.push_back({"app" + std::to_string(i), "http://127.0.0.1:9/x.png",
                              "Game " + std::to_string(i), "http://127.0.0.1:9/"});
  }
  shelf->createIcons(catalogue);
  shelf->tiles()->visible = true;
  Renderer renderer(1024, 768);
  renderer.render(loop.stage());  // the pictures' first drawing is not part of a frame
  for (auto _ : state) {
    shelf->holder()->y = -static_cast<double>(state.iterations() % 300);
    renderer.render(loop.stage());
  }
  loop.reset();
  Symbols::clear();
}
BENCHMARK(BM_OpenShelfFrame)->Unit(benchmark::kMillisecond);

}  // namespace
