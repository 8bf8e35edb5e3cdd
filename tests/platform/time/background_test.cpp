#include "platform/time/Background.h"

#include <gtest/gtest.h>

#include <future>
#include <string>
#include <vector>

#include "tests/support/PlatformFixture.h"

using namespace platform;

namespace {

class BackgroundTest : public testing_support::PlatformFixture {
 protected:
  // Finishes the delivery from the worker thread and waits until it has been handed over.
  void finishOnWorker(const Delivery& delivery, int& delivered) {
    std::promise<void> handed;
    Background::run([&] {
      delivery.finish([&delivered] { ++delivered; });
      handed.set_value();
    });
    handed.get_future().wait();
  }
};

// Work of a run that a reset has ended must not reach the run after it, whenever its
// worker finishes: a late result would land in screens and state that no longer expect it.
TEST_F(BackgroundTest, AResultOfWorkBegunBeforeAResetIsDropped) {
  struct Case {
    const char* name;
    bool resetBeforeFinish;
    bool resetBeforeDelivery;
    int delivered;
  };
  const Case cases[] = {
      {"no reset: delivered in the next delivery phase", false, false, 1},
      {"reset while the worker still runs", true, false, 0},
      {"reset between the worker's finish and the delivery", false, true, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    loop().reset();
    int delivered = 0;
    const Delivery delivery = Delivery::begin();
    EXPECT_EQ(loop().pendingWork(), 1);
    if (c.resetBeforeFinish) loop().reset();
    finishOnWorker(delivery, delivered);
    if (c.resetBeforeDelivery) loop().reset();
    EXPECT_EQ(delivered, 0) << "nothing is delivered before the delivery phase";
    frames(1);
    EXPECT_EQ(delivered, c.delivered);
    // The count of work in flight neither stays up nor goes below zero.
    EXPECT_EQ(loop().pendingWork(), 0);

    // The new run's own work is delivered as usual.
    int fresh = 0;
    finishOnWorker(Delivery::begin(), fresh);
    frames(1);
    EXPECT_EQ(fresh, 1);
    EXPECT_EQ(loop().pendingWork(), 0);
  }
}

// A finished file write's result, in a headless run, waits until no other work is in
// flight: its lines then fall in the event log in one place whichever thread finishes
// first. A window delivers it at once, as any other.
TEST_F(BackgroundTest, AnUnhurriedResultWaitsForOtherWorkOnlyWhileDeliveriesAreOrdered) {
  using Order = std::vector<std::string>;
  for (const bool ordered : {true, false}) {
    SCOPED_TRACE(ordered ? "ordered" : "not ordered");
    loop().reset();
    loop().orderDeliveries(ordered);
    Order order;
    const Delivery load = Delivery::begin();
    const Delivery write = Delivery::begin();
    std::promise<void> handed;
    Background::run([&] {
      write.finishUnhurried([&order] { order.push_back("write"); });
      handed.set_value();
    });
    handed.get_future().wait();
    frames(1);
    EXPECT_EQ(order, ordered ? Order{} : Order{"write"});
    load.finish([&order] { order.push_back("load"); });
    frames(1);
    EXPECT_EQ(order, ordered ? (Order{"load", "write"}) : (Order{"write", "load"}));
    EXPECT_EQ(loop().pendingWork(), 0);
  }
  loop().orderDeliveries(false);
}

}  // namespace
