#pragma once

#include <memory>
#include <string>
#include <vector>

#include "activities/Tasks.h"
#include "platform/display/Sprite.h"

namespace cls::interfaces::countnumbers {

// One counting task: how many animals, of which kind, and the four answers offered in
// button order. Neither the count nor the kind repeats the task before.
class Task {
 public:
  // The previous count and kind; 0 and 0 for the first task. The draws come from `random`,
  // else from the platform's source.
  Task(double previousCount, double previousKind, RandomSource random = nullptr);

  double CountOfAnimals() const { return countOfAnimals; }
  double who() const { return _who; }
  double getTrueAnswer() const { return TrueAnswer; }
  const std::vector<double>& getAnswers() const { return arr; }
  // The text as drawn digits for the device type.
  std::shared_ptr<platform::Sprite> GetAnswerSprite(const std::string& text,
                                                    const std::string& type) const;

 private:
  double countOfAnimals = 0;
  double _who = 0;
  std::vector<double> arr;
  double TrueAnswer = 0;
};

}  // namespace cls::interfaces::countnumbers
