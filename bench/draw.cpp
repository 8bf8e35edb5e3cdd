// A tracing page while a child draws: every frame the finger moves on and the masked
// stroke grows by one segment, then the run loop's frame and the render of the stage at
// 1024 by 768. The argument is the number of segments the stroke already has when timing
// starts (1,000 to 20,000), to show that a frame costs the same however long the stroke
// has grown.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "activities/draw/DrawNumber.h"
#include "activities/draw/DrawSymbols.h"
#include "assets/classes/ShellSymbols.h"
#include "platform/display/Symbols.h"
#include "platform/input/Input.h"
#include "platform/library/Library.h"
#include "platform/render/Renderer.h"
#include "platform/system/Settings.h"
#include "platform/time/RunLoop.h"

using namespace platform;

namespace {

// Round and round the lower bowl of the 8, wobbling inside the digit's stroke: the stroke
// always shows through the mask, and half the digit's points never complete the page.
Point along(long step) {
  const double a = step * 0.02, wobble = 12 * std::sin(step * 0.013);
  return {512 + (124 + wobble) * std::cos(a), 484 + (104 + wobble) * std::sin(a)};
}

void BM_TracingFrame(benchmark::State& state) {
  Settings::setApplicationDirectory(std::string(PIPKIN_DATA_DIR) + "/assets");
  Symbols::clear();
  Library::load(Settings::applicationDirectory());
  registerShellSymbols();
  registerDrawSymbols();
  auto& loop = RunLoop::instance();
  loop.reset(1024, 768);
  Renderer renderer(1024, 768);

  auto page = std::make_shared<cls::interfaces::drawnumbers::DrawNumber>(8, 1);
  loop.stage().addChild(page);
  renderer.render(loop.stage());

  long step = 0;
  Point p = along(step);
  Input::touchBegin(0, p.x, p.y);
  for (long i = 0; i < state.range(0); ++i) {
    p = along(++step);
    Input::touchMove(0, p.x, p.y);
    if (i % 64 == 0) renderer.render(loop.stage());
  }
  renderer.render(loop.stage());

  for (auto _ : state) {
    p = along(++step);
    Input::touchMove(0, p.x, p.y);
    loop.advance(RunLoop::FRAME_MS);
    renderer.render(loop.stage());
  }
  Input::touchEnd(0, p.x, p.y);
  state.counters["segments"] = static_cast<double>(page->drawing().graphics().commands().size());
  loop.stage().removeChildren();
  loop.reset();
  Symbols::clear();
}

BENCHMARK(BM_TracingFrame)
    ->Arg(0)
    ->Arg(1000)
    ->Arg(5000)
    ->Arg(20000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(300)  // a fixed count, so the stroke stays near its starting length
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace
