#include "app/Document.h"

#include "activities/battle/BattleSymbols.h"
#include "activities/count/CountSymbols.h"
#include "activities/draw/DrawSymbols.h"
#include "activities/gallery/GallerySymbols.h"
#include "assets/classes/ShellSymbols.h"
#include "platform/display/Stage.h"
#include "platform/display/Symbols.h"
#include "platform/library/Library.h"
#include "platform/media/SoundLibrary.h"
#include "platform/system/Settings.h"
#include "shell/Main.h"

namespace app {

bool loadAssets(std::string& why) {
  try {
    platform::Library::load(platform::Settings::applicationDirectory());
  } catch (const std::exception& e) {
    why = e.what();
    return false;
  }
  if (std::string damage = platform::SoundLibrary::damage(); !damage.empty()) {
    why = "Broken sound library: " + damage;
    return false;
  }
  registerShellSymbols();
  registerBattleSymbols();
  registerCountSymbols();
  registerGallerySymbols();
  registerDrawSymbols();
  // A symbol file that is missing leaves a class with nothing to build (a menu without
  // its buttons): stop here rather than run without it.
  if (const auto missing = platform::Symbols::classesWithoutSymbol(); !missing.empty()) {
    why = "Broken asset library " + platform::Settings::applicationDirectory() +
          "/symbols: no symbol file defines " + missing.front();
    return false;
  }
  return true;
}

std::shared_ptr<platform::DisplayObject> createDocument(platform::Stage& stage) {
  return std::make_shared<Main>(stage);
}

}  // namespace app
