/*
 * Checks that the game's event types reach only listeners on the object they are dispatched on and
 * that no listener can cancel them. Each case wraps one event in a closure that dispatches a copy
 * on a given target and returns dispatchEvent's result. A two-level tree of Hearer sprites records
 * which listeners ran, and every listener tries preventDefault. A second test checks the defaults
 * of fields that a freshly built event leaves unset.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "activities/InterfaceEvent.h"
#include "activities/battle/BattleWindowEvent.h"
#include "activities/draw/DrawEvent.h"
#include "audio/SoundsEvent.h"
#include "platform/display/Sprite.h"
#include "tests/support/PlatformFixture.h"

using namespace cls::events;

namespace {

// Writes down who heard an event, and tries to cancel it.
class Hearer : public platform::Sprite {
 public:
  // out_ points at the caller's vector, which lives for one case of the loop, so every listener in
  // that case appends to the same list.
  Hearer(std::string label, std::vector<std::string>* out) : label_(std::move(label)), out_(out) {}
  void on(platform::Event& e) {
    out_->push_back(label_);
    // The test reads dispatchEvent's true result as proof that this call cancelled nothing.
    e.preventDefault();
  }

 private:
  std::string label_;
  std::vector<std::string>* out_;
};

class GameEventsTest : public testing_support::PlatformFixture {};

// A screen that sends one of these on itself is heard by whoever registered on it, never by
// its parents, and no listener can cancel it.
TEST_F(GameEventsTest, TheGamesEventsStayOnTheSenderAndCannotBeCancelled) {
  struct Case {
    std::string type;
    std::function<bool(platform::EventDispatcher&)> send;
  };
  auto sender = [](auto event) {
    // The event is captured by value, so each case owns its copy; mutable lets the call use that
    // copy as a non-const object.
    return [event](platform::EventDispatcher& on) mutable { return on.dispatchEvent(event); };
  };
  std::vector<Case> cases;
  for (const auto& t : {InterfaceEvent::BACK_TO_MENU, InterfaceEvent::SOUND_CHANGE}) {
    cases.push_back({t, sender(InterfaceEvent(t))});
  }
  for (const auto& t : {BattleWindowEvent::CHOOSE_TYPE, BattleWindowEvent::CHOOSE_DIF,
                        BattleWindowEvent::CHOOSE_ANIM, BattleWindowEvent::BACK}) {
    cases.push_back({t, sender(BattleWindowEvent(t))});
  }
  cases.push_back({SoundsEvent::SOUND_COMPLETE, sender(SoundsEvent(SoundsEvent::SOUND_COMPLETE))});
  for (const auto& t : {DrawEvent::DRAW_COMPLETE, DrawEvent::CHANGE_COLOR}) {
    cases.push_back({t, sender(DrawEvent(t))});
  }

  for (const auto& c : cases) {
    SCOPED_TRACE(c.type);
    std::vector<std::string> heard;
    auto parent = std::make_shared<Hearer>("parent", &heard);
    auto screen = std::make_shared<Hearer>("screen", &heard);
    stage().addChild(parent);
    // The screen sits under a parent that is on the stage, so a bubbling event would reach the
    // parent's listener too.
    parent->addChild(screen);
    parent->addEventListener(c.type, parent.get(), &Hearer::on);
    screen->addEventListener(c.type, screen.get(), &Hearer::on);
    EXPECT_TRUE(c.send(*screen)) << "a listener cancelled it";
    // Only "screen" in the list means the parent's listener never ran: the event does not bubble.
    EXPECT_EQ(heard, std::vector<std::string>{"screen"});
    // Removing the parent clears the tree, so the next case starts with fresh listeners.
    stage().removeChild(parent);
  }
}

TEST_F(GameEventsTest, FieldsThatNoWindowOrPageSetStayUnset) {
  const BattleWindowEvent back(BattleWindowEvent::BACK);
  EXPECT_FALSE(back.Type.has_value());
  EXPECT_FALSE(back.Dificulty.has_value());
  EXPECT_FALSE(back.Team.has_value());
  // Animal is a double, so it has no empty state and starts as NaN instead.
  EXPECT_TRUE(std::isnan(back.Animal));

  const DrawEvent done(DrawEvent::DRAW_COMPLETE);
  EXPECT_EQ(done.color, 0u);
}

}  // namespace
