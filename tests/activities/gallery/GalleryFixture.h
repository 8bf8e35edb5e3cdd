#pragma once

#include <string>

#include "activities/gallery/GaleryMain.h"
#include "platform/input/Input.h"
#include "tests/shell/ShellFixture.h"

namespace testing_support {

// The game started on a device, with the gallery opened from the menu.
class GalleryFixture : public ShellFixture {
 protected:
  using GaleryMain = cls::interfaces::viewnumbers::GaleryMain;

  static constexpr double IPAD = 1536;
  static constexpr double IPHONE = 640;

  GaleryMain* open(double screenHeight, const std::string& lang = "en") {
    start(screenHeight, lang);
    tap(menuChild("toUchim"));
    log.clear();
    return gallery();
  }
  GaleryMain* gallery() const { return dynamic_cast<GaleryMain*>(main->activity()); }
  double pageWidth() { return stage().stageWidth(); }

  // A finger drawn across the screen in a few moves, then lifted.
  void swipe(double fromX, double toX, double y) {
    constexpr int steps = 6;
    platform::Input::touchBegin(0, fromX, y);
    for (int i = 1; i <= steps; ++i) {
      frames(1);
      platform::Input::touchMove(0, fromX + (toX - fromX) * i / steps, y);
    }
    platform::Input::touchEnd(0, toX, y);
  }
  // Long enough for any page turn and its wait to end.
  void rest() { frames(120); }
  size_t spoken(const std::string& voice) const {
    return countLog("sound start zel.sounds." + voice);
  }
};

}  // namespace testing_support
