#include "platform/backends/headless/HeadlessBackend.h"

#include <cairo.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <thread>

#include "platform/media/AudioOutput.h"
#include "platform/render/Renderer.h"
#include "platform/time/RunLoop.h"

namespace platform {

HeadlessBackend::HeadlessBackend() {
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  AudioOutput::closeDevice();
  const char* check = std::getenv("PIPKIN_CHECK_FRAMES");
  checking_ = check && std::string(check) == "1";
  // The lines of a finished file write fall where they do whichever thread finishes first.
  RunLoop::instance().orderDeliveries(true);
}

HeadlessBackend::~HeadlessBackend() {
  RunLoop::instance().orderDeliveries(false);
  if (full_) cairo_surface_destroy(full_);
  if (checking_) {
    std::fprintf(stderr, "%llu frames checked against a full redraw\n",
                 static_cast<unsigned long long>(checked_));
  }
}

void HeadlessBackend::advance(double ms) {
  auto& loop = RunLoop::instance();
  if (!checking_) {
    loop.advance(ms);
    return;
  }
  // Last in the frame, after everything that may change the picture.
  const int hook = loop.addHook(RunLoop::Phase::Deliveries, [this] { checkFrame(); });
  loop.advance(ms);
  loop.removeHook(hook);
}

Renderer& HeadlessBackend::rendererForStage(std::unique_ptr<Renderer>& r) {
  Stage& stage = RunLoop::instance().stage();
  if (!r) r = std::make_unique<Renderer>(stage.stageWidth(), stage.stageHeight());
  r->resize(stage.stageWidth(), stage.stageHeight());
  return *r;
}

void HeadlessBackend::checkFrame() {
  Stage& stage = RunLoop::instance().stage();
  Renderer& tracked = rendererForStage(tracked_);
  if (!tracked.render(stage)) {  // as the window, which shows only changed frames
    if (!tracked.showsNow(stage)) {
      std::fprintf(stderr, "frame %llu differs from a full redraw (a change went unseen)\n",
                   static_cast<unsigned long long>(RunLoop::instance().frameCount()));
    }
    return;
  }
  // The full redraw uses the tracked renderer's pictures: a stroke grown line by line is
  // kept as it was drawn, which a fresh drawing may shade a pixel or two otherwise.
  if (!full_ || cairo_image_surface_get_width(full_) != tracked.width() ||
      cairo_image_surface_get_height(full_) != tracked.height()) {
    if (full_) cairo_surface_destroy(full_);
    full_ = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, tracked.width(), tracked.height());
  }
  tracked.redrawInto(full_, stage);
  ++checked_;
  const uint8_t* full = cairo_image_surface_get_data(full_);
  const int fullStride = cairo_image_surface_get_stride(full_);
  for (int y = 0; y < tracked.height(); ++y) {
    if (std::memcmp(tracked.pixels() + y * tracked.stride(), full + y * fullStride,
                    static_cast<size_t>(tracked.width()) * 4) != 0) {
      std::fprintf(stderr, "frame %llu differs from a full redraw (first at row %d)\n",
                   static_cast<unsigned long long>(RunLoop::instance().frameCount()), y);
      return;
    }
  }
}

bool HeadlessBackend::settle(double maxMs) {
  using Clock = std::chrono::steady_clock;
  auto& loop = RunLoop::instance();
  const auto deadline = Clock::now() + std::chrono::duration<double, std::milli>(maxMs);
  for (;;) {
    // Idle only if nothing was pending before the delivery and nothing new began in it.
    const bool idle = loop.pendingWork() == 0;
    loop.deliverPosted();
    if (idle && loop.pendingWork() == 0) return true;
    if (Clock::now() >= deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
}

bool HeadlessBackend::writePng(const std::string& path) {
  Renderer& r = rendererForStage(renderer_);
  r.render(RunLoop::instance().stage());
  return r.writePng(path);
}

}  // namespace platform
