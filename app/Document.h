#pragma once

#include <memory>

namespace platform {
class DisplayObject;
}

namespace app {

// Builds the game's document: the one object the runtime puts on the stage at start-up,
// from which the whole game grows.
std::shared_ptr<platform::DisplayObject> createDocument();

}  // namespace app
