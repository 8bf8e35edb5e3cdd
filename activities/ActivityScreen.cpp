/*
 * Carries what every activity screen shares: the device type given at construction, and the back
 * button and sound switch a subclass hands over with setControls, whose clicks listenToControls
 * then wires. start sets here and the sound state, restarts the background music and calls the
 * subclass hook started. The back button runs the subclass hook leaving and then leave, which
 * stops both sound channels and dispatches BACK_TO_MENU. picturesOf gathers the vector pictures of
 * given symbols, each on its device-labelled frame or on every frame.
 */
#include "activities/ActivityScreen.h"

#include <algorithm>

#include "activities/InterfaceEvent.h"
#include "audio/Sounds.h"
#include "platform/display/Symbols.h"

namespace cls::interfaces {

using cls::events::InterfaceEvent;

ActivityScreen::ActivityScreen(const std::string& type) : _type(type) {}

std::vector<platform::VectorArt::Ahead> ActivityScreen::picturesOf(
    std::initializer_list<Opening> symbols, const std::string& type) {
  std::vector<platform::VectorArt::Ahead> pictures;
  for (const Opening& o : symbols) {
    const auto timeline = platform::Symbols::timeline(o.symbol);
    // A symbol without a timeline adds nothing and is skipped.
    if (!timeline) continue;
    const int labelled = timeline->frameOfLabel(type);
    // Without everyFrame only one frame is read, the labelled one; a result below 1, as for a
    // missing label, is clamped to frame 1.
    const int first = o.everyFrame ? 1 : std::max(labelled, 1);
    const int last = o.everyFrame ? timeline->totalFrames : first;
    for (int frame = first; frame <= last; ++frame) {
      for (auto& p : platform::Symbols::picturesOn(o.symbol, frame))
        pictures.push_back(std::move(p));
    }
  }
  return pictures;
}

ActivityScreen::ActivityScreen(const std::string& type, const char* symbol)
    : MovieClip(symbol), _type(type) {}

void ActivityScreen::setControls(platform::SimpleButton& back, platform::MovieClip& soundSwitch) {
  // Both controls are held as shared pointers so listenToControls can reach them later;
  // setControls must be called before listenToControls or start.
  back_ = back.sharedFromThis();
  // The cast relies on the shared object being the MovieClip passed in.
  soundSwitch_ = std::static_pointer_cast<platform::MovieClip>(soundSwitch.sharedFromThis());
}

void ActivityScreen::listenToControls() {
  back_->addEventListener(platform::MouseEvent::CLICK, this, &ActivityScreen::onBackClick);
  soundSwitch_->buttonMode = true;
  soundSwitch_->addEventListener(platform::MouseEvent::CLICK, this, &ActivityScreen::onSoundClick);
}

void ActivityScreen::start(bool state) {
  here = true;
  soundState = state;
  auto* sounds = cls::sounds::Sounds::getInstanse();
  // Stopping the background channel first keeps an earlier loop from playing under the one started
  // below.
  sounds->StopBGChannel();
  if (soundState) {
    soundSwitch_->gotoAndStop("On");
    sounds->play("GameBG");
  } else {
    soundSwitch_->gotoAndStop("Off");
  }
  started();
}

// A click, Main told (it mutes or unmutes at once), then the screen's own state flipped and
// shown; switching on plays an audible click and the activity music.
void ActivityScreen::onSoundClick(platform::MouseEvent&) {
  auto* sounds = cls::sounds::Sounds::getInstanse();
  sounds->play("click");
  dispatchEvent(InterfaceEvent(InterfaceEvent::SOUND_CHANGE));
  soundState = !soundState;
  if (soundState) {
    soundSwitch_->gotoAndStop("On");
    sounds->play("click");
    sounds->play("GameBG");
  } else {
    soundSwitch_->gotoAndStop("Off");
  }
}

// No click of its own: the menu plays it.
void ActivityScreen::onBackClick(platform::MouseEvent&) {
  here = false;
  leaving();
  leave();
}

void ActivityScreen::leave() {
  here = false;
  auto* sounds = cls::sounds::Sounds::getInstanse();
  sounds->StopChannel();
  sounds->StopBGChannel();
  dispatchEvent(InterfaceEvent(InterfaceEvent::BACK_TO_MENU));
}

}  // namespace cls::interfaces
