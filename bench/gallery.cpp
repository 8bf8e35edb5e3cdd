// One frame of the gallery in the middle of a page turn, on both layouts: the strip half way
// between two pages, so that two pages are in view, for every pair of neighbouring pages
// (the argument is the left one, 0 to 8). On iPad the pages are the vector page clips, on
// iPhone the ten bitmaps drawn when the screen was built. Target: a median of at most
// 1.5 ms at 1024 by 768.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "activities/gallery/GaleryMain.h"
#include "activities/gallery/GallerySymbols.h"
#include "assets/classes/ShellSymbols.h"
#include "platform/display/Symbols.h"
#include "platform/library/Library.h"
#include "platform/render/Renderer.h"
#include "platform/system/Settings.h"
#include "platform/time/RunLoop.h"

namespace {

using cls::interfaces::viewnumbers::GaleryMain;

void BM_GalleryPageTurnFrame(benchmark::State& state, const std::string& type, int width,
                             int height) {
  const std::string dir = std::string(PIPKIN_DATA_DIR) + "/assets";
  platform::Settings::setApplicationDirectory(dir);
  platform::Symbols::clear();
  platform::Library::load(dir);
  registerShellSymbols();
  registerGallerySymbols();

  auto& loop = platform::RunLoop::instance();
  loop.reset(width, height);
  auto screen = std::make_shared<GaleryMain>(type);
  loop.stage().addChild(screen);
  const double between = -(state.range(0) + 0.5) * width;
  screen->strip()->x = between;

  platform::Renderer renderer(width, height);
  renderer.render(loop.stage());  // the art is drawn into its caches once
  int step = 0;
  for (auto _ : state) {
    // The strip moves on a little every frame, as the tween moves it.
    screen->strip()->x = between + (step++ % 2 == 0 ? 8 : -8);
    renderer.render(loop.stage());
    benchmark::ClobberMemory();
  }
  loop.stage().removeChild(screen);
  loop.reset(480, 320);
}

BENCHMARK_CAPTURE(BM_GalleryPageTurnFrame, ipad, std::string("Ipad"), 1024, 768)
    ->DenseRange(0, 8)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);
BENCHMARK_CAPTURE(BM_GalleryPageTurnFrame, iphone, std::string("Iphone"), 480, 320)
    ->DenseRange(0, 8)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace
