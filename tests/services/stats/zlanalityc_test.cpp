/*
 * Tests the stats reporter against a local test server. Each test starts it with a key, an app id
 * and an optional version, then checks the GET requests that reach the server: their query
 * parameters and key order, the token derived from id and key, and which lines reach the event
 * log. The fixture points the stats address at the server and gathers every log line through a
 * sink. TearDown removes that sink before the fixture, whose vector the lambda writes into, is
 * destroyed.
 */
#include "services/stats/ZLAnalityc.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "platform/system/Log.h"
#include "platform/system/Settings.h"
#include "services/stats/MD5.h"
#include "tests/support/Deliver.h"
#include "tests/support/PlatformFixture.h"
#include "tests/support/TestServer.h"

using org::zel::utils::analitycs::MD5;
using org::zel::utils::analitycs::ZLAnalityc;
using Params = std::multimap<std::string, std::string>;

namespace {

constexpr const char* kKey = "k3y0f12chars";

class ZLAnalitycTest : public testing_support::PlatformFixture {
 protected:
  void SetUp() override {
    PlatformFixture::SetUp();
    server.reply("/", "ok");
    platform::Settings::setStatsUrl(server.url());
    sink = platform::EventLog::addSink([this](const std::string& l) { log.push_back(l); });
  }
  void TearDown() override {
    platform::EventLog::removeSink(sink);
    PlatformFixture::TearDown();
  }
  // The token is the MD5 of the app id followed by the key, here "pip-kin" then kKey. A target
  // name is added only when one is given, so reports without a target must carry no targetAppName
  // at all.
  Params expected(const std::string& type, const char* target = nullptr) {
    Params p{{"auth_token", MD5::hash(std::string("pip-kin") + kKey)},
             {"appName", "pip-kin"},
             {"appVersion", "1.7"},
             {"actions[0][actionType]", type}};
    if (target) p.emplace("actions[0][targetAppName]", target);
    return p;
  }

  testing_support::TestServer server;
  std::vector<std::string> log;
  // Holds the id returned by addSink; removeSink needs it in TearDown.
  int sink = 0;
};

TEST_F(ZLAnalitycTest, EveryActionReachesTheServerWithItsQuery) {
  struct Case {
    std::string action;
    Params query;
  };
  ZLAnalityc::init(kKey, "pip-kin", "1.7");
  // The expected values show that '&', '=' and '#' in a target name, and Cyrillic text, must reach
  // the server as part of the value, so the request has to encode them.
  const std::vector<Case> cases = {
      {"", expected("openApp")},  // sent by init
      {"[actionType]=openAppCatalog", expected("openAppCatalog")},
      {"[actionType]=showApp&actions[0][targetAppName]=Kids ABC", expected("showApp", "Kids ABC")},
      {"[actionType]=clickApp&actions[0][targetAppName]=a&b=c#d", expected("clickApp", "a&b=c#d")},
      {"[actionType]=clickApp&actions[0][targetAppName]=Азбука", expected("clickApp", "Азбука")},
      {"[actionType]=showBanner", expected("showBanner")},
      {"[actionType]=clickBanner", expected("clickBanner")},
  };
  // The cases are awaited one by one, so request i belongs to case i. The first case is empty
  // because init itself sends openApp.
  for (size_t i = 0; i < cases.size(); ++i) {
    if (!cases[i].action.empty()) ZLAnalityc::addAction(cases[i].action);
    ASSERT_TRUE(server.waitForRequests(i + 1)) << cases[i].action;
    const auto got = server.requests()[i];
    EXPECT_EQ(got.method, "GET");
    EXPECT_EQ(got.path, "/");
    EXPECT_EQ(got.params, cases[i].query) << cases[i].action;
  }
  // The keys go out in their order: token, name, version, then the action.
  const std::string target = server.requests()[2].target;
  EXPECT_LT(target.find("auth_token="), target.find("appName="));
  EXPECT_LT(target.find("appName="), target.find("appVersion="));
  EXPECT_LT(target.find("appVersion="), target.find("actionType"));
  EXPECT_LT(target.find("actionType"), target.find("targetAppName"));
}

TEST_F(ZLAnalitycTest, TheTokenIsTheDigestOfTheIdThenTheKey) {
  ZLAnalityc::init(kKey, "pip-kin", "1.7");
  const std::string token = ZLAnalityc::token();
  EXPECT_EQ(token, MD5::hash(std::string("pip-kin") + kKey));
  EXPECT_NE(token, MD5::hash(std::string(kKey) + "pip-kin"));
  ZLAnalityc::init(kKey, "pip-kin", "2.0");
  EXPECT_EQ(ZLAnalityc::token(), token);  // the version plays no part
  ZLAnalityc::init("another0key1", "pip-kin", "1.7");
  EXPECT_NE(ZLAnalityc::token(), token);
  ZLAnalityc::init(kKey, "another-app", "1.7");
  EXPECT_NE(ZLAnalityc::token(), token);
  testing_support::deliverUntilSettled();
}

TEST_F(ZLAnalitycTest, WithoutAVersionTheReportSaysOnePointNought) {
  ZLAnalityc::init(kKey, "pip-kin");
  ASSERT_TRUE(server.waitForRequests(1));
  auto query = expected("openApp");
  query.find("appVersion")->second = "1.0";
  EXPECT_EQ(server.requests()[0].params, query);
  testing_support::deliverUntilSettled();
}

// Four requests in all: the openApp sent by init plus three actions. A multiset checks that every
// one arrived without assuming an order, and one "complete" trace is expected per reply.
TEST_F(ZLAnalitycTest, ActionsReportedInOneMomentAllArrive) {
  ZLAnalityc::init(kKey, "pip-kin", "1.7");
  ZLAnalityc::addAction("[actionType]=showApp&actions[0][targetAppName]=one");
  ZLAnalityc::addAction("[actionType]=showApp&actions[0][targetAppName]=two");
  ZLAnalityc::addAction("[actionType]=showApp&actions[0][targetAppName]=three");
  ASSERT_TRUE(server.waitForRequests(4));
  ASSERT_TRUE(testing_support::deliverUntilSettled());
  std::multiset<std::string> targets;
  for (const auto& r : server.requests()) {
    auto it = r.params.find("actions[0][targetAppName]");
    if (it != r.params.end()) targets.insert(it->second);
  }
  EXPECT_EQ(targets, (std::multiset<std::string>{"one", "two", "three"}));
  int completes = 0;
  for (const auto& t : traces) completes += t == "complete";
  EXPECT_EQ(completes, 4);
}

// The server is stopped before init, so the failure may show only as an "ioerror" trace and never
// as an exception.
TEST_F(ZLAnalitycTest, AServerThatIsDownIsOnlyATraceLine) {
  server.stop();
  EXPECT_NO_THROW(ZLAnalityc::init(kKey, "pip-kin", "1.7"));
  ASSERT_TRUE(testing_support::deliverUntil(
      [&] { return std::find(traces.begin(), traces.end(), "ioerror") != traces.end(); }));
}

TEST_F(ZLAnalitycTest, TheKeyAndTokenNeverReachTheLog) {
  ZLAnalityc::init(kKey, "pip-kin", "1.7");
  ASSERT_TRUE(testing_support::deliverUntilSettled());
  // Without any log lines, the loop below would pass without checking anything.
  ASSERT_FALSE(log.empty());
  for (const auto& line : log) {
    EXPECT_EQ(line.find(kKey), std::string::npos) << line;
    EXPECT_EQ(line.find(ZLAnalityc::token()), std::string::npos) << line;
  }
}

// A base address with a trailing '/' or a query of its own still gives one clean request,
// and the token stays out of the log wherever it ends up in the address.
TEST_F(ZLAnalitycTest, AnyBaseAddressGivesACleanPathAndHidesTheToken) {
  // Gives the "/ok" bases a route that replies too.
  server.reply("/ok", "ok");
  struct Case {
    std::string base;
    std::string path;
    Params extra;
  };
  const std::vector<Case> cases = {
      {server.url(), "/", {}},
      {server.url("/"), "/", {}},
      {server.url("/ok/"), "/ok/", {}},
      {server.url("/ok?x=1"), "/ok", {{"x", "1"}}},
      {server.url("/ok/?x=1&y=2"), "/ok/", {{"x", "1"}, {"y", "2"}}},
  };
  // The server's request list keeps growing across cases, so case i waits for i + 1 requests,
  // while resetForTests lets init start the reporter afresh.
  for (size_t i = 0; i < cases.size(); ++i) {
    const auto& c = cases[i];
    ZLAnalityc::resetForTests();
    log.clear();
    platform::Settings::setStatsUrl(c.base);
    ZLAnalityc::init(kKey, "pip-kin", "1.7");
    ASSERT_TRUE(server.waitForRequests(i + 1)) << c.base;
    ASSERT_TRUE(testing_support::deliverUntilSettled());
    const auto got = server.requests()[i];
    EXPECT_EQ(got.path, c.path) << c.base;
    auto want = expected("openApp");
    want.insert(c.extra.begin(), c.extra.end());
    EXPECT_EQ(got.params, want) << c.base;
    ASSERT_FALSE(log.empty());
    for (const auto& line : log) {
      EXPECT_EQ(line.find(ZLAnalityc::token()), std::string::npos) << line;
      // "//?" would show a base that ends in '/' joined to the query with an extra slash.
      EXPECT_EQ(line.find("//?"), std::string::npos) << line;
    }
  }
}

}  // namespace
