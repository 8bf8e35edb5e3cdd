/*
 * Drives Loader over HTTP through the TestServer fixture, pumping event delivery with
 * deliverUntilSettled and counting COMPLETE and IO_ERROR events in a Heard. A decoded picture
 * becomes the loader's one Bitmap child and can then be moved elsewhere. A failure to arrive or to
 * decode gives one IO error and an "http error" log line. A decode held up on its own thread
 * blocks neither another picture nor a file read. A loader destroyed mid-load reports nothing.
 */
#include "platform/net/Loader.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <future>

#include "platform/display/Sprite.h"
#include "platform/net/ImageDecoder.h"
#include "platform/storage/FileStream.h"
#include "platform/system/Settings.h"
#include "tests/support/Deliver.h"
#include "tests/support/TestServerFixture.h"

using namespace platform;
namespace fs = std::filesystem;
using testing_support::deliverUntilSettled;
using testing_support::TestServer;

namespace {

struct Heard {
  int complete = 0;
  int errors = 0;
};

class LoaderTest : public testing_support::TestServerFixture {
 protected:
  // The Heard is captured by reference, so it must outlive the loader; the COMPLETE listener also
  // checks that the event comes from the LoaderInfo and that content already exists when it fires.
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
    // Loading is asynchronous: nothing is there until delivery runs.
    EXPECT_EQ(l->content(), nullptr);
    ASSERT_TRUE(deliverUntilSettled());
    ASSERT_EQ(heard.complete, 1) << c.path;
    const auto bitmap = l->content();
    ASSERT_NE(bitmap, nullptr);
    EXPECT_EQ(bitmap->bitmapData->width(), c.width) << c.path;
    EXPECT_EQ(bitmap->bitmapData->height(), c.height) << c.path;
    // A zero topLeft marks the lossy JPEG, whose exact colour is not checked.
    if (c.topLeft) {
      EXPECT_EQ(bitmap->bitmapData->getPixel32(0, 0), c.topLeft) << c.path;
    }
    EXPECT_EQ(l->numChildren(), 1);
    EXPECT_EQ(l->getChildAt(0), bitmap.get());
  }
  // After the loop, the last log line belongs to the last case, the GIF, with its status 200.
  EXPECT_EQ(log.back(), "0 http done " + server.url("/flag.gif") + " 200");
}

TEST_F(LoaderTest, TheContentCanBeMovedElsewhere) {
  server.reply("/a.png", TestServer::picture("png", 4, 4, 0xFF000000));
  Heard heard;
  auto l = loader(heard);
  l->load(URLRequest(server.url("/a.png")));
  ASSERT_TRUE(deliverUntilSettled());
  auto holder = std::make_shared<Sprite>();
  // Adding the bitmap to another parent takes it from the loader, yet content() still returns it.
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
  // Each URL fails in its own way: an HTML body, a cut PNG, an oversize PNG, a 404, a refused
  // connection and a file URL.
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

// Holds up the decode of one picture until release() or its own end: it stands for a long
// decode (a huge picture, an animation of thousands of frames).
class HeldDecode {
 public:
  // The hook runs for every decode but blocks only the one whose bytes match; started_ is atomic
  // because it is set on the decoding thread.
  explicit HeldDecode(std::string bytes) {
    ImageDecoder::setHookForTests(
        [this, bytes = std::move(bytes),
         held = release_.get_future().share()](const std::string& decoding) {
          if (decoding != bytes) return;
          started_ = true;
          held.wait();
        });
  }
  // Releases first so a blocked decode can finish, then removes the hook and delivers what
  // remains, so nothing outlives the test.
  ~HeldDecode() {
    release();
    ImageDecoder::setHookForTests(nullptr);
    testing_support::deliverUntilSettled();
  }
  bool started() const { return started_; }
  void release() {
    // A promise's value can be set only once; released_ lets release be called again, as the
    // destructor does.
    if (!released_) release_.set_value();
    released_ = true;
  }

 private:
  std::promise<void> release_;
  std::atomic<bool> started_{false};
  bool released_ = false;
};

TEST_F(LoaderTest, ALongDecodeHoldsUpNeitherOtherPicturesNorFileReads) {
  struct Storage {
    // The process id keeps concurrent runs from sharing a directory; the destructor restores the
    // setting and removes it even when an assertion returns early.
    fs::path dir = fs::temp_directory_path() / ("pipkin-loader-" + std::to_string(::getpid()));
    std::string saved = Settings::storageDirectory();
    ~Storage() {
      Settings::setStorageDirectory(saved);
      fs::remove_all(dir);
    }
  } storage;
  fs::create_directories(storage.dir);
  std::ofstream(storage.dir / "banerKey.ban") << "bytes";
  Settings::setStorageDirectory(storage.dir.string());
  const std::string big = TestServer::picture("png", 300, 200, 0xFF112233);
  server.reply("/big.png", big);
  server.reply("/small.png", TestServer::picture("png", 2, 2, 0xFF445566));
  HeldDecode held(big);
  Heard bigHeard, smallHeard;
  auto bigLoader = loader(bigHeard);
  bigLoader->load(URLRequest(server.url("/big.png")));
  // Waits until the big decode is truly blocked, so the small load and the file read start while
  // it is in progress.
  ASSERT_TRUE(testing_support::deliverUntil([&] { return held.started(); }));

  auto smallLoader = loader(smallHeard);
  smallLoader->load(URLRequest(server.url("/small.png")));
  auto stream = std::make_shared<FileStream>();
  int read = 0;
  stream->addEventListener(Event::COMPLETE,
                           EventListener::function<Event>(&read, [&read](Event&) { read++; }));
  stream->openAsync(File::applicationStorageDirectory().resolvePath("banerKey.ban"),
                    FileMode::READ);
  EXPECT_TRUE(testing_support::deliverUntil([&] { return smallHeard.complete == 1 && read == 1; },
                                            std::chrono::seconds(5)));
  EXPECT_EQ(smallHeard.complete, 1);
  EXPECT_EQ(read, 1);
  EXPECT_EQ(bigHeard.complete, 0);  // still held

  held.release();
  ASSERT_TRUE(deliverUntilSettled());
  // Once released, the held decode completes normally.
  EXPECT_EQ(bigHeard.complete, 1);
}

TEST_F(LoaderTest, ADestroyedLoaderReportsNothing) {
  // The 50 ms delay makes sure the loader is destroyed at the end of the block before its reply
  // arrives.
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
