#include "app/Document.h"

#include "assets/classes/BattleSymbols.h"
#include "assets/classes/CountSymbols.h"
#include "assets/classes/GallerySymbols.h"
#include "assets/classes/ShellSymbols.h"
#include "platform/display/Stage.h"
#include "platform/library/Library.h"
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
  registerShellSymbols();
  registerBattleSymbols();
  registerCountSymbols();
  registerGallerySymbols();
  return true;
}

std::shared_ptr<platform::DisplayObject> createDocument(platform::Stage& stage) {
  return std::make_shared<Main>(stage);
}

}  // namespace app
