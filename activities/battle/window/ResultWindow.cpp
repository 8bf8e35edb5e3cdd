#include "activities/battle/window/ResultWindow.h"

#include "activities/battle/window/Captions.h"

namespace cls::interfaces::battlenumber::window {

ResultWindow::ResultWindow(const char* symbol, const std::string& type, const char* retryCaption,
                           const char* retryKey)
    : MovieClip(symbol) {
  addFrameScript(0, [this] { frame1(); });
  gotoAndStop(type);
  // Only Russian has a picture of its own; every other language reads the English one.
  Background_mc->gotoAndStop(cls::lang::Language::getInstanse()->language() == "ru" ? "ru" : "en");
  strings = battleStrings();
  platform::Named<platform::TextField> retry{this, retryCaption};
  fillCaptions(strings, {{retry, retryKey}, {menu_txt, "MainMenu"}});
}

}  // namespace cls::interfaces::battlenumber::window
