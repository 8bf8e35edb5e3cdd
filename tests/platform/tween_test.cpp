/*
 * Tests easing curves and TweenLite/TweenMax tweens of Shape targets, driven by the fixture's
 * simulated clock. A tween is started with a target, a duration in seconds and a TweenVars holding
 * end values, an ease and a completion bound to an owner object. Each advance of the loop in
 * milliseconds moves the properties. The tests check values midway and at the end, which
 * completions ran, and how a new tween replaces an older one that shares a property. They also
 * check that TweenLite::activeCount falls back to zero.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <utility>
#include <vector>

#include "platform/display/Shape.h"
#include "platform/tween/TweenLite.h"
#include "tests/support/PlatformFixture.h"

using namespace platform;

namespace {

struct EaseCase {
  const char* name;
  Ease ease;
  double t;
  double expected;
};

TEST(EaseTest, CurvesMatchTheirFormulas) {
  // Quad out at 0.5 is 1 − 0.5² = 0.75. Below 1/2.75 the bounce is 7.5625·t², so 0.2 gives 0.3025.
  // Its later arcs centre on 1.5, 2.25 and 2.625 over 2.75 and are lifted by 0.75, 0.9375 and
  // 0.984375.
  const EaseCase cases[] = {
      {"quad out 0", Quad::easeOut, 0, 0},
      {"quad out 0.5", Quad::easeOut, 0.5, 0.75},
      {"quad out 1", Quad::easeOut, 1, 1},
      {"circ in 0", Circ::easeIn, 0, 0},
      {"circ in 0.5", Circ::easeIn, 0.5, 1 - std::sqrt(0.75)},
      {"circ in 1", Circ::easeIn, 1, 1},
      {"bounce first arc", Bounce::easeOut, 0.2, 7.5625 * 0.04},
      {"bounce touches down at the first break", Bounce::easeOut, 1 / 2.75, 1.0},
      {"bounce second arc", Bounce::easeOut, 0.5, 7.5625 * std::pow(0.5 - 1.5 / 2.75, 2) + 0.75},
      {"bounce third arc", Bounce::easeOut, 0.85,
       7.5625 * std::pow(0.85 - 2.25 / 2.75, 2) + 0.9375},
      {"bounce last arc", Bounce::easeOut, 0.95,
       7.5625 * std::pow(0.95 - 2.625 / 2.75, 2) + 0.984375},
      {"bounce end", Bounce::easeOut, 1, 1},
  };
  for (const auto& c : cases) EXPECT_NEAR(c.ease(c.t), c.expected, 1e-9) << c.name;
}

class Listener : public EventDispatcher {
 public:
  void done() { ++completions; }
  void doneAgain() { ++others; }
  int completions = 0;
  int others = 0;
};

class TweenTest : public testing_support::PlatformFixture {
 protected:
  std::shared_ptr<Shape> target = std::make_shared<Shape>();
  std::shared_ptr<Listener> owner = std::make_shared<Listener>();
};

TEST_F(TweenTest, MovesFromTheCurrentValueWithTheDefaultEaseAndEndsExactly) {
  target->x = 10;
  TweenLite::to(target, 1.0, {.x = 110, .alpha = 0, .onComplete = {owner.get(), &Listener::done}});
  loop().advance(500);
  // Halfway through one second with the default Quad ease out, x has covered 75 of its 100: 10 +
  // 100 · 0.75 = 85.
  EXPECT_NEAR(target->x, 10 + 100 * Quad::easeOut(0.5), 1e-6);
  EXPECT_EQ(owner->completions, 0);
  loop().advance(500);
  EXPECT_EQ(target->x, 110);
  EXPECT_EQ(target->alpha, 0);
  EXPECT_EQ(owner->completions, 1);
  // A further advance past the end must not run the completion a second time.
  loop().advance(500);
  EXPECT_EQ(owner->completions, 1);
  EXPECT_EQ(TweenLite::activeCount(), 0u);
}

TEST_F(TweenTest, ANewTweenOfAPropertyReplacesTheRunningOneWhoseCompletionNeverRuns) {
  TweenLite::to(target, 1.0, {.x = 100, .onComplete = {owner.get(), &Listener::done}});
  loop().advance(300);
  const double midway = target->x;
  TweenLite::to(target, 0.5, {.x = -50, .onComplete = {owner.get(), &Listener::doneAgain}});
  loop().advance(2000);
  EXPECT_GT(midway, 0);
  EXPECT_EQ(target->x, -50);
  EXPECT_EQ(owner->completions, 0);
  EXPECT_EQ(owner->others, 1);
}

// A second tween started while a first runs. The first is replaced whole as soon as the
// second moves any property it moves on the same target: every property of the first stops
// where it was, and its completion never runs. Otherwise both run to their ends.
struct ReplaceCase {
  const char* name;
  TweenVars first;
  TweenVars second;
  bool sameTarget;
  bool firstCompletes;
  std::vector<std::pair<const char*, double>> ends;  // of the first target, when all is over
  std::vector<const char*> frozen;  // properties of the first target left where they were
};

TEST_F(TweenTest, ANewTweenReplacesWholeEveryTweenItSharesAPropertyWith) {
  const ReplaceCase cases[] = {
      {"the same property", {.x = 100}, {.x = -50}, true, false, {{"x", -50}}, {}},
      {"a partial overlap stops the other property too",
       {.x = 100, .alpha = 0},
       {.x = -50},
       true,
       false,
       {{"x", -50}},
       {"alpha"}},
      {"the second moves more than the first",
       {.alpha = 0},
       {.x = 30, .alpha = 0.5},
       true,
       false,
       {{"x", 30}, {"alpha", 0.5}},
       {}},
      {"a bezier flight replaced by a move of y",
       {.bezierThrough = {{100, -100}, {200, 0}}},
       {.y = 40},
       true,
       false,
       {{"y", 40}},
       {"x"}},
      {"a turn along a bezier replaced by a rotation",
       {.bezierThrough = {{100, -100}, {200, 0}}, .orientToBezier = true},
       {.rotation = 90},
       true,
       false,
       {{"rotation", 90}},
       {"x", "y"}},
      {"other properties run side by side",
       {.x = 100, .y = 20},
       {.alpha = 0.25},
       true,
       true,
       {{"x", 100}, {"y", 20}, {"alpha", 0.25}},
       {}},
      {"another target runs side by side", {.x = 100}, {.x = -50}, false, true, {{"x", 100}}, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto first = std::make_shared<Shape>();
    // In the other-target case a fresh Shape keeps the two tweens apart, so both must complete.
    auto second = c.sameTarget ? first : std::make_shared<Shape>();
    int firstDone = 0, secondDone = 0;
    auto counter = std::make_shared<Listener>();
    TweenVars a = c.first, b = c.second;
    // A linear ease puts the first tween 40% of the way at 400 ms, so each frozen property has
    // left its start by then.
    a.ease = Linear::easeNone;
    // Both completions are owned by a Listener that lives through the whole case, so only
    // replacement can keep the first from running.
    a.onComplete = Callback::owned(counter.get(), [&] { ++firstDone; });
    b.onComplete = Callback::owned(counter.get(), [&] { ++secondDone; });
    TweenLite::to(first, 1.0, a);
    loop().advance(400);
    std::vector<double> held;
    // Records the frozen properties just before the second tween starts. Afterwards they must
    // still hold these values.
    for (const char* p : c.frozen) held.push_back(*first->getNumber(p));
    TweenLite::to(second, 0.5, b);
    // 2000 ms lies well past both ends: the first would end at 1000 ms and the second at 400 + 500
    // = 900 ms.
    loop().advance(2000);
    EXPECT_EQ(firstDone, c.firstCompletes ? 1 : 0);
    EXPECT_EQ(secondDone, 1);
    for (const auto& [p, v] : c.ends) EXPECT_NEAR(*first->getNumber(p), v, 1e-9) << p;
    for (size_t i = 0; i < c.frozen.size(); ++i) {
      EXPECT_EQ(*first->getNumber(c.frozen[i]), held[i]) << c.frozen[i];
      // Guards against a pass that proves nothing: a property still at zero would look frozen
      // whether or not the first tween had been stopped.
      EXPECT_NE(held[i], 0) << c.frozen[i] << " had not moved when the second tween began";
    }
    EXPECT_EQ(TweenLite::activeCount(), 0u);
  }
}

TEST_F(TweenTest, TweensOfOtherPropertiesOrTargetsRunSideBySide) {
  auto other = std::make_shared<Shape>();
  TweenLite::to(target, 0.5, {.x = 100, .onComplete = {owner.get(), &Listener::done}});
  TweenLite::to(target, 0.5, {.alpha = 0.5, .onComplete = {owner.get(), &Listener::done}});
  TweenLite::to(other, 0.5, {.x = 7, .onComplete = {owner.get(), &Listener::done}});
  // 600 ms covers the shared 500 ms duration, so all three completions have run.
  loop().advance(600);
  EXPECT_EQ(target->x, 100);
  EXPECT_EQ(target->alpha, 0.5);
  EXPECT_EQ(other->x, 7);
  EXPECT_EQ(owner->completions, 3);
}

TEST_F(TweenTest, RunsOnOffTheDisplayListAndEndsQuietlyWhenTheTargetIsGone) {
  stage().addChild(target);
  TweenLite::to(target, 0.5, {.y = 40, .onComplete = {owner.get(), &Listener::done}});
  stage().removeChild(target);
  loop().advance(600);
  EXPECT_EQ(target->y, 40);
  EXPECT_EQ(owner->completions, 1);

  auto doomed = std::make_shared<Shape>();
  TweenLite::to(doomed, 0.5, {.y = 40, .onComplete = {owner.get(), &Listener::done}});
  // Once the last reference to the target is dropped, its tween ends without running its
  // completion and leaves the active count.
  doomed.reset();
  loop().advance(600);
  EXPECT_EQ(owner->completions, 1);
  EXPECT_EQ(TweenLite::activeCount(), 0u);
}

TEST_F(TweenTest, ACompletionWhoseOwnerIsGoneDoesNotRun) {
  int calls = 0;
  {
    auto shortLived = std::make_shared<Listener>();
    TweenLite::to(target, 0.2,
                  {.x = 1, .onComplete = Callback::owned(shortLived.get(), [&] { ++calls; })});
  }
  // The tween still finishes and sets x. Its callback is skipped because the owning Listener was
  // destroyed at the end of the block.
  loop().advance(300);
  EXPECT_EQ(target->x, 1);
  EXPECT_EQ(calls, 0);
}

TEST_F(TweenTest, BezierThroughPassesEveryPointAndTurnsAlongTheWay) {
  target->x = 0;
  target->y = 0;
  // Goes from (0, 0) through (100, −100) to (200, 0) over 1.2 s with a linear ease, so each 600 ms
  // half reaches the next point.
  TweenMax::to(target, 1.2,
               {.ease = Linear::easeNone,
                .onComplete = {owner.get(), &Listener::done},
                .bezierThrough = {{100, -100}, {200, 0}},
                .orientToBezier = true});
  loop().advance(600);  // halfway in time: the middle point
  EXPECT_NEAR(target->x, 100, 1e-6);
  EXPECT_NEAR(target->y, -100, 1e-6);
  EXPECT_NEAR(target->rotation, 0, 1e-6);  // at the top of the arc, moving right
  loop().advance(300);
  EXPECT_GT(target->rotation, 0);  // on the way down
  // The total of 1300 ms is past the 1200 ms end, so the last point is reached exactly.
  loop().advance(400);
  EXPECT_EQ(target->x, 200);
  EXPECT_EQ(target->y, 0);
  EXPECT_EQ(owner->completions, 1);
}

}  // namespace
