/*
 * Tests that trace() lines reach the fixture's traces but never the console, and that Console::say
 * shows a repeated message only once while logging it. ConsoleTest collects console lines into a
 * vector in SetUp. TearDown puts the default sink back before the fixture's own teardown.
 */
#include "platform/system/Console.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "tests/support/PlatformFixture.h"

using platform::Console;

namespace {

// The console's lines, collected; the default console is put back afterwards.
class ConsoleTest : public testing_support::PlatformFixture {
 protected:
  void SetUp() override {
    PlatformFixture::SetUp();
    Console::setSink([this](const std::string& line) { console.push_back(line); });
  }
  void TearDown() override {
    Console::setSink(nullptr);
    PlatformFixture::TearDown();
  }
  std::vector<std::string> console;
};

TEST_F(ConsoleTest, TraceLinesStayOffTheConsole) {
  for (const char* text : {"1536", "Ipad", "ioerror", "Learn NumbersDraw Numbers"}) {
    platform::trace(text);
  }
  // front() is only streamed when the expectation fails, that is, when console is non-empty.
  EXPECT_TRUE(console.empty()) << console.front();
  EXPECT_EQ(traces.size(), 4u);
}

TEST_F(ConsoleTest, AMessageIsSaidOnceAndKeptInTheEventLog) {
  std::vector<std::string> log;
  const int sink =
      platform::EventLog::addSink([&](const std::string& line) { log.push_back(line); });
  Console::say("no audio device; the game plays silently");
  Console::say("no audio device; the game plays silently");
  Console::say("something else");
  // The sink lambda captures log by reference, so it is removed before log goes out of scope.
  platform::EventLog::removeSink(sink);

  EXPECT_EQ(console, (std::vector<std::string>{"no audio device; the game plays silently",
                                               "something else"}));
  // Two log lines for three calls: the repeated message is logged once, like its console line.
  ASSERT_EQ(log.size(), 2u);
  EXPECT_NE(log[0].find(" trace no audio device; the game plays silently"), std::string::npos)
      << log[0];
}

}  // namespace
