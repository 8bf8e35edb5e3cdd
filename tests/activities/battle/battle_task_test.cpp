#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "activities/battle/Task.h"

namespace {

using cls::interfaces::battlenumber::Task;

// A seeded source of the game's draws: uniform in (0, 1), never 0, like the platform's.
Task::Random seeded(uint64_t seed) {
  auto engine = std::make_shared<std::mt19937_64>(seed);
  return [engine] {
    for (;;) {
      const double r = double((*engine)() >> 11) * 0x1.0p-53;
      if (r > 0) return r;
    }
  };
}

// Hands out the given draws in order; running out is a fault of the task under test.
struct Draws {
  std::vector<double> values;
  size_t used = 0;
  Task::Random source() {
    return [this] {
      if (used >= values.size()) {
        ADD_FAILURE() << "more than " << values.size() << " draws taken";
        return 0.5;
      }
      return values[used++];
    };
  }
};

struct Range {
  double min, max;
};

struct Case {
  const char* type;
  const char* complexity;
  const char* sign;
  Range first, second, answer;
};

// The ranges each case must cover exactly, ends included, over many draws.
const Case kCases[] = {
    {"add", "easy", "+", {0, 9}, {1, 9}, {1, 10}},
    {"add", "medium", "+", {5, 14}, {5, 15}, {10, 20}},
    {"add", "hard", "+", {10, 88}, {10, 89}, {20, 99}},
    {"sub", "easy", "-", {1, 10}, {1, 9}, {0, 9}},
    {"sub", "medium", "-", {10, 20}, {5, 15}, {5, 14}},
    {"sub", "hard", "-", {20, 95}, {10, 85}, {10, 84}},
    {"mul", "easy", "x", {0, 5}, {1, 10}, {0, 10}},
    {"mul", "medium", "x", {2, 6}, {3, 10}, {6, 20}},
    {"mul", "hard", "x", {3, 10}, {5, 33}, {15, 99}},
    {"div", "easy", ":", {0, 10}, {1, 10}, {0, 5}},
    {"div", "medium", ":", {6, 20}, {3, 10}, {2, 6}},
    {"div", "hard", ":", {15, 99}, {5, 33}, {3, 10}},
};

// For products and quotients: the largest second operand for each first factor.
const std::map<std::string, std::map<int, int>> kLargestSecond = {
    {"easy", {{0, 10}, {1, 10}, {2, 5}, {3, 3}, {4, 2}, {5, 2}}},
    {"medium", {{2, 10}, {3, 6}, {4, 5}, {5, 4}, {6, 3}}},
    {"hard", {{3, 33}, {4, 24}, {5, 19}, {6, 16}, {7, 14}, {8, 12}, {9, 11}, {10, 9}}},
};

void expectAnswerSet(const Task& task, const std::string& where) {
  const auto& answers = task.getAnswers();
  ASSERT_EQ(answers.size(), 4u) << where;
  const double truth = task.getTrueAnswer();
  EXPECT_EQ(std::count(answers.begin(), answers.end(), truth), 1) << where;
  EXPECT_EQ(std::set<double>(answers.begin(), answers.end()).size(), 4u) << where;
  for (double a : answers) {
    if (a == truth) continue;
    EXPECT_GE(a, 1) << where;
    EXPECT_LE(std::abs(a - truth), 3) << where;
  }
}

TEST(BattleTask, EveryCaseStaysInItsRangesAndReachesBothEnds) {
  constexpr int kDraws = 100000;
  uint64_t seed = 1;
  for (const auto& c : kCases) {
    const std::string key = std::string(c.type) + c.complexity;
    SCOPED_TRACE(key);
    const bool product = c.sign == std::string("x") || c.sign == std::string(":");
    Range first{1e9, -1e9}, second{1e9, -1e9}, answer{1e9, -1e9};
    auto random = seeded(seed++);
    for (int n = 0; n < kDraws; ++n) {
      const Task task(c.type, c.complexity, random);
      const double f = task.getFirstNum(), s = task.getSecondNum(), a = task.getTrueAnswer();
      ASSERT_EQ(task.getSign(), c.sign);
      ASSERT_EQ(task.getType(), c.type);
      for (double v : {f, s, a}) ASSERT_EQ(v, std::floor(v)) << "a whole number";
      // The operation holds, read the way the task line shows it.
      const double shown = c.sign[0] == '+'   ? f + s
                           : c.sign[0] == '-' ? f - s
                           : c.sign[0] == 'x' ? f * s
                                              : f / s;
      ASSERT_EQ(shown, a) << f << c.sign << s;
      if (product) {
        const int factor = int(c.sign == std::string("x") ? f : a);
        const auto& largest = kLargestSecond.at(c.complexity);
        ASSERT_TRUE(largest.count(factor)) << factor;
        ASSERT_LE(s, largest.at(factor)) << "first factor " << factor;
      }
      first = {std::min(first.min, f), std::max(first.max, f)};
      second = {std::min(second.min, s), std::max(second.max, s)};
      answer = {std::min(answer.min, a), std::max(answer.max, a)};
    }
    EXPECT_EQ(first.min, c.first.min);
    EXPECT_EQ(first.max, c.first.max);
    EXPECT_EQ(second.min, c.second.min);
    EXPECT_EQ(second.max, c.second.max);
    EXPECT_EQ(answer.min, c.answer.min);
    EXPECT_EQ(answer.max, c.answer.max);
  }
}

TEST(BattleTask, AnswersAreFourDistinctNearMissesNeverBelowOne) {
  uint64_t seed = 100;
  for (const auto& c : kCases) {
    auto random = seeded(seed++);
    for (int n = 0; n < 5000; ++n) {
      const Task task(c.type, c.complexity, random);
      expectAnswerSet(task, std::string(c.type) + c.complexity);
      if (HasFatalFailure()) return;
    }
  }
}

TEST(BattleTask, SmallTrueAnswersGetTheOnlyWrongAnswersLeft) {
  // "sub" "easy" with the answer drawn as floor(R × 10): R = 0.05 gives 0, 0.15 gives 1,
  // 0.25 gives 2. The other draws only choose the second operand and the order.
  struct Small {
    double draw;
    double truth;
    std::set<double> allowed;  // the wrong answers come from here
    size_t wrong;              // how many of them
  };
  const Small smalls[] = {
      {0.05, 0, {1, 2, 3}, 3}, {0.15, 1, {2, 3, 4}, 3}, {0.25, 2, {1, 3, 4, 5}, 3}};
  for (const auto& s : smalls) {
    auto rest = seeded(uint64_t(s.truth) + 7);
    for (int n = 0; n < 200; ++n) {
      bool first = true;
      const Task task("sub", "easy", [&] {
        if (first) {
          first = false;
          return s.draw;
        }
        return rest();
      });
      ASSERT_EQ(task.getTrueAnswer(), s.truth);
      std::set<double> wrong;
      for (double a : task.getAnswers()) {
        if (a != s.truth) wrong.insert(a);
      }
      EXPECT_EQ(wrong.size(), s.wrong);
      for (double w : wrong) EXPECT_TRUE(s.allowed.count(w)) << w << " for " << s.truth;
    }
  }
}

TEST(BattleTask, ShufflesRoundIndexTimesDrawToTheNearestPosition) {
  // 3 + 4 = 7; candidates 4 5 6 8 9 10. Draw j = floor(i × R + 0.5):
  // i=5 R=.9 → 5; i=4 R=.1 → 0: 9 5 6 8 4 10; i=3 R=.2 → 1: 9 8 6 5 4 10;
  // i=2 R=.2 → 0: 6 8 9 5 4 10; i=1 R=.6 → 1. Offered: 7 6 8 9;
  // i=3 R=.1 → 0: 9 6 8 7; i=2 R=.8 → 2; i=1 R=.45 → 0: 6 9 8 7.
  // A uniform shuffle (floor(R × (i + 1))) would differ at i=3 with R=.2.
  Draws draws{{0.35, 0.5, 0.9, 0.1, 0.2, 0.2, 0.6, 0.1, 0.8, 0.45}};
  const Task task("add", "easy", draws.source());
  EXPECT_EQ(task.getFirstNum(), 3);
  EXPECT_EQ(task.getSecondNum(), 4);
  EXPECT_EQ(task.getAnswers(), (std::vector<double>{6, 9, 8, 7}));
  EXPECT_EQ(draws.used, draws.values.size());
}

TEST(BattleTask, AnyDrawsTheOperationFirst) {
  // ceil(R × 4) chooses; the same draws then make the task of that operation.
  const std::pair<double, const char*> choices[] = {{0.01, "add"}, {0.25, "add"}, {0.26, "sub"},
                                                    {0.5, "sub"},  {0.51, "mul"}, {0.75, "mul"},
                                                    {0.76, "div"}, {0.99, "div"}};
  for (const auto& [draw, expected] : choices) {
    auto rest = seeded(3);
    bool first = true;
    const Task any("any", "medium", [&] {
      if (first) {
        first = false;
        return draw;
      }
      return rest();
    });
    EXPECT_EQ(any.getType(), expected) << draw;
    const Task direct(expected, "medium", seeded(3));
    EXPECT_EQ(any.getFirstNum(), direct.getFirstNum()) << draw;
    EXPECT_EQ(any.getSecondNum(), direct.getSecondNum()) << draw;
    EXPECT_EQ(any.getAnswers(), direct.getAnswers()) << draw;
  }
}

TEST(BattleTask, UnknownChoicesGiveZeroPlusZeroWithAnswersZeroToThree) {
  struct Unknown {
    const char* type;
    const char* complexity;
    std::vector<double> draws;
  };
  // A draw of exactly 0 leaves "any" in place; the platform's source never gives one.
  const Unknown unknowns[] = {
      {"add", "extreme", {}}, {"pow", "easy", {}}, {"any", "easy", {0.0}}, {"", "", {}}};
  for (const auto& u : unknowns) {
    SCOPED_TRACE(std::string(u.type) + "/" + u.complexity);
    Draws draws{u.draws};
    for (double r : {0.9, 0.9, 0.9, 0.9, 0.9, 0.9}) draws.values.push_back(r);
    const Task task(u.type, u.complexity, draws.source());
    EXPECT_EQ(task.getFirstNum(), 0);
    EXPECT_EQ(task.getSecondNum(), 0);
    EXPECT_EQ(task.getSign(), "+");
    EXPECT_EQ(task.getTrueAnswer(), 0);
    auto sorted = task.getAnswers();
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, (std::vector<double>{0, 1, 2, 3}));
    // Two shuffles of three and of four elements: five draws and no operand draws.
    EXPECT_EQ(draws.used, u.draws.size() + 5);
  }
}

TEST(BattleTask, HardSubtractionNeverStartsAboveNinetyFive) {
  auto random = seeded(42);
  double largest = 0;
  for (int n = 0; n < 200000; ++n) {
    const Task task("sub", "hard", random);
    largest = std::max(largest, task.getFirstNum());
  }
  EXPECT_EQ(largest, 95);
}

}  // namespace
