#pragma once

#include <string>

#include "assets/classes/ShellSymbols.h"
#include "platform/display/Symbols.h"
#include "platform/library/Library.h"
#include "tests/support/PlatformFixture.h"

namespace testing_support {

// The game's asset library loaded with the shell's symbol classes, for one test.
class ShellLibraryFixture : public PlatformFixture {
 protected:
  void SetUp() override {
    PlatformFixture::SetUp();
    platform::Library::load(std::string(PIPKIN_SOURCE_DIR) + "/assets");
    registerShellSymbols();
  }
};

}  // namespace testing_support
