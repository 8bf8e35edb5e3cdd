#include "platform/backends/headless/HeadlessBackend.h"

#include <chrono>
#include <cstdlib>
#include <thread>

#include "platform/media/AudioOutput.h"
#include "platform/render/Renderer.h"
#include "platform/time/RunLoop.h"

namespace platform {

HeadlessBackend::HeadlessBackend() {
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  setenv("SDL_VIDEODRIVER", "dummy", 1);
  AudioOutput::closeDevice();
}

HeadlessBackend::~HeadlessBackend() = default;

void HeadlessBackend::advance(double ms) {
  RunLoop::instance().advance(ms);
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
  Stage& stage = RunLoop::instance().stage();
  if (!renderer_ || width_ != stage.stageWidth() || height_ != stage.stageHeight()) {
    width_ = stage.stageWidth();
    height_ = stage.stageHeight();
    renderer_ = std::make_unique<Renderer>(width_, height_);
  }
  renderer_->render(stage);
  return renderer_->writePng(path);
}

}  // namespace platform
