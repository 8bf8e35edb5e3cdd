/*
 * Wires tap handlers onto the named animal clips of the iPad menu, and stops the menu's looping
 * clips before it is left. animals gives every handler one shared Scene that holds the birds'
 * stage counters and the butterfly's turn. Handlers look clips up through a weak reference to the
 * menu at tap time, and each is registered under its own tag with the given owner. A clip missing
 * from the menu gets no handler and no button mode, and StopTweens likewise skips any clip it
 * cannot find.
 */
#include "shell/MenuScene.h"

#include <functional>
#include <memory>

#include "audio/Sounds.h"
#include "platform/events/MouseEvent.h"

using platform::MouseEvent;
using platform::MovieClip;

namespace MenuScene {
namespace {

// Taps of the scene; each tag names one of the scene's handlers.
const char toadClick = 0, shipClick = 0, ship2Click = 0, ship3Click = 0, smallBird2Click = 0,
           smallBird1Click = 0, butterflyClick = 0, fountainClick = 0;

}  // namespace

void StopTweens(MovieClip& menu) {
  // The sun and the big bird are stopped directly. The clouds are found inside Clouds_mc, so a
  // missing Clouds_mc leaves all three running.
  for (const char* name : {"Sun_mc", "Bird_mc"}) {
    if (auto* clip = menu.getChild<MovieClip>(name)) clip->stop();
  }
  if (auto* clouds = menu.getChild<MovieClip>("Clouds_mc")) {
    for (const char* name : {"cl1", "cl2", "cl3"}) {
      if (auto* cloud = clouds->getChild<MovieClip>(name)) cloud->stop();
    }
  }
}

void animals(MovieClip& menu, const platform::Lifetime* owner) {
  struct Scene {
    int count = 1;   // the next flight stage of smallBird2_mc
    int count2 = 1;  // the next flight stage of smallBird1_mc
    bool butterFlyBool = true;
  };
  // Every handler copies this pointer, so the counters persist from tap to tap and last as long as
  // the handlers do.
  auto scene = std::make_shared<Scene>();
  // The menu is looked at when a tap comes, not kept: a menu that was left is gone.
  std::weak_ptr<platform::DisplayObject> weakMenu = menu.sharedFromThis();
  // A menu that has been destroyed makes every lookup null, and the handler then plays nothing.
  auto clip = [weakMenu](const char* name) -> MovieClip* {
    auto m = std::dynamic_pointer_cast<MovieClip>(weakMenu.lock());
    return m ? m->getChild<MovieClip>(name) : nullptr;
  };
  // on holds clip by reference and is only called inside this function, while clip exists. Every
  // tag holds 0, so only each tag's address tells the listeners apart.
  auto on = [owner, &clip](const char* name, const char* tag, std::function<void()> fn) {
    if (auto* c = clip(name)) {
      c->addEventListener(MouseEvent::CLICK, platform::EventListener::function<MouseEvent>(
                                                 tag, [fn](MouseEvent&) { fn(); }, owner));
      c->buttonMode = true;
    }
  };
  auto play = [clip](const char* name, int frame) {
    if (auto* c = clip(name)) c->gotoAndPlay(frame);
  };
  // The sound is played even when the clip can no longer be found.
  auto cue = [](const char* name) { cls::sounds::Sounds::getInstanse()->play(name); };

  on("toad_mc", &toadClick, [=] {
    play("toad_mc", 1);
    cue("toad");
  });
  on("ship_mc", &shipClick, [=] {
    play("ship_mc", 2);
    cue("sheep");
  });
  on("ship2_mc", &ship2Click, [=] {
    play("ship2_mc", 2);
    cue("sheep");
  });
  on("ship3_mc", &ship3Click, [=] {
    play("ship3_mc", 2);
    cue("sheep");
  });
  on("smallBird2_mc", &smallBird2Click, [=] {
    cue("bird");
    static const int starts[] = {1, 9, 25};
    // count runs from 1 to 3, picks the start frame, then steps on and wraps: taps play frames 1,
    // 9 and 25, then 1 again, because 3 % 3 + 1 = 1.
    play("smallBird2_mc", starts[scene->count - 1]);
    scene->count = scene->count % 3 + 1;
  });
  on("smallBird1_mc", &smallBird1Click, [=] {
    cue("bird");
    static const int starts[] = {1, 17, 33, 52};
    // Four stages, frames 1, 17, 33 and 52; the fourth tap sets count2 back to 1 because 4 % 4 + 1
    // = 1.
    play("smallBird1_mc", starts[scene->count2 - 1]);
    scene->count2 = scene->count2 % 4 + 1;
  });
  on("butterfly", &butterflyClick, [=] {
    // Frames 2 and 198 by turns, starting with 2; the butterfly has no sound cue.
    play("butterfly", scene->butterFlyBool ? 2 : 198);
    scene->butterFlyBool = !scene->butterFlyBool;
  });
  on("fountain_mc", &fountainClick, [=] {
    play("fountain_mc", 2);
    cue("water");
  });
}

}  // namespace MenuScene
