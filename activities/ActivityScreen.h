#pragma once

#include <cstdint>
#include <string>

#include "platform/display/MovieClip.h"
#include "platform/display/SimpleButton.h"
#include "platform/events/MouseEvent.h"

namespace cls::interfaces {

// What every activity screen keeps with Main: a leave button `toBackMenu`, a sound switch
// `toSoundChange` showing "On" or "Off", its own copy of the sound state, and the two
// InterfaceEvents dispatched on itself. The activities' own screens are built on it.
class ActivityScreen : public platform::MovieClip {
 public:
  // `type` is the device type, "Ipad" or "Iphone"; `titleKey` a caption key of the menu group.
  ActivityScreen(const std::string& type, const std::string& titleKey, uint32_t colour);

  bool here = false;  // set while the child is on this screen

 protected:
  // The start of the contract: keep the sound state, stop the music loops, show the switch
  // and start the activity music when sound is on.
  void startActivity(bool soundState);
  // A screen drawn in the library: `symbol` has a frame labelled with each device type
  // that holds the leave button and the sound switch.
  ActivityScreen(const std::string& type, const char* symbol);

  bool soundState = true;
  std::string _type;

 private:
  void onSoundClick(platform::MouseEvent& e);
  void onBackClick(platform::MouseEvent& e);
  void build(const std::string& titleKey, uint32_t colour);
  void listenToTheButtons();

  platform::Named<platform::MovieClip> toSoundChange{this, "toSoundChange"};
  platform::Named<platform::SimpleButton> toBackMenu{this, "toBackMenu"};
};

}  // namespace cls::interfaces
