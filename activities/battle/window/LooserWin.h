#pragma once

#include "activities/battle/window/ResultWindow.h"

namespace cls::interfaces::battlenumber::window {

// The window of a lost game: try again or back to the menu.
class LooserWin : public ResultWindow {
 public:
  static constexpr const char* SYMBOL = "cls.interfaces.battlenumber.window.LooserWin";
  explicit LooserWin(const std::string& type) : ResultWindow(SYMBOL, type, "try_txt", "TryAgain") {}

  platform::Named<platform::TextField> try_txt{this, "try_txt"};
};

}  // namespace cls::interfaces::battlenumber::window
