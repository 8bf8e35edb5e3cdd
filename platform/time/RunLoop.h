#pragma once

#include <atomic>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <vector>

#include "platform/display/Stage.h"

namespace platform {

// The one run loop and its clock. Each frame runs its phases in a fixed order:
//   1. timelines move on and build their children,
//   2. the scripts of the frames just entered run,
//   3. tweens advance (and complete),
//   4. timers tick,
//   5. work finished elsewhere is delivered (loads, file reads, sound completions),
// then the backend renders. Between frames the backend feeds input, whose handlers run at
// once. In a headless run the clock is virtual: it moves only when advanced, frame by frame.
class RunLoop {
 public:
  static constexpr double FRAME_RATE = 60.0;
  static constexpr double FRAME_MS = 1000.0 / FRAME_RATE;

  enum class Phase { Timelines, Scripts, Tweens, Timers, Deliveries };

  static RunLoop& instance();

  // Back to the start: a fresh stage of the given size, the clock at 0, no timers, tweens,
  // hooks or posted work. Tests and the executable call it before anything else.
  void reset(int stageWidth = 480, int stageHeight = 320);

  Stage& stage() { return *stage_; }
  std::shared_ptr<Stage> stagePtr() { return stage_; }

  // Milliseconds of the run clock.
  double now() const { return now_; }
  uint64_t frameCount() const { return frames_; }

  // Virtual clock: lets ms pass, running every frame that falls due on the way.
  void advance(double ms);
  // Real clock: the backend sets the time and runs one frame.
  void runFrameAt(double nowMs);
  // One frame at the current time.
  void runFrame();

  // Work to do on the main thread in the next delivery phase; callable from any thread.
  void post(std::function<void()> fn);
  // Work in flight elsewhere (a load, a file read) that a headless run may wait for.
  void beginWork() { pendingWork_++; }
  void endWork() { pendingWork_--; }
  int pendingWork() const { return pendingWork_.load(); }
  // Like post(), for a result whose moment nothing waits on (a file put in place). While
  // deliveries are ordered (a headless run) it is held until no other work is in flight,
  // so that where its lines fall in the event log does not depend on which thread
  // finished first; otherwise it comes with the rest.
  void postUnhurried(std::function<void()> fn);
  void orderDeliveries(bool on) { ordered_ = on; }
  // Delivers what has been posted, now (the headless runner's settle).
  void deliverPosted();

  // A per-frame hook of a platform service (tween engine, timers, sound backend).
  int addHook(Phase phase, std::function<void()> fn);
  void removeHook(int id);

  // Called by reset, so that a service (timers, tweens, sound) forgets its state too.
  void onReset(std::function<void()> fn) { resetHooks_.push_back(std::move(fn)); }

 private:
  RunLoop();

  std::shared_ptr<Stage> stage_;
  double now_ = 0;
  uint64_t frames_ = 0;
  double nextFrameAt_ = 0;
  std::mutex postMutex_;
  std::deque<std::function<void()>> posted_;
  std::deque<std::function<void()>> unhurried_;
  bool ordered_ = false;
  std::atomic<int> pendingWork_{0};
  std::multimap<Phase, std::pair<int, std::function<void()>>> hooks_;
  int nextHook_ = 1;
  std::vector<std::function<void()>> resetHooks_;
};

}  // namespace platform
