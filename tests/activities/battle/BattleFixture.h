#pragma once

#include <memory>
#include <string>
#include <vector>

#include "activities/battle/BattleSymbols.h"
#include "assets/classes/ShellSymbols.h"
#include "audio/Sounds.h"
#include "lang/Language.h"
#include "platform/display/Symbols.h"
#include "platform/input/Input.h"
#include "platform/library/Library.h"
#include "platform/system/Log.h"
#include "platform/system/Settings.h"
#include "tests/support/Deliver.h"
#include "tests/support/PlatformFixture.h"
#include "tests/support/RecordedLog.h"

namespace testing_support {

// The asset library with the battle's classes, a language loaded and the event log's
// lines (time left off), on a stage of the layout's size.
class BattleFixture : public PlatformFixture, protected RecordedLog {
 protected:
  void SetUp() override {
    PlatformFixture::SetUp();
    platform::Settings::setApplicationDirectory(std::string(PIPKIN_SOURCE_DIR) + "/assets");
    platform::Symbols::clear();
    platform::Library::load(platform::Settings::applicationDirectory());
    registerShellSymbols();
    registerBattleSymbols();
    cls::sounds::Sounds::resetForTests();
    startRecording();
  }
  void TearDown() override {
    stopRecording();
    cls::lang::Language::resetForTests();
    platform::Symbols::clear();
    PlatformFixture::TearDown();
  }

  // The device's language, its file read.
  void language(const std::string& code) {
    cls::lang::Language::resetForTests();  // a new table, which reads the file anew
    auto* lang = cls::lang::Language::getInstanse();
    lang->setLanguage(code);
    lang->getLang();
    deliverUntil([lang] { return lang->loaded(); });
  }
  // The stage of a layout: "Ipad" 1024 by 768, "Iphone" 480 by 320.
  void layout(const std::string& type) {
    if (type == "Ipad")
      loop().reset(1024, 768);
    else
      loop().reset(480, 320);
  }

  // Lets ms milliseconds of the clock pass.
  void wait(double ms) { loop().advance(ms); }
};

}  // namespace testing_support
