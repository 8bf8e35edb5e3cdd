/*
 * Draws one counting task: a count and a kind, each redrawn until it differs from the previous
 * task's, then the answers built around the count. Answer sprites come from the battle game's
 * digit rows.
 */
#include "activities/count/Task.h"

#include <cmath>
#include <utility>

#include "activities/battle/DigitRow.h"

namespace cls::interfaces::countnumbers {

Task::Task(double previousCount, double previousKind, RandomSource draw) {
  const RandomSource random = orPlatformRandom(std::move(draw));
  // A draw of 0.42 gives ceil(3.78) = 4.
  auto upTo9 = [&] { return std::ceil(random() * 9); };
  countOfAnimals = upTo9();
  _who = upTo9();
  while (countOfAnimals == previousCount) countOfAnimals = upTo9();
  while (_who == previousKind) _who = upTo9();
  TrueAnswer = countOfAnimals;
  arr = answerSet(TrueAnswer, random, 9);
}

std::shared_ptr<platform::Sprite> Task::GetAnswerSprite(const std::string& text,
                                                        const std::string& type) const {
  return battlenumber::digitRow(text, type);
}

}  // namespace cls::interfaces::countnumbers
