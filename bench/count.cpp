// One frame of the counting screen on the iPad, 1024 by 768: the meadow, the drifting
// clouds, nine animals, the question and four answer buttons, advanced and drawn.
// Target: a median of at most 1 ms.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "activities/count/CountSymbols.h"
#include "activities/count/MainCount.h"
#include "assets/classes/ShellSymbols.h"
#include "lang/Language.h"
#include "platform/display/Symbols.h"
#include "platform/library/Library.h"
#include "platform/render/Renderer.h"
#include "platform/system/Random.h"
#include "platform/system/Settings.h"
#include "platform/time/RunLoop.h"

namespace {

using cls::interfaces::countnumbers::MainCount;
using platform::RunLoop;

int shownAnimals(const MainCount& screen) {
  int n = 0;
  for (int i = 1; i <= 9; ++i) n += screen.getChildByName("anim_" + std::to_string(i))->visible;
  return n;
}

// A counting screen whose task shows all nine animals.
std::shared_ptr<MainCount> screenWithNineAnimals() {
  for (uint64_t seed = 1;; ++seed) {
    platform::Random::seed(seed);
    auto screen = std::make_shared<MainCount>("Ipad");
    screen->start(false);
    if (shownAnimals(*screen) == 9) return screen;
  }
}

void BM_CountingFrame(benchmark::State& state) {
  const std::string assets = std::string(PIPKIN_DATA_DIR) + "/assets";
  auto& loop = RunLoop::instance();
  loop.reset(1024, 768);
  platform::Settings::setApplicationDirectory(assets);
  platform::Symbols::clear();
  platform::Library::load(assets);
  registerShellSymbols();
  registerCountSymbols();
  auto* lang = cls::lang::Language::getInstanse();
  lang->setLanguage("ru");
  lang->getLang();
  while (!lang->loaded()) loop.deliverPosted();

  auto screen = screenWithNineAnimals();
  loop.stage().addChild(screen);
  platform::Renderer renderer(1024, 768);
  loop.advance(RunLoop::FRAME_MS);
  renderer.render(loop.stage());  // the first frame rasterises the art
  for (auto _ : state) {
    loop.advance(RunLoop::FRAME_MS);
    renderer.render(loop.stage());
    benchmark::DoNotOptimize(renderer.pixels());
  }
  state.counters["animals"] = shownAnimals(*screen);
  loop.reset(480, 320);
  platform::Symbols::clear();
}
BENCHMARK(BM_CountingFrame)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);

}  // namespace
