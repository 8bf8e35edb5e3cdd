/*
 * Tests URLLoader against the fixture's local server. Each test gives loaders COMPLETE and
 * IO_ERROR listeners that record into a Heard, starts a load, then lets the run loop deliver until
 * the work settles. Listeners hear of a result only when the loop delivers it. The tests cover
 * success, hiding auth_token in the log, failures reported as IO errors, addresses that are never
 * sent, redirects, a load replacing one under way, closed or destroyed loaders, and reuse or
 * release from inside a handler.
 */
#include <gtest/gtest.h>

#include <memory>
#include <thread>

#include "platform/net/URLLoader.h"
#include "tests/support/Deliver.h"
#include "tests/support/TestServerFixture.h"

using namespace platform;
using testing_support::deliverUntil;
using testing_support::deliverUntilSettled;

namespace {

// What a loader reported.
struct Heard {
  int complete = 0;
  int errors = 0;
  std::string data;
};

class URLLoaderTest : public testing_support::TestServerFixture {
 protected:
  // The listener captures the loader as a raw pointer, so it holds no share in the loader's
  // ownership. The Heard must outlive every delivery to these listeners.
  std::shared_ptr<URLLoader> loader(Heard& heard) {
    auto l = std::make_shared<URLLoader>();
    URLLoader* raw = l.get();
    l->addEventListener(Event::COMPLETE,
                        EventListener::function<Event>(&heard, [&heard, raw](Event& e) {
                          EXPECT_EQ(e.target(), raw);
                          heard.complete++;
                          heard.data = raw->data();
                        }));
    l->addEventListener(IOErrorEvent::IO_ERROR,
                        EventListener::function<IOErrorEvent>(&heard.errors, [&heard](auto& e) {
                          // Every IO error must carry some text.
                          EXPECT_FALSE(e.text.empty());
                          heard.errors++;
                        }));
    return l;
  }
};

TEST_F(URLLoaderTest, CompletesInTheDeliveryPhaseOfAFrame) {
  server.reply("/api/", R"({"campaignName":"Apps"})");
  Heard heard;
  auto l = loader(heard);
  l->load(URLRequest(server.url("/api/?appName=pip%20-%20kin&lang=en")));
  EXPECT_EQ(l->dataFormat, URLLoaderDataFormat::TEXT);
  // The started load counts as exactly one item of pending work on the loop until its result is
  // delivered.
  EXPECT_EQ(loop().pendingWork(), 1);
  ASSERT_TRUE(server.waitForRequests(1));
  // The reply is in, but handlers hear of it only when the run loop delivers.
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  EXPECT_EQ(heard.complete, 0);
  // Each poll runs one frame, so completion is seen in a frame's delivery phase.
  ASSERT_TRUE(deliverUntil([&] {
    frames(1);
    return heard.complete > 0;
  }));
  EXPECT_EQ(heard.errors, 0);
  EXPECT_EQ(heard.data, R"({"campaignName":"Apps"})");
  EXPECT_EQ(loop().pendingWork(), 0);

  const auto req = server.requests().at(0);
  EXPECT_EQ(req.method, "GET");
  // The query string is not part of the path the server records.
  EXPECT_EQ(req.path, "/api/");
}

TEST_F(URLLoaderTest, SendsTheAddressAsGivenAndHidesTheTokenInTheLog) {
  server.reply("/", "ok");
  const std::string query =
      "?auth_token=0123456789abcdef&appName=pip-kin&appVersion=1.7&actions[0][actionType]=openApp";
  Heard heard;
  auto l = loader(heard);
  l->load(URLRequest(server.url("/" + query)));
  ASSERT_TRUE(deliverUntilSettled());
  EXPECT_EQ(heard.complete, 1);
  // The target reaches the server exactly as given, brackets included, without being re-encoded.
  EXPECT_EQ(server.requests().at(0).target, "/" + query);
  const std::string shown =
      server.url("/?auth_token=***&appName=pip-kin&appVersion=1.7&actions[0][actionType]=openApp");
  // Both the start and done lines show *** in place of the token value.
  EXPECT_EQ(lines(),
            (std::vector<std::string>{"http GET " + shown, "http done " + shown + " 200"}));
}

TEST_F(URLLoaderTest, FailuresAreIOErrors) {
  testing_support::RefusingPort refusing;
  server.reply("/missing", "gone", 404);
  server.reply("/broken", "oops", 500);
  server.hang("/hang");
  // Stalls after one byte: curl judges the speed over a few seconds, so a larger first part
  // would only make the test slower.
  server.stallAfter("/stall", "{");
  server.redirect("/to-file", "file:///etc/passwd");
  server.redirect("/to-ftp", "ftp://127.0.0.1/x");
  // One byte over MAX_BYTES, sent once with a plain reply and once chunked, so both ways of
  // sending the length are covered.
  server.reply("/huge", std::string(URLLoader::MAX_BYTES + 1, 'x'));
  server.chunked("/huge-chunked", std::string(URLLoader::MAX_BYTES + 1, 'x'));
  const std::string urls[] = {
      server.url("/missing"), server.url("/broken"), refusing.url("/"),
      server.url("/hang"),    server.url("/stall"),  server.url("/to-file"),
      server.url("/to-ftp"),  server.url("/huge"),   server.url("/huge-chunked"),
  };
  std::vector<std::shared_ptr<URLLoader>> loaders;
  // The vector is sized up front and never grown, so the references to its elements held by the
  // listeners stay valid.
  std::vector<Heard> heard(std::size(urls));
  const auto started = std::chrono::steady_clock::now();
  for (size_t i = 0; i < std::size(urls); ++i) {
    loaders.push_back(loader(heard[i]));
    loaders.back()->load(URLRequest(urls[i]));
  }
  ASSERT_TRUE(deliverUntilSettled());
  // The hanging and stalled ones end by the stall time-out (curl judges the speed over a
  // few seconds), well before the ten seconds that a transfer may take in all.
  EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(8));
  for (size_t i = 0; i < std::size(urls); ++i) {
    EXPECT_EQ(heard[i].errors, 1) << urls[i];
    EXPECT_EQ(heard[i].complete, 0) << urls[i];
    // Each failure logs "0 http error" followed by its address.
    EXPECT_NE(std::find(log.begin(), log.end(), "0 http error " + urls[i]), log.end()) << urls[i];
  }
}

TEST_F(URLLoaderTest, AddressesThatAreNotHttpNeverLeave) {
  // The two server addresses hold a space and a newline in the path, which must stop them before
  // any request goes out.
  const std::string urls[] = {
      "ftp://127.0.0.1/file",
      "file:///etc/passwd",
      "javascript:alert(1)",
      "127.0.0.1/no-scheme",
      "http://",
      server.url("/a b"),
      server.url("/a\nb"),
      "",
  };
  for (const auto& url : urls) {
    Heard heard;
    auto l = loader(heard);
    l->load(URLRequest(url));
    ASSERT_TRUE(deliverUntilSettled());
    EXPECT_EQ(heard.errors, 1) << url;
  }
  // None of the eight addresses reached the server.
  EXPECT_TRUE(server.requests().empty());
  // Each attempt is two whole lines of the log, whatever the address holds.
  EXPECT_EQ(log.size(), 2 * std::size(urls));
  // The newline is logged as \x0A, which keeps each attempt on whole lines.
  EXPECT_NE(std::find(log.begin(), log.end(), "0 http error " + server.url("/a\\x0Ab")), log.end());
}

TEST_F(URLLoaderTest, FollowsRedirectsWithinHttp) {
  // The redirect target is relative, so it resolves against the same server.
  server.redirect("/old", "/new");
  server.reply("/new", "moved here");
  Heard heard;
  auto l = loader(heard);
  l->load(URLRequest(server.url("/old")));
  ASSERT_TRUE(deliverUntilSettled());
  EXPECT_EQ(heard.complete, 1);
  EXPECT_EQ(heard.data, "moved here");
}

TEST_F(URLLoaderTest, ANewLoadAbandonsTheOneUnderWay) {
  server.delayed("/slow", std::chrono::milliseconds(300), "slow");
  server.reply("/fast", "fast");
  Heard heard;
  auto l = loader(heard);
  l->load(URLRequest(server.url("/slow")));
  // Waiting for the first request makes sure the second load replaces one that is really under
  // way.
  ASSERT_TRUE(server.waitForRequests(1));
  l->load(URLRequest(server.url("/fast")));
  ASSERT_TRUE(deliverUntilSettled());
  // After the slow reply would have arrived, deliverPosted flushes anything it might have posted,
  // so an abandoned load that did report would show up here.
  std::this_thread::sleep_for(std::chrono::milliseconds(400));  // past the slow reply
  loop().deliverPosted();
  EXPECT_EQ(heard.complete, 1);
  EXPECT_EQ(heard.data, "fast");
  EXPECT_EQ(heard.errors, 0);
  // The abandoned request logs its start and nothing more.
  EXPECT_EQ(lines(), (std::vector<std::string>{"http GET " + server.url("/slow"),
                                               "http GET " + server.url("/fast"),
                                               "http done " + server.url("/fast") + " 200"}));
}

TEST_F(URLLoaderTest, ClosedOrDestroyedLoadersReportNothing) {
  server.delayed("/slow", std::chrono::milliseconds(100), "slow");
  Heard closedHeard, goneHeard;
  auto closed = loader(closedHeard);
  closed->load(URLRequest(server.url("/slow")));
  // close and reset both happen before any delivery, so neither loader has a result delivered to
  // it yet.
  closed->close();
  auto gone = loader(goneHeard);
  gone->load(URLRequest(server.url("/slow")));
  gone.reset();
  ASSERT_TRUE(deliverUntilSettled());
  std::this_thread::sleep_for(std::chrono::milliseconds(200));
  loop().deliverPosted();
  EXPECT_EQ(closedHeard.complete + closedHeard.errors + goneHeard.complete + goneHeard.errors, 0);
  // No pending work remains for either loader.
  EXPECT_EQ(loop().pendingWork(), 0);
}

TEST_F(URLLoaderTest, ALoaderCanBeReusedFromItsOwnHandler) {
  server.reply("/one", "1");
  server.reply("/two", "2");
  auto l = std::make_shared<URLLoader>();
  std::vector<std::string> got;
  l->addEventListener(Event::COMPLETE, EventListener::function<Event>(&got, [&](Event&) {
                        got.push_back(l->data());
                        // The second load starts from inside the first COMPLETE handler.
                        if (got.size() == 1) l->load(URLRequest(server.url("/two")));
                      }));
  l->load(URLRequest(server.url("/one")));
  ASSERT_TRUE(deliverUntil([&] { return got.size() == 2; }));
  EXPECT_EQ(got, (std::vector<std::string>{"1", "2"}));
}

TEST_F(URLLoaderTest, AHandlerMayDropItsLoader) {
  server.reply("/one", "1");
  auto l = std::make_shared<URLLoader>();
  int heard = 0;
  l->addEventListener(Event::COMPLETE, EventListener::function<Event>(&heard, [&](Event& e) {
                        heard++;
                        // l is captured by reference, so resetting it releases the loader while it
                        // is still dispatching this event.
                        l.reset();  // the last reference, as a service that forgets a request
                      }));
  l->load(URLRequest(server.url("/one")));
  ASSERT_TRUE(deliverUntilSettled());
  EXPECT_EQ(heard, 1);
  EXPECT_EQ(l, nullptr);
}

}  // namespace
