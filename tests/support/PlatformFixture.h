#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/input/Input.h"
#include "platform/system/Console.h"
#include "platform/system/Log.h"
#include "platform/time/RunLoop.h"

namespace testing_support {

// A fresh run loop and stage for each test, with the trace lines it wrote.
class PlatformFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    platform::RunLoop::instance().reset(480, 320);
    platform::Input::reset();
    platform::Console::setSink(nullptr);  // nothing said yet
    sink_ = platform::EventLog::addTraceSink([this](const std::string& t) { traces.push_back(t); });
  }
  void TearDown() override {
    platform::EventLog::removeSink(sink_);
    platform::RunLoop::instance().reset(480, 320);
  }

  platform::RunLoop& loop() { return platform::RunLoop::instance(); }
  platform::Stage& stage() { return platform::RunLoop::instance().stage(); }
  // Lets n frames pass on the virtual clock.
  void frames(int n) { loop().advance(platform::RunLoop::FRAME_MS * n); }

  std::vector<std::string> traces;

 private:
  int sink_ = 0;
};

}  // namespace testing_support
