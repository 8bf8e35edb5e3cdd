#include "app/Document.h"

#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"
#include "platform/events/MouseEvent.h"
#include "platform/media/Sound.h"

namespace app {
namespace {

// Stands in for the shell's Main until it exists: the stage stays empty, and a click
// anywhere plays the click cue, so a run shows input reaching the game and a sound
// reaching the device. The shell's Main replaces this class in createDocument.
class EmptyDocument : public platform::Sprite {
 public:
  EmptyDocument() {
    addEventListener(platform::Event::ADDED_TO_STAGE, this, &EmptyDocument::onAddedToStage);
  }

 private:
  void onAddedToStage(platform::Event&) {
    stage()->addEventListener(platform::MouseEvent::CLICK, this, &EmptyDocument::onClick);
  }
  void onClick(platform::MouseEvent&) { platform::Sound("zel.sounds.Click").play(); }
};

}  // namespace

std::shared_ptr<platform::DisplayObject> createDocument() {
  return std::make_shared<EmptyDocument>();
}

}  // namespace app
