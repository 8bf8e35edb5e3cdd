// The banner's road: the request, the picture from the server or from the cache files, the
// files' bytes, and the cycles that start and end around it.
#include <gtest/gtest.h>

#include <atomic>
#include <future>
#include <thread>

#include "tests/services/banner/BannerFixture.h"

namespace banner_test {
namespace {

using testing_support::deliverUntil;
using testing_support::deliverUntilSettled;
using testing_support::TestServer;

// The picture file as the cache keeps it: the vector marker, its length as a U29, the
// flag of a vector of variable length, then each pixel big-endian.
std::string pictureFileBytes(const std::string& lengthBytes, int width, int height) {
  std::string out = "\x0E" + lengthBytes + std::string(1, '\0');
  for (uint32_t p : patternPixels(width, height)) {
    out += char(p >> 24);
    out += char(p >> 16);
    out += char(p >> 8);
    out += char(p);
  }
  return out;
}

TEST_F(BannerTest, TheRequestSendsItsFiveKeysInOrderEachEncoded) {
  server.hang("/api/banner.php");
  BanerNewApp::init("pip kin&x=1", "ru#", "iPad", "1", "landscape", &stage(), 1024, 768);
  ASSERT_TRUE(server.waitForRequests(1));
  const auto request = server.requests()[0];
  EXPECT_EQ(request.path, "/api/banner.php");
  EXPECT_EQ(request.params, (std::multimap<std::string, std::string>{{"interfaceIdiom", "iPad"},
                                                                     {"scaleFactor", "1"},
                                                                     {"orientation", "landscape"},
                                                                     {"appName", "pip kin&x=1"},
                                                                     {"lang", "ru#"}}));
  EXPECT_EQ(request.target,
            "/api/banner.php?interfaceIdiom=iPad&scaleFactor=1&orientation=landscape"
            "&appName=pip%20kin%26x%3D1&lang=ru%23");
  server.stop();
}

TEST_F(BannerTest, TheFirstStartDownloadsThePictureAndStoresItPictureFirst) {
  serve("0123456789abcdef0123456789abcdef");
  serveBanner(1024, 768);
  start(kIpad);

  EXPECT_TRUE(traced("load baner"));
  EXPECT_TRUE(traced("From Inet"));
  EXPECT_TRUE(traced("SAVED DATA"));
  // The key comes last, so that it never names a picture that is not there.
  const auto all = lines();
  const auto pic = std::find(all.begin(), all.end(), "file write banerPic.ban 3145733");
  const auto key = std::find(all.begin(), all.end(), "file write banerKey.ban 34");
  ASSERT_NE(pic, all.end());
  ASSERT_NE(key, all.end());
  EXPECT_LT(pic, key);

  EXPECT_EQ(contents("banerKey.ban"), std::string("\x06\x41") + "0123456789abcdef0123456789abcdef");
  const auto stored = contents("banerPic.ban");
  ASSERT_TRUE(stored);
  EXPECT_EQ(stored->size(), 4u * 786432 + 5);
  EXPECT_TRUE(*stored == pictureFileBytes("\xE0\x80\x01", 1024, 768));

  // The picture lies just above the screen, the flag over it near the right edge.
  ASSERT_NE(holder(), nullptr);
  EXPECT_EQ(holder()->y, -768);
  ASSERT_NE(bannerPicture(), nullptr);
  EXPECT_EQ(bannerPicture()->bitmapData->getPixel32(1023, 767), patternPixel(1023, 767));
  ASSERT_NE(flag(), nullptr);
  EXPECT_EQ(flag()->name, "flag");
  EXPECT_EQ(flag()->x, 1024 - 1.25 * kFlagWidth);
  EXPECT_EQ(flag()->numChildren(), 2);  // the flag picture, the icon over it
}

TEST_F(BannerTest, ThePictureFileIsReadBackAtTheScreenSizeWithoutADownload) {
  struct Case {
    Screen screen;
    std::string lengthBytes;
  };
  for (const auto& c : {Case{kIpad, "\xE0\x80\x01"}, Case{kIphone, "\x92\xE0\x01"}}) {
    SCOPED_TRACE(c.screen.idiom);
    BanerNewApp::resetForTests();
    server.reply("/banner.png", "never asked for", 500);
    serve("same-key");
    fs::remove_all(storage());
    // The file as the layout describes it, byte for byte.
    put("banerPic.ban", pictureFileBytes(c.lengthBytes, c.screen.width, c.screen.height));
    put("banerKey.ban", platform::amf3::encode(std::string("same-key")));
    const auto before = contents("banerPic.ban");
    traces.clear();
    log.clear();
    start(c.screen);

    EXPECT_TRUE(traced("From File"));
    EXPECT_FALSE(traced("load baner"));
    EXPECT_EQ(requestsTo("/banner.png"), 0);
    EXPECT_EQ(linesStartingWith("file write"), 0);
    EXPECT_EQ(contents("banerPic.ban"), before);
    ASSERT_NE(bannerPicture(), nullptr);
    const auto& picture = *bannerPicture()->bitmapData;
    ASSERT_EQ(picture.width(), c.screen.width);
    ASSERT_EQ(picture.height(), c.screen.height);
    EXPECT_TRUE(bannerPicture()->smoothing);
    EXPECT_EQ(picture.getVector(picture.rect()), patternPixels(c.screen.width, c.screen.height));
    // The flag and the icon are never cached: they come again every cycle.
    EXPECT_GE(requestsTo("/flag.png"), 1);
    EXPECT_GE(requestsTo("/icon.png"), 1);
    EXPECT_NE(flag(), nullptr);
  }
}

// Only pictures of exactly the screen's size are stored, so a picture file of any other
// length was stored for another screen: read at this one's size it would show sheared.
TEST_F(BannerTest, APictureFileOfAnotherScreenIsDownloadedOverUnderTheSameKey) {
  struct Case {
    const char* name;
    Screen screen;
    size_t storedPixels;
  };
  const std::vector<Case> cases = {
      {"the iPad's picture on the iPhone", kIphone, 1024 * 768},
      {"the iPhone's picture on the iPad", kIpad, 480 * 320},
      {"one pixel more", kIphone, 480 * 320 + 1},
      {"one pixel short", kIphone, 480 * 320 - 1},
      {"no pixels", kIphone, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    BanerNewApp::resetForTests();
    fs::remove_all(storage());
    putCache("same-key", std::vector<uint32_t>(c.storedPixels, 0xFF00FF00));
    serve("same-key");
    serveBanner(c.screen.width, c.screen.height);
    traces.clear();
    start(c.screen);

    EXPECT_FALSE(traced("From File"));
    EXPECT_TRUE(traced("From Inet"));
    EXPECT_TRUE(traced("SAVED DATA"));
    ASSERT_NE(bannerPicture(), nullptr);
    const auto& picture = *bannerPicture()->bitmapData;
    EXPECT_EQ(picture.getVector(picture.rect()), patternPixels(c.screen.width, c.screen.height));
    EXPECT_EQ(contents("banerKey.ban"), platform::amf3::encode(std::string("same-key")));
    EXPECT_TRUE(contents("banerPic.ban") ==
                platform::amf3::encode(patternPixels(c.screen.width, c.screen.height)));
  }
}

TEST_F(BannerTest, OneStorageDirectoryUsedByBothLayoutsShowsEachItsOwnPicture) {
  serve("one-key-for-both");
  for (const Screen& screen : {kIpad, kIphone, kIphone, kIpad}) {
    SCOPED_TRACE(screen.idiom);
    BanerNewApp::resetForTests();
    serveBanner(screen.width, screen.height);
    traces.clear();
    start(screen);
    ASSERT_NE(bannerPicture(), nullptr);
    const auto& picture = *bannerPicture()->bitmapData;
    ASSERT_EQ(picture.width(), screen.width);
    EXPECT_EQ(picture.getVector(picture.rect()), patternPixels(screen.width, screen.height));
  }
  // The second iPhone start found its own picture; the others downloaded theirs.
  EXPECT_EQ(requestsTo("/banner.png"), 3);
}

TEST_F(BannerTest, ACacheThatDoesNotNameTheRepliedBannerIsReplaced) {
  struct Case {
    const char* name;
    std::optional<std::string> keyFile;
    bool pictureFile;
  };
  const std::vector<Case> cases = {
      {"no files", std::nullopt, false},
      {"another key", platform::amf3::encode(std::string("old-key")), true},
      {"a key that differs only in case", platform::amf3::encode(std::string("NEW-KEY")), true},
      {"the key without its picture", platform::amf3::encode(std::string("new-key")), false},
      {"a key of another type", platform::amf3::encode(std::vector<uint32_t>{1, 2}), true},
      {"a key of an unknown type", std::string("\x0A\x0B\x01", 3), true},
      {"a key starting with no type marker", std::string("\xFF\x06new-key"), true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    BanerNewApp::resetForTests();
    fs::remove_all(storage());
    if (c.pictureFile)
      put("banerPic.ban", platform::amf3::encode(std::vector<uint32_t>(480 * 320)));
    if (c.keyFile) put("banerKey.ban", *c.keyFile);
    serve("new-key");
    serveBanner(480, 320);
    traces.clear();
    start(kIphone);

    EXPECT_TRUE(traced("From Inet"));
    EXPECT_FALSE(traced("From File"));
    EXPECT_TRUE(traced("SAVED DATA"));
    EXPECT_EQ(contents("banerKey.ban"), platform::amf3::encode(std::string("new-key")));
    EXPECT_TRUE(contents("banerPic.ban") == pictureFileBytes("\x92\xE0\x01", 480, 320));
    ASSERT_NE(bannerPicture(), nullptr);
    EXPECT_EQ(bannerPicture()->bitmapData->getPixel32(5, 7), patternPixel(5, 7));
  }
}

TEST_F(BannerTest, ARunStoppedBetweenTheTwoWritesDownloadsAgainNextTime) {
  serve("key-2");
  serveBanner(480, 320);
  putCache("key-1", std::vector<uint32_t>(480 * 320, 0xFF000000));
  // The run stops once the picture is stored, before the key is.
  BanerNewApp::setWriteHookForTests([](const std::string& name) {
    if (name == "banerKey.ban") throw platform::IOError("the run stops here");
  });
  start(kIphone);
  EXPECT_TRUE(traced("From Inet"));
  EXPECT_FALSE(traced("SAVED DATA"));
  EXPECT_TRUE(contents("banerPic.ban") == pictureFileBytes("\x92\xE0\x01", 480, 320));
  EXPECT_FALSE(contents("banerKey.ban"));  // the old key named the old picture: gone
  EXPECT_NE(bannerPicture(), nullptr);     // shown all the same

  BanerNewApp::dispose();
  BanerNewApp::setWriteHookForTests(nullptr);
  traces.clear();
  start(kIphone);
  EXPECT_TRUE(traced("From Inet"));
  EXPECT_TRUE(traced("SAVED DATA"));
  EXPECT_EQ(requestsTo("/banner.png"), 2);
  EXPECT_EQ(contents("banerKey.ban"), platform::amf3::encode(std::string("key-2")));
}

TEST_F(BannerTest, APictureWriteThatFailsLeavesNoKeyForIt) {
  serve("key-2");
  serveBanner(480, 320);
  const auto oldPicture = platform::amf3::encode(std::vector<uint32_t>(480 * 320, 0xFF000000));
  putCache("key-1", std::vector<uint32_t>(480 * 320, 0xFF000000));
  BanerNewApp::setWriteHookForTests([](const std::string& name) {
    if (name == "banerPic.ban") throw platform::IOError("disk full");
  });
  start(kIphone);
  EXPECT_NE(bannerPicture(), nullptr);
  EXPECT_FALSE(traced("SAVED DATA"));
  EXPECT_EQ(contents("banerPic.ban"), oldPicture);  // replaced in one step or not at all
  EXPECT_FALSE(contents("banerKey.ban"));
}

// Holds the banner's cache writes, on the thread that writes them, until released; counts
// those asked of the main thread, which it does not hold (that would hold the frame).
class HeldWrites {
 public:
  explicit HeldWrites(std::function<bool(const std::string&)> holds = nullptr)
      : holds_(std::move(holds)) {
    BanerNewApp::setWriteHookForTests([this](const std::string& name) {
      if (std::this_thread::get_id() == mainThread_) {
        onMain_++;
        return;
      }
      if (holds_ && !holds_(name)) return;
      held_++;
      released_.wait();
    });
  }
  // A failed test still lets the writes go and waits for them before its fixture goes.
  ~HeldWrites() {
    release();
    testing_support::deliverUntilSettled();
  }
  void release() {
    if (!releasedOnce_.exchange(true)) release_.set_value();
  }
  int held() const { return held_; }
  int onMain() const { return onMain_; }

 private:
  std::function<bool(const std::string&)> holds_;
  std::thread::id mainThread_ = std::this_thread::get_id();
  std::promise<void> release_;
  std::shared_future<void> released_ = release_.get_future().share();
  std::atomic<bool> releasedOnce_{false};
  std::atomic<int> held_{0};
  std::atomic<int> onMain_{0};
};

// The picture, 3 MB on the iPad, is written and flushed to disk off the main thread: the
// flag drops in and frames go on while the write is held up.
TEST_F(BannerTest, TheCacheIsWrittenOffTheMainThreadWhileFramesGoOn) {
  serve("0123456789abcdef0123456789abcdef");
  serveBanner(1024, 768);
  HeldWrites writes;
  start(kIpad, false);
  ASSERT_TRUE(deliverUntil([&] { return flag() && flag()->numChildren() == 2; }));
  waitSlide();
  EXPECT_EQ(flag()->y, 768);  // dropped in
  EXPECT_EQ(writes.onMain(), 0);
  EXPECT_EQ(writes.held(), 1);  // the picture's; the key waits behind it
  EXPECT_FALSE(traced("SAVED DATA"));
  EXPECT_EQ(linesStartingWith("file write"), 0);
  EXPECT_FALSE(contents("banerKey.ban"));

  writes.release();
  ASSERT_TRUE(deliverUntilSettled());
  EXPECT_EQ(writes.held(), 2);
  EXPECT_TRUE(traced("SAVED DATA"));
  const auto all = lines();
  const auto pic = std::find(all.begin(), all.end(), "file write banerPic.ban 3145733");
  const auto key = std::find(all.begin(), all.end(), "file write banerKey.ban 34");
  ASSERT_NE(pic, all.end());
  EXPECT_EQ(key, pic + 1);
  EXPECT_EQ(contents("banerKey.ban"), std::string("\x06\x41") + "0123456789abcdef0123456789abcdef");
  EXPECT_TRUE(contents("banerPic.ban") == pictureFileBytes("\xE0\x80\x01", 1024, 768));
}

// A write still held when its banner is disposed and a new cycle downloads another banner:
// the two stores run one after the other in the order asked, and the files end as the
// second's pair, never a key beside the other cycle's picture.
TEST_F(BannerTest, StoresOfTwoCyclesFinishInTheOrderAskedThoughTheFirstIsDisposed) {
  serve("key-1");
  serveBanner(480, 320);
  std::atomic<int> seen{0};
  HeldWrites writes([&](const std::string&) { return seen++ == 0; });  // the first picture
  start(kIphone, false);
  ASSERT_TRUE(deliverUntil([&] { return writes.held() == 1; }, std::chrono::seconds(3)));
  BanerNewApp::dispose();

  serve("key-2");
  server.reply("/banner.png", TestServer::picture("png", 480, 320, 0xFF112233));
  start(kIphone, false);
  ASSERT_TRUE(deliverUntil([&] {
    return std::count(traces.begin(), traces.end(), "From Inet") == 2 && flag() &&
           flag()->numChildren() == 2;
  }));
  EXPECT_EQ(stage().numChildren(), 1);  // the new cycle's banner alone

  writes.release();
  ASSERT_TRUE(deliverUntilSettled());
  EXPECT_EQ(writes.onMain(), 0);
  EXPECT_EQ(std::count(traces.begin(), traces.end(), "SAVED DATA"), 2);
  std::vector<std::string> written;
  for (const auto& l : lines()) {
    if (l.rfind("file write ", 0) == 0) written.push_back(l);
  }
  EXPECT_EQ(written, (std::vector<std::string>{
                         "file write banerPic.ban 614405", "file write banerKey.ban 7",
                         "file write banerPic.ban 614405", "file write banerKey.ban 7"}));
  EXPECT_EQ(contents("banerKey.ban"), platform::amf3::encode(std::string("key-2")));
  EXPECT_TRUE(contents("banerPic.ban") ==
              platform::amf3::encode(std::vector<uint32_t>(480 * 320, 0xFF112233)));
  EXPECT_EQ(stage().numChildren(), 1);
}

TEST_F(BannerTest, AKeyFileThatCannotBeRemovedStopsTheWrites) {
  serve("key-2");
  server.delayed("/banner.png", std::chrono::milliseconds(300), patternPng(480, 320));
  // No key file: the cycle goes straight to the download.
  const auto oldPicture = platform::amf3::encode(std::vector<uint32_t>(480 * 320, 0xFF000000));
  put("banerPic.ban", oldPicture);
  start(kIphone, false);
  ASSERT_TRUE(deliverUntil([&] { return traced("load baner"); }));
  // While the picture comes, something that cannot be removed takes the key's place.
  fs::create_directories(storage() / "banerKey.ban" / "inside");
  ASSERT_TRUE(deliverUntilSettled());

  EXPECT_TRUE(traced("From Inet"));
  EXPECT_NE(bannerPicture(), nullptr);  // shown all the same
  EXPECT_FALSE(traced("SAVED DATA"));
  EXPECT_TRUE(std::any_of(traces.begin(), traces.end(), [](const std::string& t) {
    return t.rfind("Baner not cached: ", 0) == 0 && t.find("remove banerKey.ban") != t.npos;
  }));
  // Whatever stands at the key's path, no picture is stored beside it.
  EXPECT_EQ(linesStartingWith("file write"), 0);
  EXPECT_TRUE(contents("banerPic.ban") == oldPicture);
  EXPECT_TRUE(fs::is_directory(storage() / "banerKey.ban" / "inside"));
}

TEST_F(BannerTest, TheStorageDirectoryIsMadeWhenFirstWrittenOrSkippedWhenItCannotBe) {
  serve("k");
  serveBanner(480, 320);
  platform::Settings::setStorageDirectory((root / "a" / "b" / "storage").string());
  start(kIphone);
  EXPECT_TRUE(traced("SAVED DATA"));
  EXPECT_TRUE(fs::is_regular_file(root / "a" / "b" / "storage" / "banerKey.ban"));
  EXPECT_TRUE(fs::is_regular_file(root / "a" / "b" / "storage" / "banerPic.ban"));

  // A file where a directory should be: nothing can be made below it.
  BanerNewApp::dispose();
  fs::create_directories(root);
  std::ofstream(root / "plain-file") << "x";
  platform::Settings::setStorageDirectory((root / "plain-file" / "storage").string());
  traces.clear();
  start(kIphone);
  EXPECT_FALSE(traced("SAVED DATA"));
  EXPECT_TRUE(std::any_of(traces.begin(), traces.end(), [](const std::string& t) {
    return t.rfind("Baner not cached: ", 0) == 0;
  }));
  ASSERT_NE(bannerPicture(), nullptr);  // the banner is shown all the same
  EXPECT_NE(flag(), nullptr);

  // No storage directory at all (none in the environment, or one that cannot be used).
  BanerNewApp::dispose();
  platform::Settings::setStorageDirectory("");
  traces.clear();
  log.clear();
  start(kIphone);
  EXPECT_TRUE(traced("From Inet"));
  EXPECT_TRUE(traced("Baner not cached: Error #2038: File I/O Error. no storage directory"));
  EXPECT_EQ(linesStartingWith("file write"), 0);
  EXPECT_NE(bannerPicture(), nullptr);
}

TEST_F(BannerTest, APictureOfAnotherSizeIsShownButNotStored) {
  serve("odd");
  serveBanner(800, 600);
  start(kIpad);
  ASSERT_NE(bannerPicture(), nullptr);
  // Shown fitted to the screen, as the banner covers it.
  EXPECT_EQ(bannerPicture()->bitmapData->width(), 1024);
  EXPECT_EQ(bannerPicture()->bitmapData->height(), 768);
  EXPECT_TRUE(traced("From Inet"));
  EXPECT_TRUE(traced("Baner not cached: the picture is 800x600, the screen 1024x768"));
  EXPECT_FALSE(traced("SAVED DATA"));
  EXPECT_FALSE(fs::exists(storage() / "banerPic.ban"));
  EXPECT_FALSE(fs::exists(storage() / "banerKey.ban"));
  EXPECT_NE(flag(), nullptr);
}

TEST_F(BannerTest, DisposeDuringTheDownloadShowsAndWritesNothing) {
  serve("k");
  server.delayed("/banner.png", std::chrono::milliseconds(300), patternPng(480, 320));
  start(kIphone, false);
  ASSERT_TRUE(deliverUntil([&] { return traced("load baner"); }));
  BanerNewApp::dispose();
  ASSERT_TRUE(deliverUntilSettled());
  EXPECT_EQ(requestsTo("/banner.png"), 1);
  EXPECT_EQ(linesStartingWith("http done " + server.url("/banner.png")), 1);  // not cancelled
  EXPECT_FALSE(traced("From Inet"));
  EXPECT_EQ(stage().numChildren(), 0);
  EXPECT_FALSE(fs::exists(storage()));
  EXPECT_EQ(requestsTo("/flag.png"), 0);
}

// The picture's pixels are read a frame after it came: a banner disposed in between stores
// nothing, and the old pair stays whole.
TEST_F(BannerTest, DisposeRightAfterThePictureCameStoresNothing) {
  putCache("old-key", std::vector<uint32_t>(480 * 320, 0xFF000000));
  const auto oldKey = contents("banerKey.ban");
  const auto oldPicture = contents("banerPic.ban");
  serve("new-key");
  serveBanner(480, 320);
  start(kIphone, false);
  ASSERT_TRUE(deliverUntil([&] { return traced("From Inet"); }));
  BanerNewApp::dispose();
  ASSERT_TRUE(deliverUntilSettled());
  EXPECT_TRUE(traced("Baner not cached: the picture was disposed first"));
  EXPECT_FALSE(traced("SAVED DATA"));
  EXPECT_EQ(linesStartingWith("file write"), 0);
  EXPECT_EQ(contents("banerKey.ban"), oldKey);
  EXPECT_TRUE(contents("banerPic.ban") == oldPicture);
}

TEST_F(BannerTest, DisposeReleasesThePicturesAndTakesTheBannerOff) {
  serve("k");
  serveBanner(480, 320);
  start(kIphone);
  waitSlide();
  ASSERT_NE(flag(), nullptr);
  auto picture = bannerPicture()->bitmapData;
  auto* flagSprite = flag();
  std::vector<std::shared_ptr<platform::BitmapData>> flagPictures;
  for (int i = 0; i < flagSprite->numChildren(); ++i) {
    flagPictures.push_back(dynamic_cast<platform::Bitmap*>(flagSprite->getChildAt(i))->bitmapData);
  }
  BanerNewApp::dispose();
  EXPECT_EQ(stage().numChildren(), 0);
  EXPECT_EQ(picture->width(), 0);  // the pixels are freed
  ASSERT_EQ(flagPictures.size(), 2u);
  for (const auto& p : flagPictures) EXPECT_EQ(p->width(), 0);
  EXPECT_NO_THROW(BanerNewApp::dispose());
}

TEST_F(BannerTest, WithTheServerDownACacheShowsNothing) {
  testing_support::RefusingPort closed;
  platform::Settings::setApiUrl(closed.url());
  putCache("k", patternPixels(480, 320));
  const auto key = contents("banerKey.ban");
  const auto pic = contents("banerPic.ban");
  start(kIphone);
  EXPECT_TRUE(traced("IOError Baner"));
  EXPECT_EQ(stage().numChildren(), 0);
  EXPECT_FALSE(traced("From File"));
  EXPECT_EQ(contents("banerKey.ban"), key);
  EXPECT_EQ(contents("banerPic.ban"), pic);
}

TEST_F(BannerTest, AReplyOfAnEarlierCycleIsIgnored) {
  // The first cycle's server answers late and names a banner of its own.
  TestServer late;
  late.delayed("/api/banner.php", std::chrono::milliseconds(300), replyJson("late", late.url()));
  late.reply("/banner.png", TestServer::picture("png", 480, 320, 0xFFFF0000));
  platform::Settings::setApiUrl(late.url());
  start(kIphone, false);
  ASSERT_TRUE(late.waitForRequests(1));

  platform::Settings::setApiUrl(server.url());
  serve("current");
  serveBanner(480, 320);
  start(kIphone);
  ASSERT_TRUE(late.waitForRequests(1));
  ASSERT_TRUE(deliverUntilSettled());
  EXPECT_EQ(late.requests().size(), 1u);  // its picture is never asked for
  ASSERT_NE(bannerPicture(), nullptr);
  EXPECT_EQ(bannerPicture()->bitmapData->getPixel32(3, 3), patternPixel(3, 3));
  EXPECT_EQ(contents("banerKey.ban"), platform::amf3::encode(std::string("current")));
  EXPECT_EQ(stage().numChildren(), 1);
}

TEST_F(BannerTest, ALateReplyAfterDisposeIsIgnoredByTheNextCycleToo) {
  server.delayed("/api/banner.php", std::chrono::milliseconds(200), replyJson("k", server.url()));
  serveBanner(480, 320);
  start(kIphone, false);
  ASSERT_TRUE(server.waitForRequests(1));
  BanerNewApp::dispose();
  ASSERT_TRUE(deliverUntilSettled());
  EXPECT_EQ(requestsTo("/banner.png"), 0);
  EXPECT_EQ(stage().numChildren(), 0);
}

}  // namespace
}  // namespace banner_test
