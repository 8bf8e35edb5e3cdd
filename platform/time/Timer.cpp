/*
 * Keeps the running timers in a registry keyed by a start counter. tickAll therefore visits them
 * in start order, and a restarted timer moves to the end. An entry holds a shared reference when
 * the timer is owned by a shared_ptr, which keeps it alive while it runs. stop() and the
 * destructor take the entry out. forgetAll, called from the run loop's reset, empties the registry
 * without dispatching anything.
 */
#include "platform/time/Timer.h"

#include <map>
#include <memory>
#include <vector>

#include "platform/time/RunLoop.h"

namespace platform {
namespace {

struct Running {
  Timer* timer;
  std::shared_ptr<EventDispatcher> keep;  // null for a timer nobody shares
};

// Never destroyed, so that timers which outlive main() can still leave it.
std::map<uint64_t, Running>& runningTimers() {
  static auto* timers = new std::map<uint64_t, Running>();
  return *timers;
}
uint64_t nextOrder = 1;

}  // namespace

Timer::Timer(double delay, int repeatCount) : delay(delay), repeatCount(repeatCount) {}

Timer::~Timer() {
  if (order_) runningTimers().erase(order_);
}

void Timer::start() {
  if (running_) return;
  running_ = true;
  nextTick_ = RunLoop::instance().now() + delay;
  order_ = nextOrder++;
  // weak_from_this().lock() is null for a timer that no shared_ptr owns; such a timer lives only
  // as long as its owner keeps it.
  runningTimers()[order_] = Running{this, weak_from_this().lock()};
}

void Timer::stop() {
  running_ = false;
  if (order_) {
    // The entry may hold the last reference to this timer: keep it alive until we return.
    auto keep = std::move(runningTimers()[order_].keep);
    runningTimers().erase(order_);
    order_ = 0;
  }
}

void Timer::reset() {
  stop();
  currentCount_ = 0;
}

void Timer::tickAll() {
  const double now = RunLoop::instance().now();
  std::vector<uint64_t> orders;
  // Orders are copied first because listeners may start, stop or destroy timers during dispatch;
  // each timer is looked up again and skipped when gone.
  for (auto& [order, r] : runningTimers()) orders.push_back(order);
  for (uint64_t order : orders) {
    auto it = runningTimers().find(order);
    if (it == runningTimers().end()) continue;
    auto keep = it->second.keep;
    Timer* t = it->second.timer;
    if (!t->running_ || now + 1e-9 < t->nextTick_) continue;
    t->currentCount_++;
    // A delay of 0 or less steps by one frame. A timer that fell behind is re-based on now instead
    // of firing a burst: with delay 10, nextTick 10 and now 50, the step gives 20 and the re-base
    // gives 60.
    t->nextTick_ += t->delay > 0 ? t->delay : RunLoop::FRAME_MS;
    if (t->nextTick_ <= now) t->nextTick_ = now + t->delay;
    t->dispatchEvent(TimerEvent(TimerEvent::TIMER));
    // running_ is checked again so that completion is skipped when a TIMER listener stopped the
    // timer.
    if (t->running_ && t->repeatCount > 0 && t->currentCount_ >= t->repeatCount) {
      t->stop();
      t->dispatchEvent(TimerEvent(TimerEvent::TIMER_COMPLETE));
    }
  }
}

void Timer::forgetAll() {
  // Entries are moved out and order_ is zeroed before they are released, so a timer whose last
  // reference dies with all erases nothing from the registry.
  auto all = std::move(runningTimers());
  runningTimers().clear();
  for (auto& [order, r] : all) {
    r.timer->running_ = false;
    r.timer->order_ = 0;
  }
}

}  // namespace platform
