#include "tests/support/TestReset.h"

#include <gtest/gtest.h>

#include "audio/SounManager.h"
#include "audio/Sounds.h"
#include "lang/Language.h"
#include "platform/display/Symbols.h"
#include "platform/display/VectorArt.h"
#include "platform/input/Input.h"
#include "platform/input/Multitouch.h"
#include "platform/media/AudioOutput.h"
#include "platform/media/SoundLibrary.h"
#include "platform/net/HttpClient.h"
#include "platform/net/Navigation.h"
#include "platform/system/Capabilities.h"
#include "platform/system/Console.h"
#include "platform/system/Settings.h"
#include "platform/text/Fonts.h"
#include "platform/time/RunLoop.h"
#include "services/banner/BanerNewApp.h"
#include "services/shelf/ZLMoreUtil.h"
#include "services/stats/ZLAnalityc.h"

namespace testing_support {

void resetEverything() {
  // The game's singletons first: they may hold channels, streams and loaders of the run.
  cls::sounds::Sounds::resetForTests();
  cls::sounds::SounManager::resetForTests();
  cls::lang::Language::resetForTests();
  org::zel::utils::analitycs::ZLAnalityc::resetForTests();
  org::zel::utils::banerapp::BanerNewApp::resetForTests();
  org::tuv::utils::morebtn::ZLMoreUtil::resetForTests();

  platform::AudioOutput::closeDevice();
  platform::SoundLibrary::resetForTests();
  platform::RunLoop::instance().reset(480, 320);
  platform::Input::reset();
  platform::Symbols::clear();
  platform::VectorArt::clearCache();
  platform::Settings::reset();
  // The shipped fonts register once per process, from the application directory of the
  // moment: make that the game's own, before any test points the directory elsewhere.
  platform::Fonts::registerShipped();
  platform::Capabilities::reset();
  platform::HttpClient::setTimeouts(platform::HttpTimeouts{});
  platform::Navigation::setHeadless(false);
  platform::Multitouch::inputMode = platform::MultitouchInputMode::GESTURE;
  platform::Console::setSink(nullptr);
}

namespace {

class ResetAroundEachTest : public ::testing::EmptyTestEventListener {
  void OnTestStart(const ::testing::TestInfo&) override { resetEverything(); }
  void OnTestEnd(const ::testing::TestInfo&) override { resetEverything(); }
};

// Joins every run of the binary, whatever main() it has.
const bool registered = [] {
  ::testing::UnitTest::GetInstance()->listeners().Append(new ResetAroundEachTest);
  return true;
}();

}  // namespace

}  // namespace testing_support
