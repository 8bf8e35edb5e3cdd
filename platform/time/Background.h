#pragma once

#include <cstdint>
#include <functional>

namespace platform {

// Work that must not stall a frame, off the main thread. At exit each thread finishes the
// job at hand, the rest are dropped and the threads joined.
class Background {
 public:
  static constexpr int POOL_SIZE = 3;

  // A short job (reading a file) on the one worker thread, in the order given.
  static void run(std::function<void()> job);
  // A job that may take long (decoding a downloaded picture) on a pool of POOL_SIZE
  // threads of its own, so that one long job holds up neither the worker's jobs nor, while
  // fewer than POOL_SIZE run, the other long ones.
  static void runLong(std::function<void()> job);
  // Starts the threads now if they have not started. A static that may hand them jobs from
  // its own thread calls this before it is itself constructed, so that they are torn down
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
  // The same for a result whose moment nothing waits on (RunLoop::postUnhurried).
  void finishUnhurried(std::function<void()> onMainThread) const;

 private:
  explicit Delivery(uint64_t generation) : generation_(generation) {}
  uint64_t generation_;
};

}  // namespace platform
