/*
 * Tests navigateToURL. With headless mode on, an http or https link is only logged as an
 * "open-url" line, and any other link is refused with one trace. With headless mode off, the link
 * reaches xdg-open as a single argument. The fixture turns headless mode on and collects event log
 * lines through a sink, which TearDown removes before anything else.
 */
#include "platform/net/Navigation.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/system/Log.h"
#include "tests/support/Deliver.h"
#include "tests/support/PlatformFixture.h"

namespace fs = std::filesystem;
using namespace platform;

namespace {

class NavigationTest : public testing_support::PlatformFixture {
 protected:
  void SetUp() override {
    PlatformFixture::SetUp();
    Navigation::setHeadless(true);
    // The sink id is kept so TearDown can remove it, because the lambda writes into this fixture's
    // log and must not be called after the fixture is gone.
    sink = EventLog::addSink([this](const std::string& l) { log.push_back(l); });
  }
  void TearDown() override {
    EventLog::removeSink(sink);
    Navigation::setHeadless(false);
    PlatformFixture::TearDown();
  }
  std::vector<std::string> log;

 private:
  int sink = 0;
};

TEST_F(NavigationTest, HeadlessRunsOnlyLogHttpLinks) {
  navigateToURL(URLRequest("https://apps.example.com/app/id123?mt=8"));
  navigateToURL(URLRequest("http://example.com/"), "_blank");
  EXPECT_EQ(log, (std::vector<std::string>{"0 open-url https://apps.example.com/app/id123?mt=8",
                                           "0 open-url http://example.com/"}));
  EXPECT_TRUE(traces.empty());
}

TEST_F(NavigationTest, OtherLinksAreRefusedWithATrace) {
  const std::string links[] = {
      "file:///etc/passwd",    "javascript:alert(1)",   "mailto:a@example.com",
      "ftp://example.com/x",   "itms-apps://itunes/x",  "-http://example.com",
      "http://example.com/\n", "http://exa\tmple.com/", "",
  };
  for (const auto& link : links) {
    traces.clear();
    navigateToURL(URLRequest(link));
    ASSERT_EQ(traces.size(), 1u) << link;
    // rfind starting at position 0 can only match at the start, so this checks that the trace
    // begins with the prefix.
    EXPECT_EQ(traces[0].rfind("navigateToURL refused: ", 0), 0u) << traces[0];
    // Control characters are shown, never written raw into the log.
    EXPECT_EQ(traces[0].find('\n'), std::string::npos);
  }
  EXPECT_TRUE(std::none_of(log.begin(), log.end(), [](const std::string& l) {
    return l.find("open-url") != std::string::npos;
  }));
}

TEST_F(NavigationTest, TheBrowserGetsTheLinkAsOneArgumentWithoutAShell) {
  // A stand-in xdg-open on the PATH writes down the arguments it was given.
  const fs::path dir = fs::temp_directory_path() / ("pipkin-nav-" + std::to_string(::getpid()));
  fs::create_directories(dir);
  const fs::path args = dir / "args";
  const fs::path pwned = dir / "pwned";
  {
    std::ofstream script(dir / "xdg-open");
    // The script writes the argument count and then each argument, each followed by '|', to a
    // temporary file, then renames it. The args file therefore appears only when complete, and the
    // wait below never reads half of it.
    script << "#!/bin/sh\nprintf '%s|' \"$#\" \"$@\" > '" << args.string() << ".tmp'\nmv '"
           << args.string() << ".tmp' '" << args.string() << "'\n";
  }
  fs::permissions(dir / "xdg-open", fs::perms::owner_all);
  const std::string savedPath = std::getenv("PATH") ? std::getenv("PATH") : "";
  ::setenv("PATH", (dir.string() + ":" + savedPath).c_str(), 1);
  Navigation::setHeadless(false);

  // The link holds ';', ${IFS} and $(...): if a shell ran it, the link would split and the touch
  // would create the pwned file.
  const std::string link = "http://example.com/?q=1;touch${IFS}" + pwned.string() + "&r=$(id)";
  navigateToURL(URLRequest(link));
  ::setenv("PATH", savedPath.c_str(), 1);

  ASSERT_TRUE(testing_support::deliverUntil([&] { return fs::exists(args); }));
  std::stringstream got;
  got << std::ifstream(args).rdbuf();
  // A count of 1 followed by the unchanged link shows that the link arrived as exactly one
  // argument.
  EXPECT_EQ(got.str(), "1|" + link + "|");
  EXPECT_FALSE(fs::exists(pwned));
  EXPECT_EQ(log, std::vector<std::string>{"0 open-url " + link});
  fs::remove_all(dir);
}

}  // namespace
