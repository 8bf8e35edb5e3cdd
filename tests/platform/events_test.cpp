/*
 * Checks the event dispatcher with small recording sprites: each listener writes its owner's label
 * and the event phase into a shared log, and each test compares that log with the expected order.
 * The tests cover the capture, target and bubble phases along a display list, events that stay on
 * their target, duplicate registrations and priority, listeners changed during a dispatch, a
 * throwing handler turned into a trace, weakly held owners, cancelling, and willTrigger.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/display/Sprite.h"
#include "platform/events/EventDispatcher.h"
#include "platform/events/MouseEvent.h"
#include "tests/support/PlatformFixture.h"

using namespace platform;

namespace {

// Writes down every event it hears, with the phase and the object that heard it.
class Recorder : public Sprite {
 public:
  // The log is not owned, so the test's vector must outlive every dispatch that reaches this
  // sprite.
  explicit Recorder(std::string label, std::vector<std::string>* out)
      : label_(std::move(label)), out_(out) {}
  // The phase is logged as its number, so the expected strings read 1 for capture, 2 at the target
  // and 3 for bubbling.
  void on(Event& e) { out_->push_back(label_ + ":" + std::to_string(e.eventPhase())); }
  void other(Event& e) { out_->push_back(label_ + ":other"); }
  // Throws so the test can see how the dispatcher handles a failing listener; the trace is
  // searched for this message.
  void fails(Event&) { throw Error(1, "boom"); }

 private:
  std::string label_;
  std::vector<std::string>* out_;
};

class EventsTest : public testing_support::PlatformFixture {};

// The stage has no listener, so the log begins at top. The leaf's capture listener is expected not
// to run at its own target, which is why leaf appears once, as 2.
TEST_F(EventsTest, MouseEventsCaptureTargetAndBubbleAlongTheDisplayList) {
  std::vector<std::string> log;
  auto top = std::make_shared<Recorder>("top", &log);
  auto mid = std::make_shared<Recorder>("mid", &log);
  auto leaf = std::make_shared<Recorder>("leaf", &log);
  stage().addChild(top);
  top->addChild(mid);
  mid->addChild(leaf);
  for (auto* r : {top.get(), mid.get(), leaf.get()}) {
    r->addEventListener(MouseEvent::CLICK, r, &Recorder::on, true);
    r->addEventListener(MouseEvent::CLICK, r, &Recorder::on, false);
  }
  leaf->dispatchEvent(MouseEvent(MouseEvent::CLICK));
  EXPECT_EQ(log, (std::vector<std::string>{"top:1", "mid:1", "leaf:2", "mid:3", "top:3"}));
}

// An event built from its type alone is expected not to bubble, so the parent's listener never
// runs.
TEST_F(EventsTest, EventsThatDoNotBubbleStayOnTheTarget) {
  std::vector<std::string> log;
  auto parent = std::make_shared<Recorder>("parent", &log);
  auto child = std::make_shared<Recorder>("child", &log);
  parent->addChild(child);
  parent->addEventListener("onBackToMenu", parent.get(), &Recorder::on);
  child->addEventListener("onBackToMenu", child.get(), &Recorder::on);
  child->dispatchEvent(Event("onBackToMenu"));
  EXPECT_EQ(log, (std::vector<std::string>{"child:2"}));
}

// The repeated a/on pair is dropped, b runs first at priority 5, and the two listeners at the
// default priority keep the order they were added in.
TEST_F(EventsTest, SecondRegistrationIsIgnoredAndPriorityOrders) {
  std::vector<std::string> log;
  auto a = std::make_shared<Recorder>("a", &log);
  auto b = std::make_shared<Recorder>("b", &log);
  a->addEventListener("x", a.get(), &Recorder::on);
  a->addEventListener("x", a.get(), &Recorder::on);
  a->addEventListener("x", b.get(), &Recorder::on, false, 5);
  a->addEventListener("x", a.get(), &Recorder::other);
  a->dispatchEvent(Event("x"));
  EXPECT_EQ(log, (std::vector<std::string>{"b:2", "a:2", "a:other"}));
}

// In the first dispatch the removed listener is skipped and the one added there does not run. The
// second dispatch runs it, and the lambda's second add of the same owner and method is ignored, so
// r:other appears once.
TEST_F(EventsTest, ListenersChangedDuringDispatchTakeEffectSafely) {
  std::vector<std::string> log;
  auto d = std::make_shared<EventDispatcher>();
  auto r = std::make_shared<Recorder>("r", &log);
  int token = 0;
  d->addEventListener("x", EventListener::function<Event>(&token, [&](Event&) {
                        log.push_back("first");
                        d->removeEventListener("x", EventListener(r.get(), &Recorder::on));
                        d->addEventListener("x", r.get(), &Recorder::other);
                      }));
  d->addEventListener("x", r.get(), &Recorder::on);
  d->dispatchEvent(Event("x"));
  EXPECT_EQ(log, (std::vector<std::string>{"first"}));
  log.clear();
  d->dispatchEvent(Event("x"));
  EXPECT_EQ(log, (std::vector<std::string>{"first", "r:other"}));
}

TEST_F(EventsTest, AThrowingHandlerBecomesATraceAndTheOthersStillRun) {
  std::vector<std::string> log;
  auto d = std::make_shared<EventDispatcher>();
  auto r = std::make_shared<Recorder>("r", &log);
  d->addEventListener("x", r.get(), &Recorder::fails);
  d->addEventListener("x", r.get(), &Recorder::on);
  EXPECT_NO_THROW(d->dispatchEvent(Event("x")));
  EXPECT_EQ(log, (std::vector<std::string>{"r:2"}));
  ASSERT_EQ(traces.size(), 1u);
  EXPECT_NE(traces[0].find("boom"), std::string::npos);
}

// The dispatcher must not keep the owner alive; once the owner is gone, the listener counts as
// absent and a dispatch reaches nothing.
TEST_F(EventsTest, ListenerOwnersAreHeldWeakly) {
  std::vector<std::string> log;
  auto d = std::make_shared<EventDispatcher>();
  auto r = std::make_shared<Recorder>("r", &log);
  d->addEventListener("x", r.get(), &Recorder::on);
  std::weak_ptr<Recorder> watch = r;
  r.reset();
  EXPECT_TRUE(watch.expired());
  EXPECT_FALSE(d->hasEventListener("x"));
  d->dispatchEvent(Event("x"));
  EXPECT_TRUE(log.empty());
}

// The third constructor argument makes the event cancelable; dispatchEvent is expected to return
// false only for a cancelable event whose default was prevented.
TEST_F(EventsTest, PreventDefaultOnlyCancelsCancelableEvents) {
  auto d = std::make_shared<EventDispatcher>();
  int id = 0;
  d->addEventListener("x",
                      EventListener::function<Event>(&id, [](Event& e) { e.preventDefault(); }));
  EXPECT_TRUE(d->dispatchEvent(Event("x", false, false)));
  EXPECT_FALSE(d->dispatchEvent(Event("x", false, true)));
}

// willTrigger also counts listeners on ancestors, while hasEventListener looks only at the object
// itself.
TEST_F(EventsTest, WillTriggerLooksUpTheDisplayList) {
  std::vector<std::string> log;
  auto parent = std::make_shared<Recorder>("p", &log);
  auto child = std::make_shared<Recorder>("c", &log);
  parent->addChild(child);
  EXPECT_FALSE(child->willTrigger(MouseEvent::CLICK));
  parent->addEventListener(MouseEvent::CLICK, parent.get(), &Recorder::on);
  EXPECT_TRUE(child->willTrigger(MouseEvent::CLICK));
  EXPECT_FALSE(child->hasEventListener(MouseEvent::CLICK));
}

}  // namespace
