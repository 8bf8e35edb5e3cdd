#pragma once

#include <memory>

#include "activities/battle/window/ResultWindow.h"
#include "platform/events/TimerEvent.h"
#include "platform/time/Timer.h"

namespace cls::interfaces::battlenumber::window {

// The window of a won game, with a congratulation that plays for a while and then rests.
class WinnerWin : public ResultWindow {
 public:
  static constexpr const char* SYMBOL = "cls.interfaces.battlenumber.window.WinnerWin";
  explicit WinnerWin(const std::string& type);

  // Plays the congratulation for `seconds`, then leaves it on its second-to-last frame.
  void PlayAnim(double seconds);

  platform::Named<platform::TextField> rep_txt{this, "rep_txt"};
  platform::Named<platform::MovieClip> Congr_mc{this, "Congr_mc"};

 private:
  void onTimeOver(platform::TimerEvent& e);

  std::shared_ptr<platform::Timer> timer;
};

}  // namespace cls::interfaces::battlenumber::window
