// The cost of one frame's drawing at 1024 x 768, drawn whole (`full`) and drawn only where
// something changed (`damage`), side by side for the screens that move the most and the
// least: the iPad menu with its scene playing, a still activity screen (the tracing page
// before a touch; the gallery page and the counting screen keep a little motion), the
// battle with a stone in flight, a gallery page turn and a tracing stroke. The run loop's frame is
// not timed, only the drawing. Counter `drawn` is the share of the stage drawn per frame, `cleared`
// the share cleared white first (none where an opaque picture covers what is drawn).
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <functional>
#include <initializer_list>
#include <memory>
#include <string>
#include <thread>

#include "activities/battle/BattleSymbols.h"
#include "activities/battle/MainBattle.h"
#include "activities/count/CountSymbols.h"
#include "activities/draw/DrawNumber.h"
#include "activities/draw/DrawSymbols.h"
#include "activities/gallery/GaleryMain.h"
#include "activities/gallery/GallerySymbols.h"
#include "assets/classes/ShellSymbols.h"
#include "lang/Language.h"
#include "platform/display/Symbols.h"
#include "platform/input/Input.h"
#include "platform/library/Library.h"
#include "platform/render/Renderer.h"
#include "platform/system/Capabilities.h"
#include "platform/system/Settings.h"
#include "platform/time/RunLoop.h"
#include "shell/Main.h"

namespace {

using namespace platform;

enum class Drawing { Full, Damage };

constexpr int kWidth = 1024, kHeight = 768;

void deliverUntilSettled(RunLoop& loop) {
  for (int i = 0; i < 5000 && loop.pendingWork() > 0; ++i) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
    loop.deliverPosted();
  }
  loop.deliverPosted();
}

// The library of the source tree this program was built from, with the shell's symbols
// and those of the activities given.
void loadLibrary(std::initializer_list<void (*)()> activities) {
  Settings::setApplicationDirectory(std::string(PIPKIN_DATA_DIR) + "/assets");
  Symbols::clear();
  Library::load(Settings::applicationDirectory());
  registerShellSymbols();
  for (auto registerSymbols : activities) registerSymbols();
}

void tapAt(RunLoop& loop, double x, double y) {
  Input::touchBegin(0, x, y);
  loop.advance(RunLoop::FRAME_MS);
  Input::touchEnd(0, x, y);
  loop.advance(RunLoop::FRAME_MS);
}

// The whole game on the iPad, started as the executable starts it, with the menu shown.
std::shared_ptr<DisplayObject> startGame(RunLoop& loop) {
  Settings::setStatsUrl("http://127.0.0.1:9");
  Settings::setApiUrl("http://127.0.0.1:9");
  Capabilities::setScreenResolutionY(2048);
  Capabilities::setLanguage("en");
  loadLibrary(
      {registerBattleSymbols, registerCountSymbols, registerGallerySymbols, registerDrawSymbols});
  loop.reset(kWidth, kHeight);
  Input::reset();
  auto game = std::make_shared<Main>(loop.stage());
  loop.stage().addChildAt(game, 0);
  deliverUntilSettled(loop);
  loop.advance(1000);
  deliverUntilSettled(loop);
  return game;
}

// Times the drawing of frames, each after `step` has moved the scene on by a frame.
void timeFrames(benchmark::State& state, Drawing drawing, const std::function<void()>& step) {
  Stage& stage = RunLoop::instance().stage();
  Renderer renderer(kWidth, kHeight);
  renderer.render(stage);  // the pictures are drawn once and then blitted
  double drawn = 0, cleared = 0;
  for (auto _ : state) {
    state.PauseTiming();
    step();
    state.ResumeTiming();
    if (drawing == Drawing::Full) {
      renderer.redraw(stage);
    } else {
      renderer.render(stage);
    }
    benchmark::ClobberMemory();
    for (const PixelRect& r : renderer.damage()) drawn += double(r.area());
    for (const PixelRect& r : renderer.cleared()) cleared += double(r.area());
  }
  state.counters["drawn"] =
      benchmark::Counter(drawn / (double(kWidth) * kHeight), benchmark::Counter::kAvgIterations);
  state.counters["cleared"] =
      benchmark::Counter(cleared / (double(kWidth) * kHeight), benchmark::Counter::kAvgIterations);
}

void finish(RunLoop& loop) {
  loop.stage().removeChildren();
  deliverUntilSettled(loop);
  loop.reset();
  Symbols::clear();
}

void BM_MenuScene(benchmark::State& state, Drawing drawing) {
  auto& loop = RunLoop::instance();
  auto game = startGame(loop);
  timeFrames(state, drawing, [&] { loop.advance(RunLoop::FRAME_MS); });
  game.reset();
  finish(loop);
}

// The gallery's screen on the iPad, on its stage.
std::shared_ptr<cls::interfaces::viewnumbers::GaleryMain> showGallery(RunLoop& loop) {
  loadLibrary({registerGallerySymbols});
  loop.reset(kWidth, kHeight);
  auto screen = std::make_shared<cls::interfaces::viewnumbers::GaleryMain>("Ipad");
  loop.stage().addChild(screen);
  return screen;
}

// The gallery on a page, nothing touched: a still screen, the run loop going on.
void BM_StillGallery(benchmark::State& state, Drawing drawing) {
  auto& loop = RunLoop::instance();
  auto screen = showGallery(loop);
  loop.advance(1000);
  timeFrames(state, drawing, [&] { loop.advance(RunLoop::FRAME_MS); });
  screen.reset();
  finish(loop);
}

// The counting activity once its entrance has played, the pointer away: its pictures
// keep a little motion of their own.
void BM_CountScreen(benchmark::State& state, Drawing drawing) {
  auto& loop = RunLoop::instance();
  auto game = startGame(loop);
  tapAt(loop, 854, 236);
  deliverUntilSettled(loop);
  loop.advance(3000);
  timeFrames(state, drawing, [&] { loop.advance(RunLoop::FRAME_MS); });
  game.reset();
  finish(loop);
}

void BM_BattleStone(benchmark::State& state, Drawing drawing) {
  using cls::interfaces::battlenumber::MainBattle;
  auto& loop = RunLoop::instance();
  loadLibrary({registerBattleSymbols});
  loop.reset(kWidth, kHeight);
  auto* lang = cls::lang::Language::getInstanse();
  lang->setLanguage("en");
  lang->getLang();
  deliverUntilSettled(loop);
  auto battle = std::make_shared<MainBattle>("Ipad");
  loop.stage().addChild(battle);
  battle->start(false);
  // The sum task, the hard level, the crocodile: the named buttons of the choice screen.
  for (const char* choice : {"toAdd", "toHard", "toCrocodile"}) {
    for (int i = battle->numChildren() - 1; i >= 0; --i) {
      auto* c = dynamic_cast<DisplayObjectContainer*>(battle->getChildAt(i));
      if (DisplayObject* target = c ? c->getChildByName(choice) : nullptr) {
        const auto b = target->getBounds(&loop.stage());
        tapAt(loop, b.x + b.width / 2, b.y + b.height / 2);
        break;
      }
    }
  }
  timeFrames(state, drawing, [&] {
    if (!battle->stone() || !battle->stone()->parent()) {
      const auto b = battle->answerRow()->getChildAt(0)->getBounds(&loop.stage());
      tapAt(loop, b.x + b.width / 2, b.y + b.height / 2);
      // Bounded: a battle that has ended throws no more stones, and must not hang the run.
      for (int i = 0; i < 600 && (!battle->stone() || !battle->stone()->parent()); ++i) {
        loop.advance(RunLoop::FRAME_MS);
      }
    }
    loop.advance(RunLoop::FRAME_MS);
  });
  battle.reset();
  finish(loop);
}

// The strip between pages 4 and 5, moved on a little every frame as the tween moves it.
void BM_GalleryTurn(benchmark::State& state, Drawing drawing) {
  auto& loop = RunLoop::instance();
  auto screen = showGallery(loop);
  const double between = -4.5 * kWidth;
  screen->strip()->x = between;
  int frame = 0;
  timeFrames(state, drawing, [&] { screen->strip()->x = between + (++frame % 40) * 8; });
  screen.reset();
  finish(loop);
}

// The tracing page of the 8 on the iPad, on its stage.
std::shared_ptr<cls::interfaces::drawnumbers::DrawNumber> showTracingPage(RunLoop& loop) {
  loadLibrary({registerDrawSymbols});
  loop.reset(kWidth, kHeight);
  auto page = std::make_shared<cls::interfaces::drawnumbers::DrawNumber>(8, 1);
  loop.stage().addChild(page);
  return page;
}

// The tracing page of the 8 before a finger touches it: nothing on it moves.
void BM_StillTracingPage(benchmark::State& state, Drawing drawing) {
  auto& loop = RunLoop::instance();
  auto page = showTracingPage(loop);
  loop.advance(1000);
  timeFrames(state, drawing, [&] { loop.advance(RunLoop::FRAME_MS); });
  page.reset();
  finish(loop);
}

// A finger going round the lower bowl of the 8, a segment a frame, the stroke long already.
void BM_TracingStroke(benchmark::State& state, Drawing drawing) {
  auto& loop = RunLoop::instance();
  auto page = showTracingPage(loop);
  long step = 0;
  const auto along = [&] {
    const double a = step * 0.02, wobble = 12 * std::sin(step * 0.013);
    return Point{512 + (124 + wobble) * std::cos(a), 484 + (104 + wobble) * std::sin(a)};
  };
  Point p = along();
  Input::touchBegin(0, p.x, p.y);
  for (; step < 2000; ++step) Input::touchMove(0, along().x, along().y);
  timeFrames(state, drawing, [&] {
    ++step;
    p = along();
    Input::touchMove(0, p.x, p.y);
    loop.advance(RunLoop::FRAME_MS);
  });
  Input::touchEnd(0, p.x, p.y);
  page.reset();
  finish(loop);
}

#define FRAME_BENCHMARK(fn)                                                                \
  BENCHMARK_CAPTURE(fn, full, Drawing::Full)->Unit(benchmark::kMicrosecond)->MinTime(0.5); \
  BENCHMARK_CAPTURE(fn, damage, Drawing::Damage)->Unit(benchmark::kMicrosecond)->MinTime(0.5)

FRAME_BENCHMARK(BM_MenuScene);
FRAME_BENCHMARK(BM_StillGallery);
FRAME_BENCHMARK(BM_StillTracingPage);
FRAME_BENCHMARK(BM_CountScreen);
FRAME_BENCHMARK(BM_BattleStone);
FRAME_BENCHMARK(BM_GalleryTurn);
FRAME_BENCHMARK(BM_TracingStroke);

}  // namespace
