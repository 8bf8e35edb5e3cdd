/*
 * Builds one arithmetic task from a draw source. An "any" operation is first resolved to one of
 * the four; then the operation and level pick a formula that draws the operands, works out the
 * true answer, and asks answerSet for the four offered answers from the same source. Each draw is
 * scaled and floored, so one sequence of draws yields one task. The picture getters only turn the
 * stored numbers and sign into digit or sign sprites for the device type.
 */
#include "activities/battle/Task.h"

#include <cmath>
#include <string>
#include <utility>

#include "activities/battle/DigitRow.h"

namespace cls::interfaces::battlenumber {
namespace {

// The platform's conversion to a 32-bit integer: toward zero.
double toInt(double v) {
  return std::trunc(v);
}

}  // namespace

Task::Task(const std::string& taskType, const std::string& taskComplexity, Random draw)
    : random(orPlatformRandom(std::move(draw))) {
  type = taskType;
  if (type == "any") {
    // The ceiling of a draw times 4 picks the operation: a draw of 0.3 gives ceil(1.2) = 2,
    // subtraction; a draw of 0.8 gives 4, division.
    const double n = std::ceil(random() * 4);
    if (n == 1) type = TYPE_ADD;
    if (n == 2) type = TYPE_SUB;
    if (n == 3) type = TYPE_MUL;
    if (n == 4) type = TYPE_DIV;
  }
  complexity = taskComplexity;
  generateTask();
}

// GCC 12 at -O3 takes the one-character assignments to `sign` for a copy that may overlap
// itself (-Wrestrict, its bug 105329): a false positive, silenced here alone.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wrestrict"
#endif
void Task::generateTask() {
  const std::string key = type + complexity;
  // Subtraction is the addition of its level read backwards (the answer is drawn where the
  // addition draws its first operand), division likewise the multiplication.
  if (key == "addeasy") {
    sign = "+";
    maxNumber = 10;
    firstNum = std::floor(random() * maxNumber);
    // The second operand is drawn from what the first leaves below 10: a first operand of 4 and a
    // draw of 0.5 give floor(0.5 * 5 + 1) = 3, so the task is 4 + 3 = 7.
    secondNum = std::floor(random() * (maxNumber - firstNum - 1) + 1);
    TrueAnswer = firstNum + secondNum;
  } else if (key == "addmedium") {
    sign = "+";
    maxNumber = 20;
    firstNum = std::floor(random() * (maxNumber - 10) + 5);
    secondNum = std::floor(random() * (maxNumber - firstNum - 4) + 5);
    TrueAnswer = firstNum + secondNum;
  } else if (key == "addhard") {
    sign = "+";
    maxNumber = 99;
    firstNum = std::floor(random() * (maxNumber - 20) + 10);
    secondNum = std::floor(random() * (maxNumber - firstNum - 9) + 10);
    TrueAnswer = firstNum + secondNum;
  } else if (key == "subeasy") {
    sign = "-";
    maxNumber = 10;
    TrueAnswer = std::floor(random() * maxNumber);
    secondNum = std::floor(random() * (maxNumber - TrueAnswer - 1) + 1);
    firstNum = TrueAnswer + secondNum;
  } else if (key == "submedium") {
    sign = "-";
    maxNumber = 20;
    TrueAnswer = std::floor(random() * (maxNumber - 10) + 5);
    secondNum = std::floor(random() * (maxNumber - TrueAnswer - 4) + 5);
    firstNum = TrueAnswer + secondNum;
  } else if (key == "subhard") {
    sign = "-";
    maxNumber = 95;  // keeps the first operand within two digits
    TrueAnswer = std::floor(random() * (maxNumber - 20) + 10);
    secondNum = std::floor(random() * (maxNumber - TrueAnswer - 9) + 10);
    firstNum = TrueAnswer + secondNum;
  } else if (key == "muleasy") {
    sign = "x";
    maxNumber = 10;
    firstNum = std::floor(random() * 6);
    // A zero first operand gets its own range, because the other branch divides by it.
    if (firstNum == 0) {
      secondNum = std::floor(random() * maxNumber + 1);
    } else {
      secondNum = std::floor(toInt(maxNumber / firstNum) * random() + 1);
    }
    TrueAnswer = firstNum * secondNum;
  } else if (key == "mulmedium") {
    sign = "x";
    maxNumber = 20;
    firstNum = std::floor(random() * 5 + 2);
    // A first operand of 4 gives toInt(20 / 4 - 2) = 3, so the second is floor(3 * draw + 3); a
    // draw of 0.5 makes it 4 and the task 4 x 4 = 16.
    secondNum = std::floor(toInt(maxNumber / firstNum - 2) * random() + 3);
    TrueAnswer = firstNum * secondNum;
  } else if (key == "mulhard") {
    sign = "x";
    maxNumber = 99;
    firstNum = std::floor(random() * 8 + 3);
    // A first operand of 7 gives toInt(99 / 7) - 4 = 10, so a draw of 0.9 makes the second floor(9
    // + 5) = 14 and the answer 98.
    secondNum = std::floor(random() * (toInt(maxNumber / firstNum) - 4) + 5);
    TrueAnswer = firstNum * secondNum;
  } else if (key == "diveasy") {
    sign = ":";
    maxNumber = 10;
    TrueAnswer = std::floor(random() * 6);
    // A zero answer would be divided by in the other branch, so its divisor is drawn on its own.
    if (TrueAnswer == 0) {
      secondNum = std::floor(random() * maxNumber + 1);
    } else {
      secondNum = std::floor(toInt(maxNumber / TrueAnswer) * random() + 1);
    }
    firstNum = TrueAnswer * secondNum;
  } else if (key == "divmedium") {
    sign = ":";
    maxNumber = 20;
    TrueAnswer = std::floor(random() * 5 + 2);
    secondNum = std::floor(toInt(maxNumber / TrueAnswer - 2) * random() + 3);
    firstNum = TrueAnswer * secondNum;
  } else if (key == "divhard") {
    sign = ":";
    maxNumber = 99;
    TrueAnswer = std::floor(random() * 8 + 3);
    secondNum = std::floor(random() * (toInt(maxNumber / TrueAnswer) - 4) + 5);
    firstNum = TrueAnswer * secondNum;
  }
  // Any other key keeps the task 0 + 0 = 0. Above 0 at least three near misses remain.
  arr = answerSet(TrueAnswer, random);
}
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif

// The operand is written as whole-number text before its digit row is built.
std::shared_ptr<platform::Sprite> Task::getFirstNum_mc(const std::string& deviceType) const {
  return digitRow(wholeText(firstNum), deviceType);
}

std::shared_ptr<platform::Sprite> Task::getSecondNum_mc(const std::string& deviceType) const {
  return digitRow(wholeText(secondNum), deviceType);
}

std::shared_ptr<platform::Sprite> Task::getSign_mc(const std::string& deviceType) const {
  return signPicture(sign, deviceType);
}

std::shared_ptr<platform::Sprite> Task::GetAnswerSprite(const std::string& text,
                                                        const std::string& deviceType) const {
  return digitRow(text, deviceType);
}

}  // namespace cls::interfaces::battlenumber
