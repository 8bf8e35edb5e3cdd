#pragma once

#include "activities/ActivityScreen.h"

namespace cls::interfaces::drawnumbers {

// The tracing game. For now the screen keeps only its contract with Main.
class MainDraw : public ActivityScreen {
 public:
  MainDraw(bool soundState, const std::string& type)
      : ActivityScreen(type, "DrawNumbers", 0xf7a541) {
    this->soundState = soundState;
  }
  void start(bool soundState) { startActivity(soundState); }
};

}  // namespace cls::interfaces::drawnumbers
