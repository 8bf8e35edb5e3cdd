#pragma once

#include <memory>
#include <string>

namespace platform {
class DisplayObject;
class Stage;
}  // namespace platform

namespace app {

// Reads the asset library of the application directory and registers the game's symbol
// classes. Returns false with the reason (naming the broken file and symbol) when the
// library cannot be used; the game cannot start without it.
bool loadAssets(std::string& why);

// Builds the game's document, Main, which runs the whole start-up on the stage. The
// caller puts it on the stage.
std::shared_ptr<platform::DisplayObject> createDocument(platform::Stage& stage);

}  // namespace app
