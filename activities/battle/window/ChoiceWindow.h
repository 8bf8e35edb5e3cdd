#pragma once

#include <string>

#include "activities/battle/BattleWindowEvent.h"
#include "platform/display/MovieClip.h"
#include "platform/display/SimpleButton.h"
#include "platform/events/MouseEvent.h"
#include "platform/text/TextField.h"

namespace cls::interfaces::battlenumber::window {

// What the three choice windows share: a layout frame for the device type, a header, and
// a way back. Each window tells its buttons apart by the tapped button's instance name and
// reports the choice with a BattleWindowEvent on itself; it keeps no state.
class ChoiceWindow : public platform::MovieClip {
 public:
  void frame1() { stop(); }

  platform::Named<platform::SimpleButton> back_btn{this, "back_btn"};
  platform::Named<platform::TextField> header_txt{this, "header_txt"};

 protected:
  ChoiceWindow(const char* symbol, const std::string& type);
  // The name of the button that was tapped.
  static std::string tapped(platform::MouseEvent& e);
  template <class W>
  static void listen(platform::SimpleButton* button, W* window,
                     void (W::*handler)(platform::MouseEvent&)) {
    if (button) button->addEventListener(platform::MouseEvent::CLICK, window, handler);
  }
  // Plays "click" when asked, then sends the event.
  void send(cls::events::BattleWindowEvent& event, bool click);
};

}  // namespace cls::interfaces::battlenumber::window
