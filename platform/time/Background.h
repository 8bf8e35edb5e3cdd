#pragma once

#include <cstdint>
#include <functional>

namespace platform {

// One worker thread for short jobs that must not stall a frame: decoding a downloaded
// picture, reading a file. Jobs run in the order given; at exit the thread finishes the
// job at hand, drops the rest and is joined.
class Background {
 public:
  static void run(std::function<void()> job);
  // Starts the worker now if it has not started. A static that may hand it jobs from its
  // own thread calls this before it is itself constructed, so that the worker is torn down
  // after it at exit, never while it still hands over work.
  static void start();
};

// Work that runs off the main thread and comes back to it through the run loop. begin()
// (main thread) counts it as in flight, so that a headless run can wait for it; finish()
// (any thread, exactly once) hands the result to the next delivery phase and ends the
// count there. A result of work begun before the run loop was last reset is dropped.
class Delivery {
 public:
  static Delivery begin();
  void finish(std::function<void()> onMainThread) const;

 private:
  explicit Delivery(uint64_t generation) : generation_(generation) {}
  uint64_t generation_;
};

}  // namespace platform
