#pragma once

#include <initializer_list>
#include <memory>
#include <string>
#include <vector>

#include "platform/display/MovieClip.h"
#include "platform/display/SimpleButton.h"
#include "platform/display/VectorArt.h"
#include "platform/events/MouseEvent.h"

namespace cls::interfaces {

// The base of the four activity screens: what each keeps with Main. A screen is made for a
// device type ("Ipad" or "Iphone") and started with the global sound state; it hands the
// base its leave button and its sound switch, which the base shows and answers. Leaving
// stops the activity's sounds and dispatches InterfaceEvent::BACK_TO_MENU; the switch
// dispatches InterfaceEvent::SOUND_CHANGE and keeps the screen's own copy of the state.
class ActivityScreen : public platform::MovieClip {
 public:
  // Entering: keeps the sound state, stops the music loops, shows the switch, starts the
  // activity music when sound is on, then lets the screen begin (`started`).
  void start(bool soundState);

  bool here = false;  // from start until the child leaves

 protected:
  // A symbol the screen's first frame shows: on its frame labelled with the device type (its
  // first frame when it has no such label), or on every frame (pages drawn all at once).
  struct Opening {
    const char* symbol;
    bool everyFrame = false;
  };
  // The pictures of those symbols, at the scales the screen shows them: each screen's
  // openingPictures(type) gives them to the menu, which has them made while its button is
  // pressed.
  static std::vector<platform::VectorArt::Ahead> picturesOf(std::initializer_list<Opening> symbols,
                                                            const std::string& type);

  // A screen assembled in code.
  explicit ActivityScreen(const std::string& type);
  // A screen drawn in the library as `symbol`.
  ActivityScreen(const std::string& type, const char* symbol);

  // The screen's leave button and sound switch, wherever in the screen they lie.
  void setControls(platform::SimpleButton& back, platform::MovieClip& soundSwitch);
  // Taps on the two are answered from now on; most screens listen as soon as they are
  // built, the battle only once its choice windows are done.
  void listenToControls();

  // What the screen begins with once started.
  virtual void started() {}
  // What the screen tidies when its leave button is tapped, before the sounds stop.
  virtual void leaving() {}
  // Back to the menu: the activity's sounds stop and Main is told.
  void leave();

  bool soundState = true;
  std::string _type;

 private:
  void onSoundClick(platform::MouseEvent& e);
  void onBackClick(platform::MouseEvent& e);

  std::shared_ptr<platform::DisplayObject> back_;
  std::shared_ptr<platform::MovieClip> soundSwitch_;
};

}  // namespace cls::interfaces
