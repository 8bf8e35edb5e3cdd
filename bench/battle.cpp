// One frame of the battle on the iPad (1024 x 768): the run loop's phases and the drawing of
// the whole stage, with a stone in flight and an explosion playing over the sways of the water.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>

#include "activities/battle/BattleSymbols.h"
#include "activities/battle/MainBattle.h"
#include "assets/classes/ShellSymbols.h"
#include "lang/Language.h"
#include "platform/display/Symbols.h"
#include "platform/input/Input.h"
#include "platform/library/Library.h"
#include "platform/render/Renderer.h"
#include "platform/system/Settings.h"
#include "platform/time/RunLoop.h"

namespace {

using cls::interfaces::battlenumber::MainBattle;
using namespace platform;

void tapAt(RunLoop& loop, double x, double y) {
  Input::touchBegin(0, x, y);
  loop.advance(RunLoop::FRAME_MS);
  Input::touchEnd(0, x, y);
  loop.advance(RunLoop::FRAME_MS);
}

void tapNamed(RunLoop& loop, DisplayObjectContainer& in, const std::string& name) {
  DisplayObject* target = nullptr;
  for (int i = in.numChildren() - 1; i >= 0 && !target; --i) {
    if (auto* c = dynamic_cast<DisplayObjectContainer*>(in.getChildAt(i))) {
      target = c->getChildByName(name);
    }
  }
  if (!target) return;
  const auto b = target->getBounds(&loop.stage());
  tapAt(loop, b.x + b.width / 2, b.y + b.height / 2);
}

// Answers the turn with the first button and lets the check run: a stone takes off.
void throwAStone(RunLoop& loop, MainBattle& battle) {
  const auto b = battle.answerRow()->getChildAt(0)->getBounds(&loop.stage());
  tapAt(loop, b.x + b.width / 2, b.y + b.height / 2);
  while (!battle.stone() || !battle.stone()->parent()) loop.advance(RunLoop::FRAME_MS);
}

void BM_BattleFrame(benchmark::State& state) {
  // The library of the source tree this program was built from.
  const std::string assets =
      (std::filesystem::path(__FILE__).parent_path().parent_path() / "assets").string();
  Settings::setApplicationDirectory(assets);
  Library::load(assets);
  registerShellSymbols();
  registerBattleSymbols();
  auto& loop = RunLoop::instance();
  loop.reset(1024, 768);
  auto* lang = cls::lang::Language::getInstanse();
  lang->setLanguage("en");
  lang->getLang();
  while (!lang->loaded() && loop.pendingWork() > 0) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
    loop.deliverPosted();
  }

  auto battle = std::make_shared<MainBattle>("Ipad");
  loop.stage().addChild(battle);
  battle->start(false);
  for (const char* choice : {"toAdd", "toHard", "toCrocodile"}) tapNamed(loop, *battle, choice);
  Renderer renderer(1024, 768);
  renderer.render(loop.stage());  // the pictures are drawn once and then blitted

  for (auto _ : state) {
    state.PauseTiming();
    if (!battle->stone() || !battle->stone()->parent()) throwAStone(loop, *battle);
    if (battle->BoomLeft_mc->currentFrame() == 1 || battle->BoomLeft_mc->currentFrame() > 9) {
      battle->BoomLeft_mc->gotoAndPlay(2);
    }
    state.ResumeTiming();
    loop.advance(RunLoop::FRAME_MS);
    renderer.render(loop.stage());
  }
  loop.stage().removeChild(battle.get());
  battle.reset();
  loop.reset();
  Symbols::clear();
}
BENCHMARK(BM_BattleFrame)->Unit(benchmark::kMillisecond);

}  // namespace
