/*
 * Declares the operation window: five operation buttons, their caption fields, and handlers for an
 * operation and for back.
 */
#pragma once

#include "activities/battle/window/ChoiceWindow.h"

namespace cls::interfaces::battlenumber::window {

// The operation: addition, subtraction, multiplication, division or all of them mixed.
class TypeWin : public ChoiceWindow {
 public:
  static constexpr const char* SYMBOL = "cls.interfaces.battlenumber.window.TypeWin";
  explicit TypeWin(const std::string& type);

  // These names are the keys that onType looks up; a renamed button would stop sending its choice.
  platform::Named<platform::SimpleButton> toAdd{this, "toAdd"}, toSub{this, "toSub"},
      toMul{this, "toMul"}, toDiv{this, "toDiv"}, toAny{this, "toAny"};
  platform::Named<platform::TextField> add_txt{this, "add_txt"}, sub_txt{this, "sub_txt"},
      mul_txt{this, "mul_txt"}, div_txt{this, "div_txt"}, all_txt{this, "all_txt"};

 private:
  void onType(platform::MouseEvent& e);
  void onBack(platform::MouseEvent& e);
};

}  // namespace cls::interfaces::battlenumber::window
