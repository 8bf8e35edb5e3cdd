#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/system/Log.h"
#include "platform/time/RunLoop.h"

namespace testing_support {

// The run loop and stage of the test, with the trace lines it wrote. Every test starts
// from a fresh process's state and leaves none behind (TestReset.h).
class PlatformFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    sink_ = platform::EventLog::addTraceSink([this](const std::string& t) { traces.push_back(t); });
  }
  void TearDown() override { platform::EventLog::removeSink(sink_); }

  platform::RunLoop& loop() { return platform::RunLoop::instance(); }
  platform::Stage& stage() { return platform::RunLoop::instance().stage(); }
  // Lets n frames pass on the virtual clock.
  void frames(int n) { loop().advance(platform::RunLoop::FRAME_MS * n); }

  std::vector<std::string> traces;

 private:
  int sink_ = 0;
};

}  // namespace testing_support
