// Failures end the cycle quietly: the trace each leaves, what stays on the screen, and
// cache files that are broken, which are left as they are.
#include <gtest/gtest.h>

#include <functional>
#include <nlohmann/json.hpp>

#include "tests/services/banner/BannerFixture.h"

namespace banner_test {
namespace {

// What a failed cycle leaves on the stage.
enum class Shown { Nothing, PictureOnly, HangingFlag };

// Each case arranges the server or the cache to fail at one point, then runs one cycle; the trace
// it must leave and what stays on the stage are checked for that case.
TEST_F(BannerTest, EachFailureEndsTheCycleWithItsTrace) {
  struct Case {
    const char* name;
    std::function<void()> arrange;
    std::string trace;
    Shown shown;
  };
  // Builds an arrangement that serves the key "k" and a 480x320 banner, then overwrites the API
  // path's answer with body. This way only the reply itself is at fault.
  const auto reply = [this](const std::string& body) {
    return [this, body] {
      serve("k");
      serveBanner(480, 320);
      server.reply("/api/banner.php", body);
    };
  };
  // Builds an arrangement that serves everything as usual, then makes path answer 404. For
  // "/api/banner.php" the request itself fails; for a picture path only that one fetch fails.
  const auto missing = [this](const char* path) {
    return [this, path] {
      serve("k");
      serveBanner(480, 320);
      server.reply(path, "gone", 404);
    };
  };
  const std::vector<Case> cases = {
      {"the request fails", missing("/api/banner.php"), "IOError Baner", Shown::Nothing},
      {"the reply is not JSON", reply("<html>busy</html>"), "JSON ERROR", Shown::Nothing},
      {"the reply is cut short", reply(R"({"md5":"k","bannerURL":)"), "JSON ERROR", Shown::Nothing},
      {"the reply is a list", reply(R"(["k"])"), "JSON ERROR", Shown::Nothing},
      {"a member is missing", reply(R"({"md5":"k","bannerURL":"x"})"), "JSON ERROR",
       Shown::Nothing},
      {"a member is a number",
       reply(R"({"md5":5,"bannerURL":"a","shortcutURL":"b",)"
             R"("iconURL":"c","URL":"d"})"),
       "JSON ERROR", Shown::Nothing},
      {"a cache file cannot be read",
       [this] {
         serve("k");
         serveBanner(480, 320);
         // The key file's path exists but cannot be read as a file, so reading fails instead of
         // finding no cache.
         fs::create_directories(storage() / "banerKey.ban");  // a directory, not a file
       },
       "file io error", Shown::Nothing},
      {"the picture file cannot be read",
       [this] {
         serve("k");
         serveBanner(480, 320);
         // A well-formed key equal to the served "k" gets past the key file, so the failing read
         // is the picture's.
         put("banerKey.ban", platform::amf3::encode(std::string("k")));
         fs::create_directories(storage() / "banerPic.ban");
       },
       "file io error", Shown::Nothing},
      {"the banner picture fails", missing("/banner.png"), "IOError Baner", Shown::Nothing},
      {"the banner picture is no picture",
       [this] {
         // Only the key is served here. The banner path then answers with bytes that no decoder
         // accepts, and this is traced the same as a failed fetch.
         serve("k");
         server.reply("/banner.png", "not a picture at all");
       },
       "IOError Baner", Shown::Nothing},
      {"the flag fails", missing("/flag.png"), "IOError Baner", Shown::PictureOnly},
      {"the icon fails", missing("/icon.png"), "IOError Baner", Shown::HangingFlag},
  };
  // Every case starts from a reset singleton, no storage directory and empty replies on all four
  // paths. Nothing from an earlier case's arrange carries over, and arrange, run after this,
  // overrides only what it needs.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    BanerNewApp::resetForTests();
    fs::remove_all(storage());
    server.reply("/api/banner.php", "");
    server.reply("/banner.png", "");
    server.reply("/flag.png", "");
    server.reply("/icon.png", "");
    c.arrange();
    // Cleared after arrange and before start, so only the cycle's own traces are searched.
    traces.clear();
    start(kIphone);
    waitSlide();
    EXPECT_TRUE(traced(c.trace));
    switch (c.shown) {
      case Shown::Nothing:
        EXPECT_EQ(stage().numChildren(), 0);
        break;
      case Shown::PictureOnly:
        ASSERT_NE(bannerPicture(), nullptr);
        // -320 is the holder fully above a 320-high screen, where the banner waits before it
        // slides down.
        EXPECT_EQ(holder()->y, -320);
        EXPECT_EQ(flag(), nullptr);  // without the flag the banner cannot be opened
        break;
      case Shown::HangingFlag:
        ASSERT_NE(flag(), nullptr);
        EXPECT_EQ(flag()->y, 320 - kFlagHeight);  // without the icon it never drops in
        break;
    }
  }
}

// The key is compared and stored, never shown: a key of any length the server likes would
// be written to the key file whole. One over a kilobyte is a bad reply.
TEST_F(BannerTest, AKeyLongerThanAKilobyteIsABadReply) {
  struct Case {
    const char* name;
    size_t keyBytes;
    bool refused;
  };
  // 1024 bytes is the longest key accepted and 1025 the shortest refused.
  const Case cases[] = {
      {"a kilobyte", 1024, false},
      {"a byte more", 1025, true},
      // Far longer: a reply of many megabytes could outlast the tests' one-second stall on a
      // loaded machine.
      {"a megabyte", size_t(1) << 20, true},
  };
  // Both cache files are written anew in each case, so a refused reply can be shown to leave them
  // byte for byte.
  const std::string oldKey = platform::amf3::encode(std::string("old"));
  const std::string oldPicture = platform::amf3::encode(patternPixels(480, 320));
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    BanerNewApp::resetForTests();
    fs::remove_all(storage());
    put("banerKey.ban", oldKey);
    put("banerPic.ban", oldPicture);
    const std::string key(c.keyBytes, 'k');
    serve(key);
    serveBanner(480, 320);
    traces.clear();
    log.clear();
    // Taken before start, so a refused reply is shown to fetch no banner picture at all.
    const int downloads = requestsTo("/banner.png");
    start(kIphone);
    if (c.refused) {
      EXPECT_TRUE(traced("JSON ERROR"));
      EXPECT_EQ(stage().numChildren(), 0);
      EXPECT_EQ(requestsTo("/banner.png"), downloads);
      // No "file write" line proves nothing was written, not only that the contents ended up
      // equal.
      EXPECT_EQ(linesStartingWith("file write"), 0);
      EXPECT_EQ(contents("banerKey.ban"), oldKey);
      EXPECT_TRUE(contents("banerPic.ban") == oldPicture);
    } else {
      EXPECT_TRUE(traced("SAVED DATA"));
      EXPECT_NE(bannerPicture(), nullptr);
      // An accepted key is stored whole: all 1024 bytes of 'k', encoded.
      EXPECT_EQ(contents("banerKey.ban"), platform::amf3::encode(key));
    }
  }
}

// Each case spoils one member of an otherwise valid reply, which shows that every address is
// checked and not only the banner's.
TEST_F(BannerTest, AnAddressThatIsNotHttpEndsTheCycle) {
  const std::string base = server.url();
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"bannerURL", "file:///etc/passwd"},
      {"shortcutURL", "ftp://127.0.0.1/flag.png"},
      {"iconURL", "/icon.png"},
      {"URL", "javascript:alert(1)"},
      {"URL", std::string("http://127.0.0.1/a\nb")},
  };
  for (const auto& [member, value] : cases) {
    SCOPED_TRACE(member + " " + value);
    BanerNewApp::resetForTests();
    serve("k");
    serveBanner(480, 320);
    nlohmann::json reply = nlohmann::json::parse(replyJson("k", base));
    reply[member] = value;
    server.reply("/api/banner.php", reply.dump());
    // Counted before start, so exactly one more request means the reply was fetched and none of
    // its addresses.
    const size_t before = server.requests().size();
    traces.clear();
    start(kIphone);
    EXPECT_EQ(server.requests().size(), before + 1);  // the reply, nothing after it
    EXPECT_EQ(stage().numChildren(), 0);
    EXPECT_TRUE(std::any_of(traces.begin(), traces.end(), [](const std::string& t) {
      // rfind with position 0 matches only a trace that begins with this text.
      return t.rfind("Baner refused an address that is not http or https: ", 0) == 0;
    }));
    // A refused reply must not even create the storage directory.
    EXPECT_FALSE(fs::exists(storage()));
  }
}

// Each case breaks one cache file and keeps the other good. A broken cache must show nothing,
// download nothing and rewrite nothing.
TEST_F(BannerTest, ABrokenCacheFileShowsNothingAndStaysAsItIs) {
  struct Case {
    const char* name;
    std::string keyFile;
    std::string pictureFile;
  };
  // The key equals the served "k". A readable cache would therefore be shown from file, with no
  // download.
  const std::string key = platform::amf3::encode(std::string("k"));
  const std::string picture = platform::amf3::encode(std::vector<uint32_t>(480 * 320, 0xFF00FF00));
  const std::vector<Case> cases = {
      {"an empty key file", "", picture},
      {"a key cut short", key.substr(0, key.size() - 1), picture},
      {"a key length past the end", "\x06\xFF\xFF\xFF\x7F" + std::string("k"), picture},
      {"a key by reference", std::string("\x06\x00", 2), picture},
      {"an empty picture file", key, ""},
      {"a picture cut short", key, picture.substr(0, picture.size() - 3)},
      {"a picture without its length", key, "\x0E"},
      {"a picture with a bad fixed flag", key, "\x0E\x03\x07\x01\x02\x03\x04"},
      {"a picture that is a text", key, key},
      {"a picture of an unknown type", key, "\x0A\x0B\x01garbage"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    BanerNewApp::resetForTests();
    fs::remove_all(storage());
    put("banerKey.ban", c.keyFile);
    put("banerPic.ban", c.pictureFile);
    serve("k");
    serveBanner(480, 320);
    traces.clear();
    log.clear();
    start(kIphone);
    EXPECT_EQ(stage().numChildren(), 0);
    EXPECT_FALSE(traced("From File"));
    // No download either: the broken cache is not treated as an outdated one to be replaced.
    EXPECT_EQ(requestsTo("/banner.png"), 0);
    EXPECT_EQ(linesStartingWith("file write"), 0);
    // Both files are compared with exactly what was put, so neither is deleted, repaired or
    // overwritten.
    EXPECT_EQ(contents("banerKey.ban"), c.keyFile);
    EXPECT_EQ(contents("banerPic.ban"), c.pictureFile);
  }
}

}  // namespace
}  // namespace banner_test
