#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/display/DisplayObject.h"
#include "platform/display/Stage.h"
#include "platform/input/Input.h"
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

  // A tap at the middle of an object, as a finger would make it.
  void tap(platform::DisplayObject* target) {
    ASSERT_NE(target, nullptr);
    const auto b = target->getBounds(&stage());
    tapAt(b.x + b.width / 2, b.y + b.height / 2);
  }
  // A press, one frame, a release and one more frame: a finger's tap at a stage point.
  void tapAt(double x, double y) {
    platform::Input::touchBegin(0, x, y);
    frames(1);
    platform::Input::touchEnd(0, x, y);
    frames(1);
  }

  std::vector<std::string> traces;

 private:
  int sink_ = 0;
};

}  // namespace testing_support
