/*
 * Sets up the win window's congratulation, which rests on frame 1, plays for a set time and then
 * halts.
 */
#include "activities/battle/window/WinnerWin.h"

namespace cls::interfaces::battlenumber::window {

WinnerWin::WinnerWin(const std::string& type) : ResultWindow(SYMBOL, type, "rep_txt", "Replay") {
  Congr_mc->gotoAndStop(1);
}

void WinnerWin::PlayAnim(double seconds) {
  // The delay is given in milliseconds with a repeat count of 1, so the timer fires once.
  timer = std::make_shared<platform::Timer>(seconds * 1000, 1);
  timer->addEventListener(platform::TimerEvent::TIMER, this, &WinnerWin::onTimeOver);
  timer->start();
  Congr_mc->play();
}

void WinnerWin::onTimeOver(platform::TimerEvent&) {
  timer->stop();
  timer = nullptr;
  // Frames count from 1, so totalFrames() - 1 is the second-to-last frame.
  Congr_mc->gotoAndStop(Congr_mc->totalFrames() - 1);
}

}  // namespace cls::interfaces::battlenumber::window
