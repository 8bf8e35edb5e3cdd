#pragma once

#include "activities/ActivityScreen.h"

namespace cls::interfaces::countnumbers {

// The counting game. For now the screen keeps only its contract with Main.
class MainCount : public ActivityScreen {
 public:
  explicit MainCount(const std::string& type) : ActivityScreen(type, "CountAnimals", 0x7ec850) {}
  void init(bool soundState) { startActivity(soundState); }
};

}  // namespace cls::interfaces::countnumbers
