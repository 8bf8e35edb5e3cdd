#include "activities/battle/Task.h"

#include <cmath>
#include <string>
#include <utility>

#include "activities/battle/DigitRow.h"
#include "platform/system/Random.h"

namespace cls::interfaces::battlenumber {
namespace {

// The platform's conversion to a 32-bit integer: toward zero.
double toInt(double v) {
  return std::trunc(v);
}

}  // namespace

Task::Task(const std::string& taskType, const std::string& taskComplexity, Random draw)
    : random(draw ? std::move(draw) : Random(platform::Random::next)) {
  type = taskType;
  if (type == "any") {
    const double n = std::ceil(random() * 4);
    if (n == 1) type = TYPE_ADD;
    if (n == 2) type = TYPE_SUB;
    if (n == 3) type = TYPE_MUL;
    if (n == 4) type = TYPE_DIV;
  }
  complexity = taskComplexity;
  generateTask();
}

void Task::generateTask() {
  const std::string key = type + complexity;
  // Subtraction is the addition of its level read backwards (the answer is drawn where the
  // addition draws its first operand), division likewise the multiplication.
  if (key == "addeasy") {
    sign = "+";
    maxNumber = 10;
    firstNum = std::floor(random() * maxNumber);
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
    secondNum = std::floor(toInt(maxNumber / firstNum - 2) * random() + 3);
    TrueAnswer = firstNum * secondNum;
  } else if (key == "mulhard") {
    sign = "x";
    maxNumber = 99;
    firstNum = std::floor(random() * 8 + 3);
    secondNum = std::floor(random() * (toInt(maxNumber / firstNum) - 4) + 5);
    TrueAnswer = firstNum * secondNum;
  } else if (key == "diveasy") {
    sign = ":";
    maxNumber = 10;
    TrueAnswer = std::floor(random() * 6);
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
  // Any other key keeps the task 0 + 0 = 0.
  generateAnswers();
}

void Task::generateAnswers() {
  arr = {TrueAnswer};
  wrongAnswers.clear();
  // The near misses within 3 of the answer, none below 1: at least three of them remain.
  for (int i = 0; i <= 6; ++i) {
    if (i == 3) continue;
    const double v = i + TrueAnswer - 3;
    if (v > 0) wrongAnswers.push_back(v);
  }
  shuffle(wrongAnswers);
  arr.insert(arr.end(), wrongAnswers.begin(), wrongAnswers.begin() + 3);
  shuffle(arr);
}

void Task::shuffle(std::vector<double>& list) {
  // Rounds i × R to the nearest index, so both ends have half weight: the game's own
  // shuffle, kept as it is rather than made uniform.
  for (size_t i = list.size() - 1; i >= 1; --i) {
    const auto j = static_cast<size_t>(std::floor(double(i) * random() + 0.5));
    std::swap(list[j], list[i]);
  }
}

}  // namespace cls::interfaces::battlenumber

namespace cls::interfaces::battlenumber {
namespace {

std::string decimalText(double v) {
  return std::to_string(static_cast<long long>(v));
}

}  // namespace

std::shared_ptr<platform::Sprite> Task::getFirstNum_mc(const std::string& deviceType) const {
  return digitRow(decimalText(firstNum), deviceType);
}

std::shared_ptr<platform::Sprite> Task::getSecondNum_mc(const std::string& deviceType) const {
  return digitRow(decimalText(secondNum), deviceType);
}

std::shared_ptr<platform::Sprite> Task::getSign_mc(const std::string& deviceType) const {
  return signPicture(sign, deviceType);
}

std::shared_ptr<platform::Sprite> Task::GetAnswerSprite(const std::string& text,
                                                        const std::string& deviceType) const {
  return digitRow(text, deviceType);
}

}  // namespace cls::interfaces::battlenumber
