#pragma once

#include "activities/ActivityScreen.h"

namespace cls::interfaces::viewnumbers {

// The digit gallery. For now the screen keeps only its contract with Main.
class GaleryMain : public ActivityScreen {
 public:
  GaleryMain(bool soundState, const std::string& type)
      : ActivityScreen(type, "LearnNumbers", 0xb57edc) {
    this->soundState = soundState;
  }
  void start(bool soundState) { startActivity(soundState); }
};

}  // namespace cls::interfaces::viewnumbers
