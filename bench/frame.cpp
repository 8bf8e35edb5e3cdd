// One frame of the run loop with 200 running tweens and 200 playing clips, plus a tap
// dispatched through a display list 20 levels deep.
#include <benchmark/benchmark.h>

#include <memory>

#include "platform/display/MovieClip.h"
#include "platform/display/Shape.h"
#include "platform/display/Sprite.h"
#include "platform/display/Symbols.h"
#include "platform/events/MouseEvent.h"
#include "platform/input/Input.h"
#include "platform/time/RunLoop.h"
#include "platform/tween/TweenLite.h"

using namespace platform;

namespace {

// Every sprite in the chain except the top one registers onClick, so clicks counts the listener
// calls that the taps trigger.
class Sink : public EventDispatcher {
 public:
  void onClick(MouseEvent&) { ++clicks; }
  long clicks = 0;
};

// A 120-frame timeline with one span of the "dot" symbol, keyed at frame 1 at (0,0) and at frame
// 120 at (100,50). "dot" must have a maker before clips are built, as BM_Frame defines it first.
std::shared_ptr<TimelineDef> animatedTimeline() {
  auto def = std::make_shared<TimelineDef>();
  def->totalFrames = 120;
  def->layers.resize(1);
  Span span{1, 120, "dot", "dot", {}};
  span.keys.push_back({1, {0, 0}, true});
  span.keys.push_back({120, {100, 50}, false});
  def->layers[0].spans.push_back(span);
  return def;
}

void BM_Frame(benchmark::State& state) {
  auto& loop = RunLoop::instance();
  loop.reset(1024, 768);
  Symbols::defineMaker("dot", [] { return std::make_shared<Shape>(); });
  auto def = animatedTimeline();

  // 200 clips playing, on the stage.
  auto holder = std::make_shared<Sprite>();
  loop.stage().addChild(holder);
  for (int i = 0; i < 200; ++i) holder->addChild(std::make_shared<MovieClip>(def));

  // A chain 20 levels deep with a target at the bottom.
  auto sink = std::make_shared<Sink>();
  std::shared_ptr<Sprite> level = std::make_shared<Sprite>();
  loop.stage().addChild(level);
  // The loop runs 19 times, so with the first sprite the chain is 20 sprites deep. level ends on
  // the bottom one.
  for (int depth = 1; depth < 20; ++depth) {
    auto next = std::make_shared<Sprite>();
    next->addEventListener(MouseEvent::CLICK, sink.get(), &Sink::onClick);
    level->addChild(next);
    level = next;
  }
  // This 40 by 40 square at (500,500) on the bottom sprite is what the tap at (510,510) lands on.
  level->graphics().beginFill(0);
  level->graphics().drawRect(500, 500, 40, 40);

  std::vector<std::shared_ptr<Shape>> targets;
  for (int i = 0; i < 200; ++i) targets.push_back(std::make_shared<Shape>());
  double dir = 1;

  for (auto _ : state) {
    // Restarting tweens is kept out of the timing. Once every tween has finished, all 200 are sent
    // the other way: the first pass flips dir to -1 and aims at x -100, the next at 100.
    state.PauseTiming();
    if (TweenLite::activeCount() == 0) {
      dir = -dir;
      for (auto& t : targets) TweenLite::to(t, 10.0, {.x = 100 * dir, .alpha = 0.5});
    }
    state.ResumeTiming();
    loop.advance(RunLoop::FRAME_MS);
    Input::touchBegin(0, 510, 510);
    Input::touchEnd(0, 510, 510);
  }
  // Keeps the click count in use. The reset and clear afterwards leave the shared loop and symbol
  // table empty for other benchmarks.
  benchmark::DoNotOptimize(sink->clicks);
  loop.reset();
  Symbols::clear();
}

}  // namespace

BENCHMARK(BM_Frame)->Unit(benchmark::kMicrosecond);
