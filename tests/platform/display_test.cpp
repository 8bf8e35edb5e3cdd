/*
 * Exercises the platform display list. The tests cover child ordering and reparenting in Sprite,
 * ADDED_TO_STAGE dispatch, bounds under position, scale, rotation, mirroring and strokes, and
 * width and height setters that rescale. They also cover conversion between local and global
 * coordinates, box and shape hit tests, release of objects once nothing holds them, and the
 * seedable Random. The fixture supplies the stage, and square builds the common test object.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include "platform/display/MovieClip.h"
#include "platform/display/Shape.h"
#include "platform/display/Sprite.h"
#include "platform/events/MouseEvent.h"
#include "platform/system/Random.h"
#include "tests/support/PlatformFixture.h"

using namespace platform;

namespace {

// A filled size-by-size rectangle drawn at the shape's origin and placed at x, y in its parent.
std::shared_ptr<Shape> square(double x, double y, double size) {
  auto s = std::make_shared<Shape>();
  s->x = x;
  s->y = y;
  s->graphics().beginFill(0);
  s->graphics().drawRect(0, 0, size, size);
  s->graphics().endFill();
  return s;
}

class DisplayTest : public testing_support::PlatformFixture {};

TEST_F(DisplayTest, ChildrenAreOrderedMovedAndRemovedQuietly) {
  auto parent = std::make_shared<Sprite>();
  auto a = square(0, 0, 1), b = square(0, 0, 1), c = square(0, 0, 1);
  a->name = "a";
  b->name = "b";
  c->name = "c";
  parent->addChild(a);
  parent->addChild(b);
  // Index 0 puts c below the others, giving c, a, b.
  parent->addChildAt(c, 0);
  EXPECT_EQ(parent->getChildAt(0), c.get());
  EXPECT_EQ(parent->getChildByName("b"), b.get());
  EXPECT_EQ(parent->getChildIndex(a.get()), 1);
  // Moves c to the top: a, b, c. The addChild(a) below then gives b, c, a.
  parent->setChildIndex(c.get(), 2);
  EXPECT_EQ(parent->getChildAt(2), c.get());
  parent->addChild(a);  // re-adding moves it on top
  EXPECT_EQ(parent->getChildAt(2), a.get());
  EXPECT_EQ(parent->numChildren(), 3);

  auto other = std::make_shared<Sprite>();
  // Reparenting removes b from parent, leaving c, a.
  other->addChild(b);  // taking a child away from its parent
  EXPECT_EQ(b->parent(), other.get());
  EXPECT_EQ(parent->numChildren(), 2);

  parent->removeChild(b.get());  // not a child: nothing happens
  parent->removeChild(nullptr);
  EXPECT_EQ(parent->numChildren(), 2);
  EXPECT_TRUE(parent->contains(a.get()));
  // A container counts as containing itself.
  EXPECT_TRUE(parent->contains(parent.get()));
  EXPECT_FALSE(parent->contains(b.get()));
  parent->removeChildren();
  EXPECT_EQ(parent->numChildren(), 0);
  // removeChildren also clears each former child's parent.
  EXPECT_EQ(a->parent(), nullptr);
}

// Adding a child that is already in the container moves it, it does not copy it: the
// others keep their order, the count stays, and nothing enters the stage again. A child
// from another container lands exactly at the index asked for.
TEST_F(DisplayTest, ReAddingAChildMovesItToTheIndexAskedFor) {
  struct Case {
    const char* name;
    bool ownChild;  // the child moved is one of a, b, c, d; else e from another container
    char child;     // which one
    int index;      // -1: addChild, else addChildAt(index)
    const char* order;
  };
  const Case cases[] = {
      {"the bottom child re-added goes on top", true, 'a', -1, "bcda"},
      {"a middle child re-added goes on top", true, 'c', -1, "abdc"},
      {"the top child re-added stays on top", true, 'd', -1, "abcd"},
      {"re-added at the end goes on top", true, 'b', 4, "acdb"},
      {"re-added past the end goes on top", true, 'a', 9, "bcda"},
      {"the top child re-added at the bottom", true, 'd', 0, "dabc"},
      {"from another container, at an index in the middle", false, 'e', 1, "aebcd"},
      {"from another container, on top", false, 'e', -1, "abcde"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    auto parent = std::make_shared<Sprite>();
    auto elsewhere = std::make_shared<Sprite>();
    // Both containers are on the stage, so no move takes a child off it; any ADDED_TO_STAGE would
    // be a spurious re-entry.
    stage().addChild(parent);
    stage().addChild(elsewhere);
    std::map<char, std::shared_ptr<Shape>> kids;
    for (char n : std::string("abcde")) {
      kids[n] = square(0, 0, 1);
      kids[n]->name = std::string(1, n);
    }
    for (char n : std::string("abcd")) parent->addChild(kids[n]);
    elsewhere->addChild(kids['e']);
    int entered = 0;
    kids[c.child]->addEventListener(
        Event::ADDED_TO_STAGE,
        EventListener::function<Event>(&entered, [&](Event&) { ++entered; }));

    if (c.index < 0) {
      parent->addChild(kids[c.child]);
    } else {
      // Indices are taken after the child leaves its old place. For example, moving b to 4 in abcd
      // leaves acd, and 4 lies past its end, so b goes on top: acdb.
      parent->addChildAt(kids[c.child], c.index);
    }

    std::string order;
    for (int i = 0; i < parent->numChildren(); ++i) order += parent->getChildAt(i)->name;
    EXPECT_EQ(order, c.order);
    EXPECT_EQ(kids[c.child]->parent(), parent.get());
    EXPECT_EQ(parent->getChildIndex(kids[c.child].get()),
              static_cast<int>(std::string(c.order).find(c.child)));
    // The other container loses e only when e is the child moved.
    EXPECT_EQ(elsewhere->numChildren(), c.ownChild ? 1 : 0);
    EXPECT_EQ(entered, 0) << "the child never left the stage";
    // Empties the stage so that every case starts from scratch.
    stage().removeChildren();
  }
}

TEST_F(DisplayTest, AddedToStageReachesEveryObjectOfANewSubtree) {
  auto parent = std::make_shared<Sprite>();
  auto child = std::make_shared<Sprite>();
  parent->addChild(child);
  int heard = 0;
  // One listener on both objects, so heard counts every dispatch in the subtree.
  auto count = EventListener::function<Event>(&heard, [&](Event&) { ++heard; });
  parent->addEventListener(Event::ADDED_TO_STAGE, count);
  child->addEventListener(Event::ADDED_TO_STAGE, count);
  stage().addChild(parent);
  EXPECT_EQ(heard, 2);
  EXPECT_EQ(child->stage(), &stage());
  // Adding again to the same parent dispatches nothing, as the count stays at 2.
  stage().addChild(parent);  // already there
  EXPECT_EQ(heard, 2);
}

struct BoundsCase {
  const char* what;
  double x, y, scaleX, scaleY, rotation, rotationY;
  Rectangle expected;  // of a 10x20 rectangle, in the parent's space
};

TEST_F(DisplayTest, BoundsFollowPositionScaleRotationAndMirror) {
  const BoundsCase cases[] = {
      {"moved", 5, 7, 1, 1, 0, 0, {5, 7, 10, 20}},
      {"scaled", 0, 0, 2, 0.5, 0, 0, {0, 0, 20, 10}},
      {"turned a quarter", 0, 0, 1, 1, 90, 0, {-20, 0, 20, 10}},
      {"mirrored", 100, 0, 1, 1, 0, 180, {90, 0, 10, 20}},
  };
  for (const auto& c : cases) {
    auto parent = std::make_shared<Sprite>();
    // A size-0 square is used only for its position; its graphics are cleared and redrawn as
    // 10x20.
    auto s = square(c.x, c.y, 0);
    s->graphics().clear();
    s->graphics().beginFill(0);
    s->graphics().drawRect(0, 0, 10, 20);
    s->scaleX = c.scaleX;
    s->scaleY = c.scaleY;
    s->rotation = c.rotation;
    s->rotationY = c.rotationY;
    parent->addChild(s);
    // A quarter turn maps (x, y) to (-y, x): the corner (10, 20) goes to (-20, 10), so the box
    // spans x -20..0 and y 0..10. A rotationY of 180 maps x 0..10 to -10..0, which the x of 100
    // shifts to 90..100.
    const Rectangle r = s->getBounds(parent.get());
    EXPECT_NEAR(r.x, c.expected.x, 1e-9) << c.what;
    EXPECT_NEAR(r.y, c.expected.y, 1e-9) << c.what;
    EXPECT_NEAR(r.width, c.expected.width, 1e-9) << c.what;
    EXPECT_NEAR(r.height, c.expected.height, 1e-9) << c.what;
  }
}

TEST_F(DisplayTest, StrokesCountInBoundsButNotInRect) {
  auto s = std::make_shared<Shape>();
  s->graphics().lineStyle(10, 0);
  s->graphics().moveTo(0, 0);
  s->graphics().lineTo(100, 0);
  // Half the stroke width, 5, widens every side, the line's ends included: 0..100 becomes -5..105.
  // getRect leaves strokes out.
  EXPECT_EQ(s->getBounds(s.get()), (Rectangle{-5, -5, 110, 10}));
  EXPECT_EQ(s->getRect(s.get()), (Rectangle{0, 0, 100, 0}));
  // A line of no length still has the size of its dot.
  s->graphics().clear();
  s->graphics().lineStyle(30, 0);
  s->graphics().moveTo(50, 50);
  s->graphics().lineTo(50, 50);
  // 50 ± 15 on both axes gives 35..65.
  EXPECT_EQ(s->getBounds(s.get()), (Rectangle{35, 35, 30, 30}));
}

TEST_F(DisplayTest, SettingWidthAndHeightRescales) {
  auto parent = std::make_shared<Sprite>();
  auto child = square(0, 0, 50);
  parent->addChild(child);
  // The child is 50 by 50, so a width of 200 needs scaleX 4 and a height of 25 needs scaleY 0.5.
  parent->setWidth(200);
  parent->setHeight(25);
  EXPECT_DOUBLE_EQ(parent->scaleX, 4);
  EXPECT_DOUBLE_EQ(parent->scaleY, 0.5);
  EXPECT_DOUBLE_EQ(parent->width(), 200);
}

TEST_F(DisplayTest, CoordinatesConvertBetweenSpaces) {
  auto outer = std::make_shared<Sprite>();
  outer->x = 100;
  outer->scaleX = outer->scaleY = 2;
  auto inner = std::make_shared<Sprite>();
  inner->y = 10;
  outer->addChild(inner);
  stage().addChild(outer);
  // Inner's y of 10 gives (5, 15) in outer; scaling by 2 gives (10, 30), and outer's x of 100
  // gives (110, 30).
  const Point g = inner->localToGlobal({5, 5});
  EXPECT_EQ(g, (Point{110, 30}));
  EXPECT_EQ(inner->globalToLocal(g), (Point{5, 5}));
}

TEST_F(DisplayTest, HitTestsUseBoundingBoxesOrShapes) {
  auto a = square(0, 0, 10);
  auto b = square(9, 9, 10);
  auto far = square(50, 50, 10);
  stage().addChild(a);
  stage().addChild(b);
  stage().addChild(far);
  b->visible = false;  // visibility plays no part in the object test
  // The boxes 0..10 and 9..19 overlap between 9 and 10.
  EXPECT_TRUE(a->hitTestObject(*b));
  EXPECT_FALSE(a->hitTestObject(*far));

  auto ring = std::make_shared<Shape>();
  ring->graphics().beginFill(0);
  ring->graphics().drawCircle(20, 20, 20);
  stage().addChild(ring);
  EXPECT_TRUE(ring->hitTestPoint(1, 1));         // in the box
  // (1, 1) lies in the 0..40 box but about 26.9 from the centre (20, 20), outside the radius of
  // 20.
  EXPECT_FALSE(ring->hitTestPoint(1, 1, true));  // not in the circle
  EXPECT_TRUE(ring->hitTestPoint(20, 20, true));
}

TEST_F(DisplayTest, DroppedObjectsAreDestroyed) {
  std::weak_ptr<Sprite> watch;
  {
    auto screen = std::make_shared<Sprite>();
    watch = screen;
    stage().addChild(screen);
    // Once removed from the stage and out of scope, nothing holds the sprite, so the weak_ptr
    // expires.
    stage().removeChild(screen);
  }
  EXPECT_TRUE(watch.expired());
}

TEST(RandomTest, IsSeedableAndStaysInsideTheOpenUnitInterval) {
  Random::seed(42);
  const double first = Random::next();
  Random::seed(42);
  // The same seed repeats the same sequence.
  EXPECT_EQ(Random::next(), first);
  for (int i = 0; i < 100000; ++i) {
    const double r = Random::next();
    // Each of the 100000 draws is strictly above 0 and below 1.
    ASSERT_GT(r, 0.0);
    ASSERT_LT(r, 1.0);
  }
}

}  // namespace
