#pragma once

#include <cairo.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "platform/display/Sprite.h"
#include "platform/input/Input.h"
#include "platform/net/Navigation.h"
#include "platform/render/Bitmap.h"
#include "platform/render/BitmapData.h"
#include "platform/storage/Amf3.h"
#include "platform/storage/FileStream.h"
#include "platform/system/Settings.h"
#include "services/banner/BanerNewApp.h"
#include "services/stats/ZLAnalityc.h"
#include "tests/support/Deliver.h"
#include "tests/support/TestServerFixture.h"

namespace banner_test {

namespace fs = std::filesystem;
using org::zel::utils::banerapp::BanerNewApp;

struct Screen {
  const char* idiom;
  int width;
  int height;
};
inline const Screen kIpad{"iPad", 1024, 768};
inline const Screen kIphone{"iPhone", 480, 320};

inline constexpr int kFlagWidth = 120;
inline constexpr int kFlagHeight = 80;

// A picture whose every pixel differs from its neighbours, so that a pixel out of place,
// a row read as a column or a channel out of order shows. Opaque, so it survives the
// premultiplied storage exactly.
inline uint32_t patternPixel(int x, int y) {
  return 0xFF000000u | (uint32_t(x & 0xFF) << 16) | (uint32_t(y & 0xFF) << 8) |
         uint32_t((x * 7 + y * 13) & 0xFF);
}

inline std::vector<uint32_t> patternPixels(int width, int height) {
  std::vector<uint32_t> v;
  v.reserve(size_t(width) * height);
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) v.push_back(patternPixel(x, y));
  }
  return v;
}

// The pattern of width by height encoded as a PNG.
inline std::string patternPng(int width, int height) {
  platform::BitmapData picture(width, height, true, 0);
  picture.setVector(picture.rect(), patternPixels(width, height));
  std::string png;
  cairo_surface_write_to_png_stream(
      picture.surface(),
      [](void* out, const unsigned char* data, unsigned int length) {
        static_cast<std::string*>(out)->append(reinterpret_cast<const char*>(data), length);
        return CAIRO_STATUS_SUCCESS;
      },
      &png);
  return png;
}

// The banner against a loopback API server, with a storage directory of its own and the
// statistics client reporting to the same server.
class BannerTest : public testing_support::TestServerFixture {
 protected:
  void SetUp() override {
    TestServerFixture::SetUp();
    root = fs::temp_directory_path() /
           ("pipkin-banner-" + std::to_string(::getpid()) + "-" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(root);
    savedStorage = platform::Settings::storageDirectory();
    savedApi = platform::Settings::apiUrl();
    savedStats = platform::Settings::statsUrl();
    platform::Settings::setStorageDirectory((root / "storage").string());
    platform::Settings::setApiUrl(server.url());
    platform::Settings::setStatsUrl(server.url("/stats"));
    platform::Navigation::setHeadless(true);
    org::zel::utils::analitycs::ZLAnalityc::resetForTests();
    BanerNewApp::resetForTests();
  }
  void TearDown() override {
    BanerNewApp::resetForTests();
    testing_support::deliverUntilSettled();
    org::zel::utils::analitycs::ZLAnalityc::resetForTests();
    platform::Navigation::setHeadless(false);
    platform::Settings::setStorageDirectory(savedStorage);
    platform::Settings::setApiUrl(savedApi);
    platform::Settings::setStatsUrl(savedStats);
    fs::remove_all(root);
    TestServerFixture::TearDown();
  }

  static std::string replyJson(const std::string& md5, const std::string& base) {
    return R"({"md5":")" + md5 + R"(","bannerURL":")" + base + R"(/banner.png","shortcutURL":")" +
           base + R"(/flag.png","iconURL":")" + base + R"(/icon.png","URL":")" + base + R"(/app"})";
  }

  // The reply naming the server's banner, flag and icon, and the flag and icon themselves.
  void serve(const std::string& md5) {
    server.reply("/api/banner.php", replyJson(md5, server.url()));
    server.reply("/flag.png",
                 testing_support::TestServer::picture("png", kFlagWidth, kFlagHeight, 0xFFCC3322));
    server.reply("/icon.png", testing_support::TestServer::picture("png", 60, 60, 0xFF2255CC));
  }
  void serveBanner(int width, int height) {
    server.reply("/banner.png", patternPng(width, height), 200, "image/png");
  }

  // Starts a cycle for the screen and waits until its loads are over.
  void start(const Screen& screen, bool settle = true) {
    screen_ = screen;
    if (stage().stageWidth() != screen.width) loop().reset(screen.width, screen.height);
    BanerNewApp::init("pip-kin", "en", screen.idiom, "1", "landscape", &stage(), screen.width,
                      screen.height);
    if (settle) {
      ASSERT_TRUE(testing_support::deliverUntilSettled());
    }
  }

  fs::path storage() const { return root / "storage"; }
  void put(const std::string& name, const std::string& bytes) {
    fs::create_directories(storage());
    std::ofstream(storage() / name, std::ios::binary) << bytes;
  }
  // A cache as a finished run leaves it.
  void putCache(const std::string& key, const std::vector<uint32_t>& pixels) {
    put("banerPic.ban", platform::amf3::encode(pixels));
    put("banerKey.ban", platform::amf3::encode(key));
  }
  std::optional<std::string> contents(const std::string& name) const {
    std::ifstream in(storage() / name, std::ios::binary);
    if (!in) return std::nullopt;
    std::stringstream ss;
    ss << in.rdbuf();
    return ss.str();
  }

  // The banner's container: the stage's only child once placed.
  platform::Sprite* holder() {
    return stage().numChildren() == 1 ? dynamic_cast<platform::Sprite*>(stage().getChildAt(0))
                                      : nullptr;
  }
  platform::Bitmap* bannerPicture() {
    auto* h = holder();
    return h && h->numChildren() > 0 ? dynamic_cast<platform::Bitmap*>(h->getChildAt(0)) : nullptr;
  }
  platform::Sprite* flag() {
    auto* h = holder();
    return h && h->numChildren() > 1 ? dynamic_cast<platform::Sprite*>(h->getChildAt(1)) : nullptr;
  }

  void tap(double x, double y) {
    platform::Input::touchBegin(1, x, y);
    platform::Input::touchEnd(1, x, y);
  }
  void tapFlag() {
    auto* f = flag();
    ASSERT_NE(f, nullptr);
    const auto box = f->getBounds(&stage());
    tap(box.x + box.width / 2, box.y + box.height / 2);
  }
  // Lets a slide or the flag's drop (half a second) run to its end.
  void waitSlide() { frames(32); }

  int requestsTo(const std::string& path) const {
    const auto all = server.requests();
    return int(
        std::count_if(all.begin(), all.end(), [&](const auto& r) { return r.path == path; }));
  }
  // Statistics reports of one action type.
  int reported(const std::string& actionType) const {
    const auto all = server.requests();
    return int(std::count_if(all.begin(), all.end(), [&](const auto& r) {
      const auto it = r.params.find("actions[0][actionType]");
      return it != r.params.end() && it->second == actionType;
    }));
  }
  bool traced(const std::string& text) const {
    return std::find(traces.begin(), traces.end(), text) != traces.end();
  }
  int linesStartingWith(const std::string& prefix) const {
    const auto all = lines();
    return int(std::count_if(all.begin(), all.end(),
                             [&](const std::string& l) { return l.rfind(prefix, 0) == 0; }));
  }

  fs::path root;
  Screen screen_ = kIpad;

 private:
  std::string savedStorage;
  std::string savedApi;
  std::string savedStats;
};

}  // namespace banner_test
