#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "platform/net/Loader.h"
#include "platform/net/URLLoader.h"
#include "platform/render/Bitmap.h"
#include "tests/support/Deliver.h"
#include "tests/support/TestServerFixture.h"

using namespace platform;
using testing_support::deliverUntilSettled;
using testing_support::TestServer;

namespace {

// What the test heard of one load; it outlives the loaders it listens to.
struct Heard {
  int complete = 0;
  int errors = 0;
  std::string what;  // the body, or the picture's size
};

// A load of either kind, seen the same way: start it, and read what it delivered.
struct Load {
  std::shared_ptr<EventDispatcher> owner;
  std::function<void(const std::string& url)> start;
};

Load pictureLoad(Heard& heard) {
  auto l = std::make_shared<Loader>();
  Loader* raw = l.get();
  l->contentLoaderInfo().addEventListener(
      Event::COMPLETE, EventListener::function<Event>(&heard.complete, [&heard, raw](Event&) {
        heard.complete++;
        const auto& data = raw->content()->bitmapData;
        heard.what = std::to_string(data->width()) + "x" + std::to_string(data->height());
      }));
  l->contentLoaderInfo().addEventListener(
      IOErrorEvent::IO_ERROR,
      EventListener::function<IOErrorEvent>(&heard.errors, [&heard](auto&) { heard.errors++; }));
  return {l, [raw](const std::string& url) { raw->load(URLRequest(url)); }};
}

Load textLoad(Heard& heard) {
  auto l = std::make_shared<URLLoader>();
  URLLoader* raw = l.get();
  l->addEventListener(Event::COMPLETE,
                      EventListener::function<Event>(&heard.complete, [&heard, raw](Event&) {
                        heard.complete++;
                        heard.what = raw->data();
                      }));
  l->addEventListener(
      IOErrorEvent::IO_ERROR,
      EventListener::function<IOErrorEvent>(&heard.errors, [&heard](auto&) { heard.errors++; }));
  return {l, [raw](const std::string& url) { raw->load(URLRequest(url)); }};
}

class LoadOwnerTest : public testing_support::TestServerFixture {};

// A loader dropped while its load is under way delivers nothing: no event, no log line,
// no work left counted, whether the reply had not come yet or was already waiting for the
// delivery phase. A new loader started at once in its place, perhaps in the very memory
// the old one had, gets its own reply and never the old one's.
TEST_F(LoadOwnerTest, ALoadWhoseOwnerIsGoneDeliversNothing) {
  server.reply("/old.png", TestServer::picture("png", 2, 2, 0xFFFF0000));
  server.reply("/new.png", TestServer::picture("png", 3, 5, 0xFF0000FF));
  server.reply("/old.txt", "old");
  server.reply("/new.txt", "new");
  struct Case {
    const char* name;
    std::function<Load(Heard&)> make;
    const char* oldPath;
    const char* newPath;
    bool replyWaiting;  // dropped once the reply has arrived, before it is delivered
    const char* expected;
  };
  const Case cases[] = {
      {"a picture, dropped before the reply", pictureLoad, "/old.png", "/new.png", false, "3x5"},
      {"a picture, dropped with its reply waiting", pictureLoad, "/old.png", "/new.png", true,
       "3x5"},
      {"a text, dropped before the reply", textLoad, "/old.txt", "/new.txt", false, "new"},
      {"a text, dropped with its reply waiting", textLoad, "/old.txt", "/new.txt", true, "new"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    log.clear();
    const size_t served = server.requests().size();
    Heard oldHeard, newHeard;
    {
      Load old = c.make(oldHeard);
      old.start(server.url(c.oldPath));
      if (c.replyWaiting) {
        ASSERT_TRUE(server.waitForRequests(served + 1));
        // Time for the reply to come back (and a picture to decode) off the main thread.
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
      }
    }
    Load fresh = c.make(newHeard);
    fresh.start(server.url(c.newPath));
    ASSERT_TRUE(deliverUntilSettled());

    EXPECT_EQ(oldHeard.complete + oldHeard.errors, 0);
    EXPECT_EQ(newHeard.complete, 1);
    EXPECT_EQ(newHeard.errors, 0);
    EXPECT_EQ(newHeard.what, c.expected);
    for (const auto& l : lines()) {
      EXPECT_EQ(l.find("http done " + server.url(c.oldPath)), std::string::npos) << l;
      EXPECT_EQ(l.find("http error " + server.url(c.oldPath)), std::string::npos) << l;
    }
    EXPECT_EQ(loop().pendingWork(), 0);
  }
}

}  // namespace
