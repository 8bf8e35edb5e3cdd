/*
 * Holds the shared steps of the choice windows: showing the device's layout frame, naming the
 * tapped button, and sending an event with an optional click.
 */
#include "activities/battle/window/ChoiceWindow.h"

#include "audio/Sounds.h"

namespace cls::interfaces::battlenumber::window {

ChoiceWindow::ChoiceWindow(const char* symbol, const std::string& type) : MovieClip(symbol) {
  // The first frame's script stops the timeline so the window rests on its chosen frame.
  addFrameScript(0, [this] { frame1(); });
  gotoAndStop(type);
}

std::string ChoiceWindow::tapped(platform::MouseEvent& e) {
  auto* target = e.targetAs<platform::DisplayObject>();
  // A target that is not a display object yields an empty name, which matches no button.
  return target ? target->name : std::string();
}

void ChoiceWindow::send(cls::events::BattleWindowEvent& event, bool click) {
  if (click) cls::sounds::Sounds::getInstanse()->play("click");
  dispatchEvent(event);
}

}  // namespace cls::interfaces::battlenumber::window
