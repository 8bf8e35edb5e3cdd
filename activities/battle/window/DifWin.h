/*
 * Declares the difficulty window: three level buttons, their caption fields, and handlers for a
 * level and for back.
 */
#pragma once

#include "activities/battle/window/ChoiceWindow.h"

namespace cls::interfaces::battlenumber::window {

// The difficulty: easy, medium or hard.
class DifWin : public ChoiceWindow {
 public:
  static constexpr const char* SYMBOL = "cls.interfaces.battlenumber.window.DifWin";
  explicit DifWin(const std::string& type);

  // The button names must match the keys in the map of ondifchoose, or the tap is ignored.
  platform::Named<platform::SimpleButton> toEasy{this, "toEasy"}, toMedium{this, "toMedium"},
      toHard{this, "toHard"};
  platform::Named<platform::TextField> easy_txt{this, "easy_txt"}, medi_txt{this, "medi_txt"},
      hard_txt{this, "hard_txt"};

 private:
  void ondifchoose(platform::MouseEvent& e);
  void onBack(platform::MouseEvent& e);
};

}  // namespace cls::interfaces::battlenumber::window
