#include "platform/net/Loader.h"

#include <gtest/gtest.h>

#include "platform/display/Sprite.h"
#include "platform/net/ImageDecoder.h"
#include "tests/support/Deliver.h"
#include "tests/support/TestServerFixture.h"

using namespace platform;
using testing_support::deliverUntilSettled;
using testing_support::TestServer;

namespace {

struct Heard {
  int complete = 0;
  int errors = 0;
};

class LoaderTest : public testing_support::TestServerFixture {
 protected:
  std::shared_ptr<Loader> loader(Heard& heard) {
    auto l = std::make_shared<Loader>();
    LoaderInfo* info = &l->contentLoaderInfo();
    info->addEventListener(Event::COMPLETE,
                           EventListener::function<Event>(&heard, [&heard, info](Event& e) {
                             EXPECT_EQ(e.target(), info);
                             EXPECT_NE(info->content(), nullptr);
                             heard.complete++;
                           }));
    info->addEventListener(IOErrorEvent::IO_ERROR,
                           EventListener::function<IOErrorEvent>(
                               &heard.errors, [&heard](IOErrorEvent&) { heard.errors++; }));
    return l;
  }
};

TEST_F(LoaderTest, PicturesBecomeABitmapChild) {
  server.reply("/tile.png", TestServer::picture("png", 194, 175, 0xFF336699), 200, "image/png");
  server.reply("/icon.jpg", TestServer::picture("jpeg", 57, 57, 0xFFFFFFFF), 200, "image/jpeg");
  server.reply("/flag.gif", TestServer::tinyGif(), 200, "image/gif");
  struct Case {
    std::string path;
    int width, height;
    uint32_t topLeft;
  };
  for (const auto& c : {Case{"/tile.png", 194, 175, 0xFF336699}, Case{"/icon.jpg", 57, 57, 0},
                        Case{"/flag.gif", 2, 1, 0xFFFF0000}}) {
    Heard heard;
    auto l = loader(heard);
    l->load(URLRequest(server.url(c.path)));
    EXPECT_EQ(l->content(), nullptr);
    ASSERT_TRUE(deliverUntilSettled());
    ASSERT_EQ(heard.complete, 1) << c.path;
    const auto bitmap = l->content();
    ASSERT_NE(bitmap, nullptr);
    EXPECT_EQ(bitmap->bitmapData->width(), c.width) << c.path;
    EXPECT_EQ(bitmap->bitmapData->height(), c.height) << c.path;
    if (c.topLeft) {
      EXPECT_EQ(bitmap->bitmapData->getPixel32(0, 0), c.topLeft) << c.path;
    }
    EXPECT_EQ(l->numChildren(), 1);
    EXPECT_EQ(l->getChildAt(0), bitmap.get());
  }
  EXPECT_EQ(log.back(), "0 http done " + server.url("/flag.gif") + " 200");
}

TEST_F(LoaderTest, TheContentCanBeMovedElsewhere) {
  server.reply("/a.png", TestServer::picture("png", 4, 4, 0xFF000000));
  Heard heard;
  auto l = loader(heard);
  l->load(URLRequest(server.url("/a.png")));
  ASSERT_TRUE(deliverUntilSettled());
  auto holder = std::make_shared<Sprite>();
  holder->addChild(l->content());
  EXPECT_EQ(l->numChildren(), 0);
  EXPECT_EQ(l->content()->parent(), holder.get());
}

TEST_F(LoaderTest, WhatDoesNotArriveOrDecodeIsAnIOError) {
  testing_support::RefusingPort refusing;
  server.reply("/html.png", "<html>Not here</html>", 200, "text/html");
  server.reply("/cut.png", TestServer::picture("png", 64, 64, 0xFF00FF00).substr(0, 60));
  server.reply("/huge.png", TestServer::picture("png", ImageDecoder::MAX_SIDE + 1, 1, 0xFF000000));
  server.reply("/missing.png", "gone", 404);
  const std::string urls[] = {server.url("/html.png"), server.url("/cut.png"),
                              server.url("/huge.png"), server.url("/missing.png"),
                              refusing.url("/x.png"),  "file:///etc/passwd"};
  for (const auto& url : urls) {
    Heard heard;
    auto l = loader(heard);
    l->load(URLRequest(url));
    ASSERT_TRUE(deliverUntilSettled());
    EXPECT_EQ(heard.errors, 1) << url;
    EXPECT_EQ(heard.complete, 0) << url;
    EXPECT_EQ(l->content(), nullptr) << url;
    EXPECT_EQ(l->numChildren(), 0) << url;
    EXPECT_EQ(log.back(), "0 http error " + url);
  }
}

TEST_F(LoaderTest, ADestroyedLoaderReportsNothing) {
  server.delayed("/slow.png", std::chrono::milliseconds(50),
                 TestServer::picture("png", 2, 2, 0xFF000000));
  Heard heard;
  {
    auto l = loader(heard);
    l->load(URLRequest(server.url("/slow.png")));
  }
  ASSERT_TRUE(deliverUntilSettled());
  EXPECT_EQ(heard.complete + heard.errors, 0);
}

}  // namespace
