/*
 * Helpers shared by the task generators: a fallback random source, the game's shuffle, the
 * four-answer set built around a true answer, and whole-number text.
 */
#include "activities/Tasks.h"

#include <cmath>
#include <utility>

#include "platform/system/Random.h"

namespace cls::interfaces {

RandomSource orPlatformRandom(RandomSource random) {
  return random ? std::move(random) : RandomSource(platform::Random::next);
}

void shuffle(std::vector<double>& list, const RandomSource& random) {
  for (size_t i = list.size(); i-- > 1;) {
    // With R below 1, j never exceeds i: i = 3, R = 0.9 gives floor(2.7 + 0.5) = 3, so the last
    // element may stay.
    const auto j = static_cast<size_t>(std::floor(static_cast<double>(i) * random() + 0.5));
    std::swap(list[j], list[i]);
  }
}

std::vector<double> answerSet(double trueAnswer, const RandomSource& random, double largest) {
  std::vector<double> nearMisses;
  for (int i = 0; i <= 6; ++i) {
    if (i == 3) continue;
    const double v = i + trueAnswer - 3;
    if (v > 0 && v <= largest) nearMisses.push_back(v);
  }
  shuffle(nearMisses, random);
  std::vector<double> answers{trueAnswer};
  // Three near misses must exist: for trueAnswer 1, only 2, 3 and 4 pass the range check, exactly
  // three.
  answers.insert(answers.end(), nearMisses.begin(), nearMisses.begin() + 3);
  shuffle(answers, random);
  return answers;
}

std::string wholeText(double v) {
  // The cast truncates toward zero.
  return std::to_string(static_cast<long long>(v));
}

}  // namespace cls::interfaces
