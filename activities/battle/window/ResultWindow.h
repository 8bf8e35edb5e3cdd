#pragma once

#include <string>

#include "lang/Language.h"
#include "platform/display/MovieClip.h"
#include "platform/display/SimpleButton.h"
#include "platform/text/TextField.h"

namespace cls::interfaces::battlenumber::window {

// What the win and loss windows share: the layout frame, a picture in the device's
// language, a button to play again and one back to the menu with their captions. The
// battle wires the buttons and removes the window.
class ResultWindow : public platform::MovieClip {
 public:
  void frame1() { stop(); }

  platform::Named<platform::MovieClip> Background_mc{this, "Background_mc"};
  platform::Named<platform::SimpleButton> Retry_btn{this, "Retry_btn"};
  platform::Named<platform::SimpleButton> Menu_btn{this, "Menu_btn"};
  platform::Named<platform::TextField> menu_txt{this, "menu_txt"};

 protected:
  // Shows the layout frame and the picture of the language; `retryCaption` is the field
  // and `retryKey` the text of the button that plays again.
  ResultWindow(const char* symbol, const std::string& type, const char* retryCaption,
               const char* retryKey);

  cls::lang::StringTree strings;
};

}  // namespace cls::interfaces::battlenumber::window
