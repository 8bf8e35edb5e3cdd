// One frame of a busy 1024 x 768 stage: 60 symbols of vector art, 20 text fields (some with
// a drop shadow) and a 200-segment stroke of the tracing page's width under a picture mask.
// The still scene measures the blits of a frame; the tracing one adds a segment every frame,
// so the stroke is drawn again each time, as while a child traces a digit.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "platform/display/Sprite.h"
#include "platform/display/VectorArt.h"
#include "platform/render/Renderer.h"
#include "platform/text/TextField.h"
#include "platform/time/RunLoop.h"

namespace {

using namespace platform;

// A character of the kind the library holds: outlined shapes, a gradient, a few details.
constexpr const char* kSymbolSvg =
    R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="120" height="120" viewBox="0 0 120 120">
  <defs><radialGradient id="g" cx="0.4" cy="0.35" r="0.7">
    <stop offset="0" stop-color="#fff6a0"/><stop offset="1" stop-color="#f0a020"/></radialGradient></defs>
  <path d="M60 8 C95 8 112 35 112 62 C112 95 88 114 60 114 C30 114 8 95 8 62 C8 35 25 8 60 8 Z"
        fill="url(#g)" stroke="#6a3a10" stroke-width="4"/>
  <circle cx="42" cy="52" r="9" fill="#fff" stroke="#333" stroke-width="2"/>
  <circle cx="78" cy="52" r="9" fill="#fff" stroke="#333" stroke-width="2"/>
  <circle cx="44" cy="54" r="4" fill="#222"/><circle cx="80" cy="54" r="4" fill="#222"/>
  <path d="M38 82 Q60 100 82 82" fill="none" stroke="#8a2a10" stroke-width="5" stroke-linecap="round"/>
  <path d="M20 30 L35 12 L45 28 Z M100 30 L85 12 L75 28 Z" fill="#c05010"/>
</svg>)svg";

// The body of a digit, as large as the tracing page's: the mask of the stroke.
constexpr const char* kDigitSvg =
    R"svg(<svg xmlns="http://www.w3.org/2000/svg" width="353" height="500" viewBox="0 0 353 500">
  <path fill-rule="evenodd" fill="#3080ff"
        d="M176 0 C290 0 353 60 353 130 C353 190 310 225 270 245 C320 265 353 310 353 370
           C353 450 280 500 176 500 C70 500 0 450 0 370 C0 310 33 265 83 245 C43 225 0 190 0 130
           C0 60 62 0 176 0 Z M176 70 C130 70 100 95 100 130 C100 170 135 200 176 200
           C218 200 253 170 253 130 C253 95 222 70 176 70 Z M176 290 C125 290 90 320 90 365
           C90 405 125 430 176 430 C228 430 263 405 263 365 C263 320 228 290 176 290 Z"/>
</svg>)svg";

std::string writeFile(const std::string& name, const char* content) {
  const auto path = std::filesystem::temp_directory_path() / ("bench_render_" + name);
  std::ofstream(path) << content;
  return path.string();
}

struct Scene {
  std::shared_ptr<Sprite> pic;
  int segments = 0;
};

Scene buildScene(Stage& stage) {
  auto symbol =
      std::make_shared<ArtDef>(ArtDef{writeFile("symbol.svg", kSymbolSvg), {0, 0, 120, 120}});
  auto digit =
      std::make_shared<ArtDef>(ArtDef{writeFile("digit.svg", kDigitSvg), {0, 0, 353, 500}});

  // Symbols in three sizes, each inside a clip of its own, as the library places them.
  for (int i = 0; i < 60; ++i) {
    auto holder = std::make_shared<Sprite>();
    auto art = std::make_shared<VectorArt>(symbol);
    holder->addChild(art);
    holder->x = (i % 10) * 100 + 5;
    holder->y = (i / 10) * 125 + 3;
    holder->scaleX = holder->scaleY = 0.6 + 0.2 * (i % 3);
    if (i % 7 == 0) holder->rotationY = 180;
    if (i % 5 == 0) holder->alpha = 0.8;
    stage.addChild(holder);
  }

  // The page of the tracing screen: the digit, the stroke masked by it.
  auto page = std::make_shared<Sprite>();
  page->x = 335;
  page->y = 134;
  auto body = std::make_shared<VectorArt>(digit);
  auto pic = std::make_shared<Sprite>();
  page->addChild(body);
  page->addChild(pic);
  pic->setMask(body);
  auto& g = pic->graphics();
  g.lineStyle(30, 0xFF5200);
  g.moveTo(20, 20);
  Scene scene{pic, 0};
  for (; scene.segments < 200; ++scene.segments) {
    const double t = scene.segments * 0.05;
    g.lineTo(176 + 160 * std::sin(t * 1.3), 250 + 240 * std::sin(t * 0.7));
  }
  stage.addChild(page);

  // Captions and labels, a few of them with the shelf's drop shadow.
  for (int i = 0; i < 20; ++i) {
    auto field = std::make_shared<TextField>();
    field->setDefaultTextFormat(TextFormat{.font = i % 2 ? "GillBold" : "Corbel",
                                           .size = 18.0 + i % 4 * 6,
                                           .color = 0x5D2500,
                                           .align = TextFormatAlign::CENTER});
    field->wordWrap = i % 3 == 0;
    field->autoSize = TextFieldAutoSize::LEFT;
    field->setWidth(220);
    if (i % 4 == 0) field->filters = {DropShadowFilter{2, 90, 0xFFFFFF, 0.5, 4, 4, 1}};
    field->setText("Caption " + std::to_string(i + 1) +
                   (i % 3 == 0 ? " with words that wrap" : ""));
    field->x = (i % 4) * 250 + 10;
    field->y = (i / 4) * 150 + 60;
    stage.addChild(field);
  }
  return scene;
}

void BM_StillFrame(benchmark::State& state) {
  RunLoop::instance().reset(1024, 768);
  Stage& stage = RunLoop::instance().stage();
  buildScene(stage);
  Renderer renderer(1024, 768);
  renderer.render(stage);  // the first frame rasterises
  // To look at the scene: BENCH_RENDER_PNG=/tmp/scene.png bench_render
  if (const char* png = std::getenv("BENCH_RENDER_PNG")) renderer.writePng(png);
  for (auto _ : state) {
    renderer.render(stage);
    benchmark::DoNotOptimize(renderer.pixels());
  }
  RunLoop::instance().reset(480, 320);
}
BENCHMARK(BM_StillFrame)->Unit(benchmark::kMillisecond)->Repetitions(9)->ReportAggregatesOnly(true);

void BM_TracingFrame(benchmark::State& state) {
  RunLoop::instance().reset(1024, 768);
  Stage& stage = RunLoop::instance().stage();
  Scene scene = buildScene(stage);
  Renderer renderer(1024, 768);
  renderer.render(stage);
  for (auto _ : state) {
    const double t = scene.segments++ * 0.05;
    scene.pic->graphics().lineTo(176 + 160 * std::sin(t * 1.3), 250 + 240 * std::sin(t * 0.7));
    renderer.render(stage);
    benchmark::DoNotOptimize(renderer.pixels());
    if (scene.segments > 400) {  // keep the stroke near 200 segments
      state.PauseTiming();
      auto& g = scene.pic->graphics();
      g.clear();
      g.lineStyle(30, 0xFF5200);
      g.moveTo(20, 20);
      for (scene.segments = 0; scene.segments < 200; ++scene.segments) {
        const double u = scene.segments * 0.05;
        g.lineTo(176 + 160 * std::sin(u * 1.3), 250 + 240 * std::sin(u * 0.7));
      }
      state.ResumeTiming();
    }
  }
  RunLoop::instance().reset(480, 320);
}
BENCHMARK(BM_TracingFrame)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);

}  // namespace
