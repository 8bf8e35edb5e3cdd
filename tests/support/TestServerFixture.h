#pragma once

#include <chrono>
#include <string>
#include <vector>

#include "platform/net/HttpClient.h"
#include "platform/system/Log.h"
#include "tests/support/PlatformFixture.h"
#include "tests/support/TestServer.h"

namespace testing_support {

// A fresh run loop, a loopback server and the event log's lines, for tests of anything
// that loads. A stall of one second is a time-out here, so a hanging server costs little.
class TestServerFixture : public PlatformFixture {
 protected:
  void SetUp() override {
    PlatformFixture::SetUp();
    platform::HttpClient::setTimeouts(
        {std::chrono::milliseconds(2000), std::chrono::seconds(1), std::chrono::seconds(10)});
    sink_ = platform::EventLog::addSink([this](const std::string& l) { log.push_back(l); });
  }
  void TearDown() override {
    platform::EventLog::removeSink(sink_);
    PlatformFixture::TearDown();
  }

  // The log's lines without their time.
  std::vector<std::string> lines() const {
    std::vector<std::string> out;
    for (const auto& l : log) out.push_back(l.substr(l.find(' ') + 1));
    return out;
  }

  TestServer server;
  std::vector<std::string> log;

 private:
  int sink_ = 0;
};

}  // namespace testing_support
