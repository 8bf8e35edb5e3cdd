#pragma once

#include <memory>
#include <string>
#include <vector>

#include "activities/battle/BattleSymbols.h"
#include "activities/count/CountSymbols.h"
#include "activities/draw/DrawSymbols.h"
#include "activities/gallery/GallerySymbols.h"
#include "assets/classes/ShellSymbols.h"
#include "audio/SounManager.h"
#include "audio/Sounds.h"
#include "device/Device.h"
#include "lang/Language.h"
#include "platform/display/Symbols.h"
#include "platform/input/Input.h"
#include "platform/library/Library.h"
#include "platform/system/Capabilities.h"
#include "platform/system/Log.h"
#include "platform/system/Settings.h"
#include "services/banner/BanerNewApp.h"
#include "services/stats/ZLAnalityc.h"
#include "shell/Main.h"
#include "tests/support/Deliver.h"
#include "tests/support/PlatformFixture.h"
#include "tests/support/RecordedLog.h"
#include "tests/support/TestServer.h"

namespace testing_support {

// The whole game started as the executable starts it, on a device of the given screen
// height and language, with the statistics server on loopback.
class ShellFixture : public PlatformFixture, protected RecordedLog {
 protected:
  void SetUp() override {
    PlatformFixture::SetUp();
    platform::Settings::setApplicationDirectory(std::string(PIPKIN_SOURCE_DIR) + "/assets");
    platform::Library::load(platform::Settings::applicationDirectory());
    registerShellSymbols();
    registerBattleSymbols();
    registerCountSymbols();
    registerGallerySymbols();
    registerDrawSymbols();
    stats.reply("/", "ok");
    platform::Settings::setStatsUrl(stats.url());
    platform::Settings::setApiUrl(stats.url());  // no banner there: its request fails at once
    org::zel::utils::banerapp::BanerNewApp::resetForTests();
    startRecording();
  }
  void TearDown() override {
    stopRecording();
    main.reset();
    deliverUntilSettled();
    PlatformFixture::TearDown();
  }

  // Starts the game and lets the language file load.
  void start(double screenHeight, const std::string& lang) {
    platform::Capabilities::setScreenResolutionY(screenHeight);
    platform::Capabilities::setLanguage(lang);
    // A height with no layout of its own gets the stage of the small screen, as the game does.
    const device::Layout* layout = device::layoutFor(screenHeight);
    const device::Layout& stageOf = layout ? *layout : device::iphone();
    loop().reset(stageOf.stageWidth, stageOf.stageHeight);
    main = std::make_shared<Main>(stage());
    stage().addChild(main);
    deliverUntilSettled();
  }

  // The menu's buttons, one per activity, in the order the menu wires them.
  static constexpr const char* kMenuButtons[] = {"toUchim", "toRis", "toBattle", "toCount"};

  // A child of the menu, or of the activity shown (at any depth: a screen may keep its
  // buttons in a bar of their own).
  platform::DisplayObject* menuChild(const std::string& name) {
    return main->window() ? main->window()->getChildByName(name) : nullptr;
  }
  platform::DisplayObject* activityChild(const std::string& name) {
    return findNamed(dynamic_cast<platform::DisplayObjectContainer*>(main->activity()), name);
  }
  static platform::DisplayObject* findNamed(const platform::DisplayObjectContainer* in,
                                            const std::string& name) {
    if (!in) return nullptr;
    if (auto* child = in->getChildByName(name)) return child;
    for (const auto& child : in->children()) {
      auto* found =
          findNamed(dynamic_cast<const platform::DisplayObjectContainer*>(child.get()), name);
      if (found) return found;
    }
    return nullptr;
  }

  TestServer stats;
  std::shared_ptr<Main> main;
};

}  // namespace testing_support
