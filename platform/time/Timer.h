#pragma once

#include "platform/events/EventDispatcher.h"
#include "platform/events/TimerEvent.h"

namespace platform {

// Ticks every `delay` ms of the run clock: TIMER on each tick, and after `repeatCount`
// ticks (0: forever) TIMER_COMPLETE, whereupon it stops. A running timer lives on while
// nothing else refers to it; its listeners' owners are only watched. Ticks come in the
// timer phase of a frame, at most one per frame for each timer.
class Timer : public EventDispatcher {
 public:
  explicit Timer(double delay, int repeatCount = 0);
  ~Timer() override;

  double delay;
  int repeatCount;

  int currentCount() const { return currentCount_; }
  bool running() const { return running_; }

  void start();
  void stop();
  // Stops and sets the count back to 0.
  void reset();

  // The timer phase of the run loop.
  static void tickAll();
  static void forgetAll();

 private:
  int currentCount_ = 0;
  bool running_ = false;
  double nextTick_ = 0;
  uint64_t order_ = 0;
};

}  // namespace platform
