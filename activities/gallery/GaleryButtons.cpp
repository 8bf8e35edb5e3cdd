/*
 * Sends the bar to the frame labelled with the layout's type and keeps it stopped there.
 */
#include "activities/gallery/GaleryButtons.h"

namespace cls::interfaces::viewnumbers {

GaleryButtons::GaleryButtons(const std::string& type) : MovieClip(SYMBOL) {
  addFrameScript(0, [this] { frame1(); });
  gotoAndStop(type);
}

void GaleryButtons::frame1() {
  stop();
}

}  // namespace cls::interfaces::viewnumbers
