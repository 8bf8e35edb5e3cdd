/*
 * Tests Timer against the fixture's simulated clock. Each timer made by the fixture reports its
 * TIMER and TIMER_COMPLETE events into one shared Counter's log. The tests advance the loop by
 * milliseconds, then check the log, the timer's count and whether it still runs.
 */
#include "platform/time/Timer.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "tests/support/PlatformFixture.h"

using namespace platform;

namespace {

class Counter : public EventDispatcher {
 public:
  void tick(TimerEvent& e) {
    // Reads the count from the timer that dispatched the event, so the log records the count at
    // the moment each tick fires.
    log.push_back("tick " + std::to_string(e.targetAs<Timer>()->currentCount()));
  }
  void complete(TimerEvent&) { log.push_back("complete"); }
  std::vector<std::string> log;
};

class TimerTest : public testing_support::PlatformFixture {
 protected:
  std::shared_ptr<Counter> counter = std::make_shared<Counter>();
  std::shared_ptr<Timer> make(double delay, int repeat) {
    auto t = std::make_shared<Timer>(delay, repeat);
    t->addEventListener(TimerEvent::TIMER, counter.get(), &Counter::tick);
    t->addEventListener(TimerEvent::TIMER_COMPLETE, counter.get(), &Counter::complete);
    return t;
  }
};

TEST_F(TimerTest, TicksOnTheClockThenCompletesAndStops) {
  auto t = make(100, 3);
  t->start();
  loop().advance(99);
  EXPECT_TRUE(counter->log.empty());
  // Ticks fall due at 100, 200 and 300 ms, so 499 ms in total covers all three and the completion
  // that follows the third.
  loop().advance(400);
  EXPECT_EQ(counter->log, (std::vector<std::string>{"tick 1", "tick 2", "tick 3", "complete"}));
  EXPECT_FALSE(t->running());
  EXPECT_EQ(t->currentCount(), 3);
}

TEST_F(TimerTest, ARunningTimerLivesOnWithoutReferences) {
  std::weak_ptr<Timer> watch;
  {
    auto t = make(1000, 1);
    watch = t;
    t->start();
  }
  EXPECT_FALSE(watch.expired());
  loop().advance(1000);
  EXPECT_EQ(counter->log, (std::vector<std::string>{"tick 1", "complete"}));
  EXPECT_TRUE(watch.expired());
}

TEST_F(TimerTest, StopResetAndRestart) {
  // A repeat count of 0 never completes: 250 ms gives two ticks, then stop halts it.
  auto t = make(100, 0);
  t->start();
  loop().advance(250);
  t->stop();
  loop().advance(500);
  EXPECT_EQ(counter->log.size(), 2u);
  t->reset();
  EXPECT_EQ(t->currentCount(), 0);
  t->start();
  loop().advance(100);
  EXPECT_EQ(counter->log.back(), "tick 1");
}

TEST_F(TimerTest, TheListenerOwnerIsOnlyWatched) {
  auto t = make(100, 2);
  t->start();
  // Releases the only owning reference to the listener object while the timer still runs and would
  // call it.
  counter.reset();
  EXPECT_NO_THROW(loop().advance(500));
  EXPECT_FALSE(t->running());
}

}  // namespace
