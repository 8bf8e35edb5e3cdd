#include "activities/count/Task.h"

#include <cmath>
#include <utility>

#include "activities/battle/DigitRow.h"
#include "platform/system/Random.h"

namespace cls::interfaces::countnumbers {
namespace {

double upTo9() {
  return std::ceil(platform::Random::next() * 9);
}

// Swaps each element, from the last down to the second, with the one at i × R rounded.
void shuffle(std::vector<double>& a) {
  for (size_t i = a.size(); i-- > 1;) {
    const double r = platform::Random::next();
    const auto j = static_cast<size_t>(std::floor(static_cast<double>(i) * r + 0.5));
    std::swap(a[j], a[i]);
  }
}

}  // namespace

Task::Task(double previousCount, double previousKind) {
  countOfAnimals = upTo9();
  _who = upTo9();
  while (countOfAnimals == previousCount) countOfAnimals = upTo9();
  while (_who == previousKind) _who = upTo9();
  TrueAnswer = countOfAnimals;
  generateAnswers();
}

void Task::generateAnswers() {
  arr = {TrueAnswer};
  for (int i = 0; i <= 6; ++i) {
    if (i == 3) continue;
    const double v = i + TrueAnswer - 3;
    if (v > 0 && v < 10) wrongAnswers.push_back(v);
  }
  shuffle(wrongAnswers);
  arr.insert(arr.end(), wrongAnswers.begin(), wrongAnswers.begin() + 3);
  shuffle(arr);
}

std::shared_ptr<platform::Sprite> Task::GetAnswerSprite(const std::string& text,
                                                        const std::string& type) const {
  return battlenumber::digitRow(text, type);
}

}  // namespace cls::interfaces::countnumbers
