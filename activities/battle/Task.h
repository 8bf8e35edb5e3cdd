#pragma once

#include <memory>
#include <string>
#include <vector>

#include "activities/Tasks.h"
#include "platform/display/Sprite.h"

namespace cls::interfaces::battlenumber {

// One task of the battle: two operands, a sign, the true answer and four answers to offer,
// drawn at construction and never changed. The formulas, the order of the draws and the
// roundings are the game's contract: the same draws always give the same task.
class Task {
 public:
  static constexpr const char* TYPE_ADD = "add";
  static constexpr const char* TYPE_SUB = "sub";
  static constexpr const char* TYPE_MUL = "mul";
  static constexpr const char* TYPE_DIV = "div";
  static constexpr const char* DIF_EASY = "easy";
  static constexpr const char* DIF_MEDIUM = "medium";
  static constexpr const char* DIF_HARD = "hard";

  // The platform's source never returns 0, so "any" always becomes one of the four
  // operations in play.
  using Random = RandomSource;

  // `type` is "add", "sub", "mul", "div" or "any"; `complexity` "easy", "medium" or "hard".
  Task(const std::string& type, const std::string& complexity, Random random = nullptr);

  // The four answers in the order the buttons show them, the true one among them.
  const std::vector<double>& getAnswers() const { return arr; }
  double getTrueAnswer() const { return TrueAnswer; }

  // What was drawn, as the task line shows it.
  const std::string& getType() const { return type; }
  double getFirstNum() const { return firstNum; }
  double getSecondNum() const { return secondNum; }
  const std::string& getSign() const { return sign; }

  // New rows of digit pictures, small for "Iphone" and large for any other device type.
  std::shared_ptr<platform::Sprite> getFirstNum_mc(const std::string& deviceType) const;
  std::shared_ptr<platform::Sprite> getSecondNum_mc(const std::string& deviceType) const;
  std::shared_ptr<platform::Sprite> getSign_mc(const std::string& deviceType) const;
  std::shared_ptr<platform::Sprite> GetAnswerSprite(const std::string& text,
                                                    const std::string& deviceType) const;

 private:
  void generateTask();

  Random random;
  std::string type = "add";
  std::string complexity = "easy";
  double firstNum = 0;
  double secondNum = 0;
  double TrueAnswer = 0;
  std::string sign = "+";
  std::vector<double> arr;
  double maxNumber = 0;
};

}  // namespace cls::interfaces::battlenumber
