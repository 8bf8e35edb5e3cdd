/*
 * Polls the run loop in real time: each pass delivers work that other threads have posted, then
 * tests the condition. It sleeps 1 ms between passes until the condition holds or the deadline
 * passes.
 */
#include "tests/support/Deliver.h"

#include <thread>

#include "platform/time/RunLoop.h"

namespace testing_support {

bool deliverUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout) {
  auto& loop = platform::RunLoop::instance();
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  for (;;) {
    loop.deliverPosted();
    // The condition is tested after delivery and before the deadline, so even a zero timeout
    // delivers once and can still succeed.
    if (done()) return true;
    if (std::chrono::steady_clock::now() >= deadline) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
}

bool deliverUntilSettled(std::chrono::milliseconds timeout) {
  return deliverUntil([] { return platform::RunLoop::instance().pendingWork() == 0; }, timeout);
}

}  // namespace testing_support
