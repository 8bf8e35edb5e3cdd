#include "app/Document.h"

#include "activities/battle/BattleSymbols.h"
#include "activities/count/CountSymbols.h"
#include "activities/draw/DrawSymbols.h"
#include "activities/gallery/GallerySymbols.h"
#include "assets/classes/ShellSymbols.h"
#include "audio/SounManager.h"
#include "audio/Sounds.h"
#include "platform/display/Stage.h"
#include "platform/display/Symbols.h"
#include "platform/library/Library.h"
#include "platform/media/SoundLibrary.h"
#include "platform/system/Settings.h"
#include "services/shelf/EmbeddedAssets.h"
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
  // A recording the game names but the manifest lacks would only fail when first played
  // (a button click), so it stops the start like any other damage.
  std::vector<std::string> played = cls::sounds::Sounds::recordingClasses();
  for (auto& name : cls::sounds::SounManager::recordingClasses()) played.push_back(name);
  played.push_back(org::tuv::utils::morebtn::IconTile__sound);
  if (std::string missing = platform::SoundLibrary::missing(played); !missing.empty()) {
    why = "Broken sound library: " + missing;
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
