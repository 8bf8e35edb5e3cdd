/*
 * Drives the one run loop. It keeps a virtual clock, or a clock set by the backend, and runs
 * frames that call the timelines, the tweens, the timers and the registered hooks in phase order.
 * Other threads hand work to the main thread through a queue guarded by a mutex. The constructor
 * calls reset() once and registers the loop's clock with the event log. Posted work is drained at
 * the end of each frame, after the delivery hooks.
 */
#include "platform/time/RunLoop.h"

#include <vector>

#include "platform/display/MovieClip.h"
#include "platform/system/Log.h"
#include "platform/time/Timer.h"

namespace platform {

RunLoop& RunLoop::instance() {
  static RunLoop loop;
  return loop;
}

RunLoop::RunLoop() {
  reset();
  EventLog::setClock([] { return RunLoop::instance().now(); });
}

void RunLoop::reset(int stageWidth, int stageHeight) {
  stage_ = std::make_shared<Stage>(stageWidth, stageHeight);
  now_ = 0;
  frames_ = 0;
  nextFrameAt_ = FRAME_MS;
  {
    std::lock_guard lock(postMutex_);
    posted_.clear();
    unhurried_.clear();
  }
  pendingWork_ = 0;
  Timer::forgetAll();
  // Frame hooks stay: they belong to the services, which forget their state here.
  for (auto& fn : resetHooks_) fn();
}

void RunLoop::advance(double ms) {
  const double target = now_ + ms;
  // The 1e-9 slack keeps rounding from skipping a frame that falls due exactly at target:
  // advancing 50 ms from 0 runs frames at 16.67, 33.33 and 50.0.
  while (nextFrameAt_ <= target + 1e-9) {
    now_ = nextFrameAt_;
    runFrame();
    // The next due time is derived from the frame count rather than by adding FRAME_MS each time,
    // so rounding error does not build up over many frames.
    nextFrameAt_ = FRAME_MS * double(frames_ + 1);
  }
  now_ = target;
}

void RunLoop::runFrameAt(double nowMs) {
  // The clock never moves back: an earlier nowMs runs the frame at the current time.
  if (nowMs > now_) now_ = nowMs;
  runFrame();
}

void RunLoop::runFrame() {
  ++frames_;
  auto runHooks = [this](Phase phase) {
    // Hooks are copied before any runs, so a hook that adds or removes hooks does not disturb the
    // iteration over hooks_.
    std::vector<std::function<void()>> fns;
    auto range = hooks_.equal_range(phase);
    for (auto it = range.first; it != range.second; ++it) fns.push_back(it->second.second);
    for (auto& fn : fns) runGuarded(fn, "a frame hook");
  };
  MovieClip::advanceAll();
  runHooks(Phase::Timelines);
  MovieClip::runEnteredScripts();
  runHooks(Phase::Scripts);
  runHooks(Phase::Tweens);
  Timer::tickAll();
  runHooks(Phase::Timers);
  runHooks(Phase::Deliveries);
  deliverPosted();
}

void RunLoop::post(std::function<void()> fn) {
  std::lock_guard lock(postMutex_);
  posted_.push_back(std::move(fn));
}

void RunLoop::postUnhurried(std::function<void()> fn) {
  std::lock_guard lock(postMutex_);
  unhurried_.push_back(std::move(fn));
}

void RunLoop::deliverPosted() {
  std::deque<std::function<void()>> batch;
  {
    std::lock_guard lock(postMutex_);
    // The batch is swapped out under the lock and run outside it. A delivery that posts more work
    // therefore neither deadlocks on postMutex_ nor runs that work in the same pass; it waits for
    // the next frame.
    batch.swap(posted_);
  }
  for (auto& fn : batch) runGuarded(fn, "a delivery");
  std::deque<std::function<void()>> unhurried;
  {
    std::lock_guard lock(postMutex_);
    // Each held result is work in flight until delivered: none else is when they are all.
    if (ordered_ && size_t(pendingWork_.load()) != unhurried_.size()) return;
    unhurried.swap(unhurried_);
  }
  for (auto& fn : unhurried) runGuarded(fn, "a delivery");
}

int RunLoop::addHook(Phase phase, std::function<void()> fn) {
  // Ids start at 1 and are never reused, so removeHook with an id already removed finds nothing
  // and returns.
  const int id = nextHook_++;
  hooks_.emplace(phase, std::make_pair(id, std::move(fn)));
  return id;
}

void RunLoop::removeHook(int id) {
  for (auto it = hooks_.begin(); it != hooks_.end(); ++it) {
    if (it->second.first == id) {
      hooks_.erase(it);
      return;
    }
  }
}

}  // namespace platform
