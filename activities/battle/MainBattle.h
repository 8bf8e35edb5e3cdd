#pragma once

#include "activities/ActivityScreen.h"

namespace cls::interfaces::battlenumber {

// The arithmetic battle. For now the screen keeps only its contract with Main.
class MainBattle : public ActivityScreen {
 public:
  explicit MainBattle(const std::string& type) : ActivityScreen(type, "MathBattle", 0x4fa3e0) {}
  void init(bool soundState) { startActivity(soundState); }
};

}  // namespace cls::interfaces::battlenumber
