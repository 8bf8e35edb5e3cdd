#include "activities/count/Task.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <vector>

#include "platform/system/Random.h"

using cls::interfaces::countnumbers::Task;

namespace {

// Draws many tasks from fixed seeds, so that a failure repeats.
class CountingTasks : public ::testing::Test {
 protected:
  void SetUp() override { platform::Random::seed(20261217); }
  void TearDown() override { platform::Random::randomize(); }

  static constexpr int kDraws = 3000;
};

TEST_F(CountingTasks, NeverRepeatTheCountOrTheKindOfTheTaskBefore) {
  // Chained as the screen chains them, and from a fixed previous task.
  Task previous(0, 0);
  for (int i = 0; i < kDraws; ++i) {
    Task next(previous.CountOfAnimals(), previous.who());
    EXPECT_NE(next.CountOfAnimals(), previous.CountOfAnimals());
    EXPECT_NE(next.who(), previous.who());
    previous = next;

    Task t(4, 7);
    ASSERT_NE(t.CountOfAnimals(), 4);
    ASSERT_NE(t.who(), 7);
  }
}

TEST_F(CountingTasks, AFirstTaskCanBringEveryCountAndKindAndNeverZero) {
  std::set<double> counts, kinds;
  for (int i = 0; i < kDraws; ++i) {
    Task t(0, 0);
    counts.insert(t.CountOfAnimals());
    kinds.insert(t.who());
    EXPECT_EQ(t.getTrueAnswer(), t.CountOfAnimals());
  }
  const std::set<double> oneToNine{1, 2, 3, 4, 5, 6, 7, 8, 9};
  EXPECT_EQ(counts, oneToNine);
  EXPECT_EQ(kinds, oneToNine);
}

TEST_F(CountingTasks, OfferFourDifferentAnswersNearTheCountInEveryButtonPlace) {
  std::map<double, std::set<double>> wrongSeen;  // by count
  std::set<size_t> placesOfTheRightAnswer;
  for (int i = 0; i < kDraws; ++i) {
    Task t(0, 0);
    const auto& a = t.getAnswers();
    ASSERT_EQ(a.size(), 4u);
    const std::set<double> distinct(a.begin(), a.end());
    EXPECT_EQ(distinct.size(), 4u);
    const double count = t.CountOfAnimals();
    const auto right = std::find(a.begin(), a.end(), count);
    ASSERT_NE(right, a.end());
    placesOfTheRightAnswer.insert(static_cast<size_t>(right - a.begin()));
    for (double v : a) {
      EXPECT_GE(v, 1);
      EXPECT_LE(v, 9);
      EXPECT_LE(std::abs(v - count), 3);
      if (v != count) wrongSeen[count].insert(v);
    }
  }
  EXPECT_EQ(placesOfTheRightAnswer, (std::set<size_t>{0, 1, 2, 3}));

  // The near misses each count can bring: all of them, over many draws, and no others.
  const std::map<double, std::set<double>> expected{
      {1, {2, 3, 4}}, {2, {1, 3, 4, 5}}, {5, {2, 3, 4, 6, 7, 8}}, {9, {6, 7, 8}}};
  for (const auto& [count, wrong] : expected) {
    SCOPED_TRACE(count);
    EXPECT_EQ(wrongSeen[count], wrong);
  }
}

// The draws a task takes, given in order; running out or leaving some is a fault.
struct GivenDraws {
  const char* what;
  double previousCount, previousKind;
  std::vector<double> draws;
  double count, kind;
  std::vector<double> answers;
};

TEST(CountingTask, TakesItsDrawsInOrderAndShufflesToTheNearestPosition) {
  const GivenDraws cases[] = {
      // Near misses 2 3 4 6 7 8, j = floor(i × R + 0.5): i=5 R=.9 → 5; i=4 R=.1 → 0:
      // 7 3 4 6 2 8; i=3 R=.2 → 1: 7 6 4 3 2 8; i=2 R=.2 → 0: 4 6 7 3 2 8; i=1 R=.6 → 1.
      // Offered 5 4 6 7: i=3 R=.1 → 0: 7 4 6 5; i=2 R=.8 → 2; i=1 R=.45 → 0: 4 7 6 5.
      // A uniform shuffle (floor(R × (i + 1))) gives 4 6 3 5.
      {"five", 0, 0, {0.5, 0.2, 0.9, 0.1, 0.2, 0.2, 0.6, 0.1, 0.8, 0.45}, 5, 2, {4, 7, 6, 5}},
      // The count and the kind of the task before are drawn again, count first.
      {"again", 9, 7, {.95, .7, .3, .1, .3, .7, .2, .9, .5, .3, .6}, 3, 1, {3, 1, 5, 6}},
      // Nine has only the near misses below it: two draws for three of them.
      {"nine", 0, 0, {0.99, 0.01, 0.2, 0.9, 0.6, 0.3, 0.3}, 9, 1, {6, 9, 8, 7}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    size_t used = 0;
    const Task task(c.previousCount, c.previousKind, [&] {
      if (used < c.draws.size()) return c.draws[used++];
      ADD_FAILURE() << "more than " << c.draws.size() << " draws taken";
      return 0.5;
    });
    EXPECT_EQ(task.CountOfAnimals(), c.count);
    EXPECT_EQ(task.who(), c.kind);
    EXPECT_EQ(task.getAnswers(), c.answers);
    EXPECT_EQ(used, c.draws.size());
  }
}

}  // namespace
