#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "assets/classes/ShellSymbols.h"
#include "platform/display/Symbols.h"
#include "platform/input/Input.h"
#include "platform/library/Library.h"
#include "platform/net/Navigation.h"
#include "platform/system/Settings.h"
#include "services/shelf/Catalogue.h"
#include "services/shelf/UIShelf.h"
#include "services/shelf/ZLMoreUtil.h"
#include "services/shelf/shapes/PreloaderShape.h"
#include "services/stats/ZLAnalityc.h"
#include "tests/support/Deliver.h"
#include "tests/support/TestServerFixture.h"

namespace shelf_testing {

// The shelf's pictures, typefaces and sound from the source tree.
class ShelfLibrary {
 public:
  ShelfLibrary() {
    savedDir_ = platform::Settings::applicationDirectory();
    platform::Settings::setApplicationDirectory(std::string(PIPKIN_SOURCE_DIR) + "/assets");
    if (!platform::Symbols::has(org::tuv::shapes::PreloaderShape::SYMBOL) ||
        !platform::Symbols::has("org.tuv.utils.morebtn.UIShelf__back")) {
      // The whole library as the game has it, with the shell's classes, so that a test of
      // the shell after this one finds its symbols as it would have loaded them.
      platform::Library::load(platform::Settings::applicationDirectory());
      registerShellSymbols();
    }
  }
  ~ShelfLibrary() { platform::Settings::setApplicationDirectory(savedDir_); }

 private:
  std::string savedDir_;
};

// An iPad stage with the shelf's library, a loopback server for the catalogue (/api/),
// the pictures and the statistics (/stats/), links that only reach the event log, and the
// shelf controller and the statistics client fresh before and after each test.
class ShelfFixture : public testing_support::TestServerFixture {
 protected:
  using ZLMoreUtil = org::tuv::utils::morebtn::ZLMoreUtil;
  using UIShelf = org::tuv::utils::morebtn::UIShelf;

  void SetUp() override {
    TestServerFixture::SetUp();
    loop().reset(1024, 768);
    library_ = std::make_unique<ShelfLibrary>();
    savedApi_ = platform::Settings::apiUrl();
    savedStats_ = platform::Settings::statsUrl();
    savedHeadless_ = platform::Navigation::headless();
    platform::Navigation::setHeadless(true);
    platform::Settings::setApiUrl(server.url());
    platform::Settings::setStatsUrl(server.url("/stats"));
    server.reply("/stats/", "ok");
    ZLMoreUtil::resetForTests();
    org::zel::utils::analitycs::ZLAnalityc::resetForTests();
  }
  void TearDown() override {
    ZLMoreUtil::resetForTests();
    testing_support::deliverUntilSettled();
    org::zel::utils::analitycs::ZLAnalityc::resetForTests();
    platform::Settings::setApiUrl(savedApi_);
    platform::Settings::setStatsUrl(savedStats_);
    platform::Navigation::setHeadless(savedHeadless_);
    library_.reset();
    TestServerFixture::TearDown();
  }

  // The shelf as the shell builds it on the iPad menu.
  void setMore(const std::string& lang = "en") {
    ZLMoreUtil::setMore("pip - kin", lang, &stage(), 1024, 768);
  }
  UIShelf* shelf() const { return ZLMoreUtil::shelf(); }

  // A catalogue of n applications "app0"... whose pictures are /img/I.png of this server.
  std::string catalogue(int n, const std::string& heading = "More games") const {
    std::string apps;
    for (int i = 0; i < n; ++i) {
      const std::string id = std::to_string(i);
      apps += std::string(i ? "," : "") + R"({"appName":"app)" + id + R"(","image":")" +
              server.url("/img/" + id + ".png") + R"(","displayName":"Game )" + id +
              R"(","link":"https://example.org/app)" + id + R"("})";
    }
    return R"({"campaignName":")" + heading + R"(","apps":[)" + apps + "]}";
  }
  // Serves a catalogue of n applications with their pictures.
  void serveCatalogue(int n) {
    server.reply("/api/", catalogue(n));
    for (int i = 0; i < n; ++i) servePicture(i);
  }
  void servePicture(int i) {
    server.reply("/img/" + std::to_string(i) + ".png",
                 testing_support::TestServer::picture("png", 150, 150, 0xFF43A047), 200,
                 "image/png");
  }

  // The primary finger.
  void press(double x, double y) { platform::Input::touchBegin(0, x, y); }
  void move(double x, double y) { platform::Input::touchMove(0, x, y); }
  void release(double x, double y) { platform::Input::touchEnd(0, x, y); }
  // A drag on the tab by dy pixels (up when negative); dragTab lets the slide it starts
  // run its course.
  void pullTab(double dy) {
    const double y0 = shelf()->y - 20;
    press(512, y0);
    move(512, y0 + dy / 2);
    move(512, y0 + dy);
    release(512, y0 + dy);
  }
  void dragTab(double dy) {
    pullTab(dy);
    frames(31);
  }
  void openShelf() { dragTab(-60); }
  void closeShelf() { dragTab(60); }

  // Requests that reached the server at a path.
  std::vector<testing_support::TestServer::Request> requestsTo(const std::string& path) const {
    std::vector<testing_support::TestServer::Request> out;
    for (const auto& r : server.requests()) {
      if (r.path == path) out.push_back(r);
    }
    return out;
  }
  // The statistics actions received, "type" or "type target", sorted (they travel in
  // parallel).
  std::vector<std::string> actions() const {
    std::vector<std::string> out;
    for (const auto& r : requestsTo("/stats/")) {
      auto type = r.params.find("actions[0][actionType]");
      auto target = r.params.find("actions[0][targetAppName]");
      if (type == r.params.end()) continue;
      out.push_back(type->second + (target == r.params.end() ? "" : " " + target->second));
    }
    std::sort(out.begin(), out.end());
    return out;
  }
  // Log lines that start with a prefix.
  std::vector<std::string> logged(const std::string& prefix) const {
    std::vector<std::string> out;
    for (const auto& l : lines()) {
      if (l.rfind(prefix, 0) == 0) out.push_back(l);
    }
    return out;
  }

  bool settle() { return testing_support::deliverUntilSettled(); }
  bool deliverUntil(const std::function<bool()>& done) {
    return testing_support::deliverUntil(done);
  }

 private:
  std::unique_ptr<ShelfLibrary> library_;
  std::string savedApi_;
  std::string savedStats_;
  bool savedHeadless_ = false;
};

}  // namespace shelf_testing
