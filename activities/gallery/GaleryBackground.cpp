#include "activities/gallery/GaleryBackground.h"

#include "audio/Sounds.h"

namespace cls::interfaces::viewnumbers {

Background::Background(const std::string& type) : MovieClip(SYMBOL) {
  addFrameScript(0, [this] { frame1(); });
  gotoAndStop(type);
  if (type != "Ipad") return;
  bird_number_mc->buttonMode = true;
  bird_number_mc->addEventListener(platform::MouseEvent::CLICK, this, &Background::onBirdClick);
  toad2_mc->buttonMode = true;
  toad2_mc->addEventListener(platform::MouseEvent::CLICK, this, &Background::onToadClick);
}

void Background::frame1() {
  stop();
}

// The bird leaves for good: its last frame is empty, so later taps find nothing to hit.
void Background::onBirdClick(platform::MouseEvent&) {
  bird_number_mc->gotoAndPlay(2);
}

void Background::onToadClick(platform::MouseEvent&) {
  toad2_mc->gotoAndPlay(1);
  cls::sounds::Sounds::getInstanse()->play("toad");
}

}  // namespace cls::interfaces::viewnumbers
