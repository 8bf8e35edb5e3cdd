#pragma once

#include "platform/display/MovieClip.h"
#include "platform/system/Lifetime.h"

// The iPad menu's scene. A tap on an animal plays its move and its call; each small bird
// flies its route one stage a tap, and the butterfly takes off and lands by turns.
namespace MenuScene {

// Listens to the scene's animals on the menu. The handlers live as long as `owner`; the
// stage counters live with the handlers, so a menu built anew starts its birds over.
void animals(platform::MovieClip& menu, const platform::Lifetime* owner);

// Stops the menu's looping clips (the sun, the big bird, the clouds) before it is left.
void StopTweens(platform::MovieClip& menu);

}  // namespace MenuScene
