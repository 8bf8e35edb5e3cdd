#pragma once

#include <cmath>
#include <optional>
#include <string>

#include "platform/events/Event.h"

namespace cls::events {

// A choice window of the battle tells the battle screen what the child chose. Fields that
// the window did not set stay unset (null strings, NaN animal).
class BattleWindowEvent : public platform::Event {
 public:
  inline static const std::string CHOOSE_TYPE = "choosetype";
  inline static const std::string CHOOSE_DIF = "choosedif";
  inline static const std::string CHOOSE_ANIM = "chooseanim";
  inline static const std::string BACK = "back";

  explicit BattleWindowEvent(const std::string& type) : Event(type) {}

  std::optional<std::string> Type;       // "add", "sub", "mul", "div" or "any"
  std::optional<std::string> Dificulty;  // "easy", "medium" or "hard"
  double Animal = std::nan("");          // the side chosen, 1 to 6
  std::optional<std::string> Team;       // the side's name
};

}  // namespace cls::events
