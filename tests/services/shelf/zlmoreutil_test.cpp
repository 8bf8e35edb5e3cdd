#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <string>
#include <vector>

#include "platform/net/HttpClient.h"
#include "services/shelf/IconTile.h"
#include "services/shelf/UIMoreAlert.h"
#include "tests/services/shelf/ShelfFixture.h"

using org::tuv::utils::morebtn::IconTile;
using org::tuv::utils::morebtn::UIMoreAlert;
using Strings = std::vector<std::string>;

namespace {

constexpr double kClosedY = 768;
constexpr double kOpenY = 768 - 548;

class ZLMoreUtilTest : public shelf_testing::ShelfFixture {
 protected:
  IconTile* tile(int i) const { return dynamic_cast<IconTile*>(shelf()->tiles()->getChildAt(i)); }
  int tileCount() const { return shelf()->tiles() ? shelf()->tiles()->numChildren() : 0; }
  UIMoreAlert* alertOnTop() {
    auto* top = stage().getChildAt(stage().numChildren() - 1);
    return dynamic_cast<UIMoreAlert*>(top);
  }
  // Lets the run clock pass in whole frames.
  void wait(double ms) { loop().advance(ms); }
};

TEST_F(ZLMoreUtilTest, TheFirstOpeningAsksForTheCatalogueAndFillsTheShelf) {
  server.reply("/api/", catalogue(3));
  server.delayed("/img/0.png", std::chrono::milliseconds(150),
                 testing_support::TestServer::picture("png", 150, 150, 0xFF0288D1));
  server.delayed("/img/1.png", std::chrono::milliseconds(150), "not a picture");
  server.delayed("/img/2.png", std::chrono::milliseconds(600),
                 testing_support::TestServer::picture("png", 120, 90, 0xFFFF7043));
  setMore();
  ASSERT_NE(shelf(), nullptr);
  EXPECT_EQ(shelf()->parent(), &stage());
  EXPECT_EQ(shelf()->y, kClosedY);
  EXPECT_FALSE(shelf()->expand());

  pullTab(-60);
  EXPECT_TRUE(shelf()->expand());
  EXPECT_EQ(shelf()->icon()->curentFrame(), 2);

  // The spinner turns in the middle of the shelf, moving with it.
  auto* spinner = ZLMoreUtil::preloader();
  ASSERT_NE(spinner, nullptr);
  EXPECT_EQ(spinner->parent(), shelf());
  EXPECT_EQ(spinner->x, 512);
  EXPECT_EQ(spinner->y, 150);
  EXPECT_TRUE(spinner->isPlaying());
  EXPECT_TRUE(ZLMoreUtil::timing());
  frames(31);
  EXPECT_EQ(shelf()->y, kOpenY);

  // The title's spaces go out encoded.
  ASSERT_TRUE(server.waitForRequests(1));
  ASSERT_TRUE(deliverUntil([&] { return tileCount() == 3; }));
  const auto api = requestsTo("/api/");
  ASSERT_EQ(api.size(), 1u);
  EXPECT_EQ(api[0].target, "/api/?appName=pip%20-%20kin&lang=en");
  EXPECT_FALSE(ZLMoreUtil::timing());  // the time-out ends with its reply

  // Hidden until the first picture reports; the spinner waits for the last one.
  EXPECT_FALSE(shelf()->tiles()->visible);
  ASSERT_TRUE(deliverUntil([&] { return shelf()->tiles()->visible; }));
  EXPECT_NE(ZLMoreUtil::preloader(), nullptr);
  ASSERT_TRUE(deliverUntil([] { return ZLMoreUtil::preloader() == nullptr; }));
  for (int i = 0; i < shelf()->numChildren(); ++i) {
    EXPECT_EQ(dynamic_cast<org::tuv::shapes::PreloaderShape*>(shelf()->getChildAt(i)), nullptr);
  }

  // The failed picture leaves its tile empty; the others show picture, shadow, glow,
  // plate and name.
  EXPECT_EQ(tile(0)->numChildren(), 5);
  EXPECT_EQ(tile(1)->numChildren(), 0);
  EXPECT_EQ(tile(2)->numChildren(), 5);
  EXPECT_EQ(tile(2)->getChildAt(2)->width(), 120);
  EXPECT_EQ(tile(2)->getChildAt(2)->x, -60);

  settle();
  EXPECT_EQ(actions(), (Strings{"openAppCatalog", "showApp app0", "showApp app2"}));

  // The time-out's moment passes without a word.
  wait(21000);
  EXPECT_EQ(ZLMoreUtil::dialog(), nullptr);
  EXPECT_EQ(tileCount(), 3);
}

TEST_F(ZLMoreUtilTest, RowsBoardsAndScrollingFollowTheNumberOfApplications) {
  struct Case {
    int apps;
    int boards;
    double lastX, lastY;  // where the last tile stands
    double topAfterDrag;  // the content's y after a long drag upwards
  };
  const Case cases[] = {
      {8, 3, 870, 390, 0},
      {9, 4, 150, 615, 548 - (3 * 223 + 40 + 228 - 40)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.apps);
    ZLMoreUtil::resetForTests();
    serveCatalogue(c.apps);
    setMore();
    openShelf();
    ASSERT_TRUE(deliverUntil([] { return ZLMoreUtil::preloader() == nullptr; }));
    EXPECT_EQ(shelf()->boards()->numChildren(), c.boards);
    ASSERT_EQ(tileCount(), c.apps);
    EXPECT_EQ(tile(c.apps - 1)->x, c.lastX);
    EXPECT_EQ(tile(c.apps - 1)->y, c.lastY);
    EXPECT_EQ(shelf()->tiles()->getChildIndex(tile(0)), 0);

    // A drag that starts on a tile and goes far up.
    press(150, kOpenY + 165);
    for (int step = 1; step <= 10; ++step) move(150, kOpenY + 165 - 70 * step);
    release(150, kOpenY + 165 - 700);
    EXPECT_EQ(shelf()->holder()->y, c.topAfterDrag);
    EXPECT_EQ(shelf()->holder()->x, 0);
    settle();
  }
}

TEST_F(ZLMoreUtilTest, ALongCatalogueHoldsOnlyTheTilesNearTheView) {
  constexpr int kApps = 10000;
  std::string apps;
  for (int i = 0; i < kApps; ++i) {
    const std::string id = std::to_string(i);
    apps += std::string(i ? "," : "") + R"({"appName":"app)" + id + R"(","image":")" +
            server.url("/img/0.png") + R"(","displayName":"Game )" + id +
            R"(","link":"https://example.org/app)" + id + R"("})";
  }
  server.chunked("/api/", R"({"campaignName":"More games","apps":[)" + apps + "]}");
  servePicture(0);
  setMore();
  openShelf();
  ASSERT_TRUE(deliverUntil([] { return ZLMoreUtil::preloader() == nullptr; }));

  // Every tile made stands near the view, the one at the view's middle among them; each
  // shows its own application, and only theirs are asked for.
  constexpr int kMostTiles = 40;
  auto checkNearTheView = [&](const char* where) {
    SCOPED_TRACE(where);
    const double top = -shelf()->holder()->y;
    ASSERT_GT(tileCount(), 0);
    EXPECT_LE(tileCount(), kMostTiles);
    EXPECT_LE(shelf()->boards()->numChildren(), 12);
    bool middle = false;
    int previous = -1;
    for (int i = 0; i < tileCount(); ++i) {
      const int row = static_cast<int>((tile(i)->y - 165) / 225);
      const int index = 4 * row + static_cast<int>((tile(i)->x - 150) / 240);
      EXPECT_EQ(tile(i)->appName, "app" + std::to_string(index));
      EXPECT_GT(index, previous);  // in the catalogue's order
      previous = index;
      EXPECT_LT(std::abs(tile(i)->y - (top + 274)), 274 + 3 * 225);
      if (std::abs(tile(i)->y - (top + 274)) < 225) middle = true;
    }
    EXPECT_TRUE(middle);
  };
  checkNearTheView("opened");
  const size_t asked = requestsTo("/img/0.png").size();
  EXPECT_EQ(asked, static_cast<size_t>(tileCount()));

  // Dragged down the catalogue a finger's length at a time, it makes the tiles that come
  // near and lets go of those left behind.
  for (int drag = 0; drag < 20; ++drag) {
    press(512, kOpenY + 450);
    for (int step = 1; step <= 6; ++step) move(512, kOpenY + 450 - 50 * step);
    release(512, kOpenY + 150);
  }
  EXPECT_EQ(shelf()->holder()->y, -20 * 300);
  checkNearTheView("dragged 6000 pixels");

  // The content still ends where all of it would: dragged to the end, the last
  // application shows at the bottom.
  press(390, kOpenY + 165);
  move(390, -1e6);
  release(390, -1e6);
  // From the first board's top to the last row's plates.
  EXPECT_EQ(shelf()->holder()->y, 548 - (165 + 225 * 2499 + 120 - 40));
  checkNearTheView("at the end");
  EXPECT_EQ(tile(tileCount() - 1)->appName, "app9999");
  settle();

  // Back at the top, the first applications are made again but not reported again.
  press(390, kOpenY + 165);  // on a tile: past the last board there is only the wall
  move(390, 1e6);
  release(390, 1e6);
  EXPECT_EQ(shelf()->holder()->y, 0);
  checkNearTheView("back at the top");
  settle();
  const auto reported = actions();
  EXPECT_EQ(std::count(reported.begin(), reported.end(), "showApp app0"), 1);
  // Pictures were asked for of the rows that came near the view, not of all 2,500.
  EXPECT_LE(requestsTo("/img/0.png").size(), 250u);
}

TEST_F(ZLMoreUtilTest, ClosingAndOpeningAgainAsksNothingMore) {
  serveCatalogue(2);
  setMore();
  openShelf();
  ASSERT_TRUE(deliverUntil([] { return ZLMoreUtil::preloader() == nullptr; }));
  settle();

  closeShelf();
  EXPECT_EQ(shelf()->y, kClosedY);
  EXPECT_FALSE(shelf()->expand());
  EXPECT_EQ(shelf()->icon()->curentFrame(), 1);
  openShelf();
  EXPECT_EQ(shelf()->y, kOpenY);
  EXPECT_EQ(ZLMoreUtil::preloader(), nullptr);
  EXPECT_FALSE(ZLMoreUtil::requesting());
  settle();
  EXPECT_EQ(requestsTo("/api/").size(), 1u);
  EXPECT_EQ(actions(), (Strings{"openAppCatalog", "showApp app0", "showApp app1"}));
}

TEST_F(ZLMoreUtilTest, OpeningAgainDuringTheRequestStartsNothingNew) {
  platform::HttpClient::setTimeouts(
      {std::chrono::milliseconds(2000), std::chrono::seconds(10), std::chrono::seconds(10)});
  server.delayed("/api/", std::chrono::milliseconds(1000), catalogue(1));
  servePicture(0);
  setMore();
  openShelf();
  auto* spinner = ZLMoreUtil::preloader();
  closeShelf();
  openShelf();
  EXPECT_EQ(ZLMoreUtil::preloader(), spinner);
  EXPECT_EQ(shelf()->numChildren(), 6);  // back, content, plank, tab, mask and one spinner
  ASSERT_TRUE(deliverUntil([&] { return tileCount() == 1; }));
  settle();
  EXPECT_EQ(requestsTo("/api/").size(), 1u);
  EXPECT_EQ(actions(), (Strings{"openAppCatalog", "showApp app0"}));
}

TEST_F(ZLMoreUtilTest, APressOpensTheLinkOnlyWhenItEndsOnTheTileItBegan) {
  struct Case {
    const char* what;
    std::vector<std::pair<double, double>> path;  // press, moves, release (stage points)
    bool opens;
  };
  // Tile 1 stands at (390, 165) in the content, which is 220 down when the shelf is open.
  const std::vector<Case> cases = {
      {"a tap", {{390, 385}, {390, 385}}, true},
      {"dragged with the content", {{390, 385}, {390, 345}, {390, 305}, {390, 285}}, true},
      {"slid off to the side first", {{390, 385}, {500, 385}, {600, 385}, {630, 385}}, false},
      {"slid off and back", {{390, 385}, {520, 385}, {390, 385}, {390, 385}}, false},
  };
  serveCatalogue(9);
  setMore();
  openShelf();
  ASSERT_TRUE(deliverUntil([] { return ZLMoreUtil::preloader() == nullptr; }));
  settle();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    shelf()->holder()->y = 0;
    log.clear();
    const size_t before = requestsTo("/stats/").size();

    press(c.path.front().first, c.path.front().second);
    EXPECT_TRUE(tile(1)->glow()->visible);
    for (size_t i = 1; i + 1 < c.path.size(); ++i) move(c.path[i].first, c.path[i].second);
    release(c.path.back().first, c.path.back().second);
    EXPECT_FALSE(tile(1)->glow()->visible);
    settle();

    EXPECT_EQ(logged("sound start org.tuv.utils.morebtn.IconTile__sound").size(), 1u);
    EXPECT_EQ(logged("open-url "),
              c.opens ? Strings{"open-url https://example.org/app1"} : Strings{});
    const auto stats = requestsTo("/stats/");
    ASSERT_EQ(stats.size(), before + (c.opens ? 1 : 0));
    if (c.opens) {
      const auto& p = stats.back().params;
      EXPECT_EQ(p.find("actions[0][actionType]")->second, "clickApp");
      EXPECT_EQ(p.find("actions[0][targetAppName]")->second, "app1");
    }
  }
}

TEST_F(ZLMoreUtilTest, TheTabMovesTheShelfOnlyPastFiftyPixels) {
  struct Case {
    bool open;  // before the drag
    double dy;
    bool openAfter;
  };
  const Case cases[] = {
      {false, -50, false}, {false, -51, true}, {true, 50, true},  {true, 51, false},
      {false, 51, false},  {true, -51, true},  {false, 0, false},
  };
  server.delayed("/api/", std::chrono::seconds(30), "{}");  // the catalogue plays no part
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.dy) + (c.open ? " open" : " closed"));
    ZLMoreUtil::resetForTests();
    setMore();
    if (c.open) openShelf();
    ASSERT_EQ(shelf()->expand(), c.open);
    dragTab(c.dy);
    EXPECT_EQ(shelf()->expand(), c.openAfter);
    EXPECT_EQ(shelf()->y, c.openAfter ? kOpenY : kClosedY);
    EXPECT_EQ(shelf()->icon()->curentFrame(), c.openAfter ? 2 : 1);
  }
}

TEST_F(ZLMoreUtilTest, AGestureAtAnyPointOfASlideEndsItOpenOrClosed) {
  server.delayed("/api/", std::chrono::seconds(30), "{}");  // the catalogue plays no part
  // Every frame of a half-second slide, both ways, and a drag up or down on the tab there:
  // up leaves the shelf open, down closed, wherever the slide had got to.
  for (const bool opening : {true, false}) {
    for (int frame = 0; frame <= 31; ++frame) {
      for (const double dy : {-60.0, 60.0}) {
        SCOPED_TRACE(std::string(opening ? "opening" : "closing") + ", frame " +
                     std::to_string(frame) + ", drag " + std::to_string(dy));
        ZLMoreUtil::resetForTests();
        setMore();
        if (!opening) openShelf();
        pullTab(opening ? -60 : 60);
        frames(frame);
        pullTab(dy);
        frames(31);
        const bool open = dy < 0;
        EXPECT_EQ(shelf()->expand(), open);
        EXPECT_EQ(shelf()->y, open ? kOpenY : kClosedY);
        EXPECT_EQ(shelf()->icon()->curentFrame(), open ? 2 : 1);
      }
    }
  }
}

TEST_F(ZLMoreUtilTest, AFingerThatFollowsTheRisingTabDoesNotCloseTheShelf) {
  server.delayed("/api/", std::chrono::seconds(30), "{}");
  setMore();
  pullTab(-60);
  frames(3);
  // The shelf rises fast under a finger that goes up slowly: on the shelf the finger moves
  // down by far more than the gesture's fifty pixels, on the stage it moves up.
  double y = shelf()->y - 20;
  press(512, y);
  for (int i = 0; i < 20; ++i) {
    frames(1);
    y -= 2;
    move(512, y);
  }
  release(512, y);
  frames(31);
  EXPECT_TRUE(shelf()->expand());
  EXPECT_EQ(shelf()->y, kOpenY);
}

TEST_F(ZLMoreUtilTest, AFingerLiftedAnywhereEndsTheTabGesture) {
  server.delayed("/api/", std::chrono::seconds(30), "{}");
  setMore();
  press(512, kClosedY - 20);
  move(512, kClosedY - 30);
  release(100, 300);  // off the tab
  platform::Input::hover(100, 200);
  platform::Input::hover(512, 100);
  frames(31);
  EXPECT_FALSE(shelf()->expand());
  EXPECT_EQ(shelf()->y, kClosedY);
  EXPECT_TRUE(requestsTo("/api/").empty());
}

TEST_F(ZLMoreUtilTest, AServerThatCannotBeReachedGetsTheAlertInTheDevicesLanguage) {
  struct Case {
    std::string lang;
    std::string text;
  };
  const Case cases[] = {
      {"ru", "Не удается подключиться к серверу"},
      {"en", "Could not establish connection to server"},
      {"de", "Es ist nicht möglich, mit dem Server verbunden"},
      {"fr", "Could not establish connection to server"},
  };
  testing_support::RefusingPort refusing;
  platform::Settings::setApiUrl(refusing.url());
  for (const auto& c : cases) {
    SCOPED_TRACE(c.lang);
    ZLMoreUtil::resetForTests();
    setMore(c.lang);
    openShelf();
    ASSERT_TRUE(deliverUntil([] { return ZLMoreUtil::dialog() != nullptr; }));
    auto* alert = alertOnTop();
    ASSERT_EQ(alert, ZLMoreUtil::dialog());
    EXPECT_EQ(alert->text(), c.text);
    EXPECT_EQ(ZLMoreUtil::preloader(), nullptr);
    EXPECT_FALSE(ZLMoreUtil::timing());
    // It covers the stage, its box 100 pixels below the middle.
    const auto b = alert->getBounds(&stage());
    EXPECT_EQ(b.width, 1024);
    EXPECT_EQ(b.height, 768);
    const auto box = alert->getChildAt(1)->getBounds(&stage());
    EXPECT_EQ(box.x, 512 - 341 / 2.0);
    EXPECT_EQ(box.y, 384 - 91 + 100);
    EXPECT_EQ(shelf()->y, kOpenY);  // behind it, still open

    // A press anywhere takes it away and slides the shelf down; the arrow stays.
    press(20, 20);
    release(20, 20);
    frames(31);
    EXPECT_EQ(ZLMoreUtil::dialog(), nullptr);
    EXPECT_EQ(alertOnTop(), nullptr);
    EXPECT_EQ(shelf()->y, kClosedY);
    EXPECT_FALSE(shelf()->expand());
    EXPECT_EQ(shelf()->icon()->curentFrame(), 2);
  }

  // The next opening asks again.
  const size_t asked = logged("http GET " + refusing.url("/api/")).size();
  pullTab(-60);
  EXPECT_NE(ZLMoreUtil::preloader(), nullptr);
  EXPECT_EQ(logged("http GET " + refusing.url("/api/")).size(), asked + 1);
  ASSERT_TRUE(deliverUntil([] { return ZLMoreUtil::dialog() != nullptr; }));
}

TEST_F(ZLMoreUtilTest, AServerThatSaysNothingGetsTheAlertAfterTwentySecondsOnce) {
  platform::HttpClient::setTimeouts(
      {std::chrono::milliseconds(2000), std::chrono::seconds(120), std::chrono::seconds(120)});
  server.hang("/api/");
  setMore();
  openShelf();
  ASSERT_TRUE(server.waitForRequests(1));
  wait(20000 - 31 * 1000.0 / 60 - 20);
  EXPECT_EQ(ZLMoreUtil::dialog(), nullptr);
  EXPECT_NE(ZLMoreUtil::preloader(), nullptr);
  wait(40);
  ASSERT_NE(ZLMoreUtil::dialog(), nullptr);
  EXPECT_EQ(ZLMoreUtil::preloader(), nullptr);
  EXPECT_FALSE(ZLMoreUtil::requesting());

  // Once: the dismissed alert does not come back.
  press(20, 20);
  release(20, 20);
  wait(45000);
  EXPECT_EQ(ZLMoreUtil::dialog(), nullptr);
}

TEST_F(ZLMoreUtilTest, AFailedRequestDoesNotSilenceTheTimeOutOfALaterOne) {
  platform::HttpClient::setTimeouts(
      {std::chrono::milliseconds(2000), std::chrono::seconds(120), std::chrono::seconds(120)});
  testing_support::RefusingPort refusing;
  platform::Settings::setApiUrl(refusing.url());
  setMore();
  openShelf();
  ASSERT_TRUE(deliverUntil([] { return ZLMoreUtil::dialog() != nullptr; }));
  press(20, 20);
  release(20, 20);
  frames(31);

  server.hang("/api/");
  platform::Settings::setApiUrl(server.url());
  openShelf();
  ASSERT_TRUE(server.waitForRequests(1));
  EXPECT_EQ(ZLMoreUtil::dialog(), nullptr);
  wait(20000);
  EXPECT_NE(ZLMoreUtil::dialog(), nullptr);
}

TEST_F(ZLMoreUtilTest, AnEmptyListShowsTheHeadingOnOneBoardAndStopsTheSpinner) {
  server.reply("/api/", R"({"campaignName":"Nothing yet","apps":[]})");
  setMore();
  openShelf();
  ASSERT_TRUE(deliverUntil([] { return ZLMoreUtil::data().has_value(); }));
  EXPECT_EQ(ZLMoreUtil::preloader(), nullptr);
  EXPECT_EQ(shelf()->boards()->numChildren(), 1);
  EXPECT_EQ(tileCount(), 0);
  ASSERT_NE(shelf()->heading(), nullptr);
  EXPECT_EQ(shelf()->heading()->parent(), shelf());
  EXPECT_EQ(ZLMoreUtil::dialog(), nullptr);

  closeShelf();
  openShelf();
  settle();
  EXPECT_EQ(requestsTo("/api/").size(), 1u);
}

TEST_F(ZLMoreUtilTest, AReplyThatIsNoCatalogueFailsAtOnce) {
  const std::string replies[] = {
      "Service Unavailable",
      R"({"campaignName":"x"})",
      R"({"campaignName":"x","apps":[{"appName":"a","image":"i","displayName":"d"}]})",
  };
  for (const auto& reply : replies) {
    SCOPED_TRACE(reply);
    ZLMoreUtil::resetForTests();
    server.reply("/api/", reply);
    setMore();
    openShelf();
    ASSERT_TRUE(deliverUntil([] { return ZLMoreUtil::dialog() != nullptr; }));
    EXPECT_EQ(ZLMoreUtil::preloader(), nullptr);
    EXPECT_FALSE(ZLMoreUtil::timing());
    EXPECT_EQ(tileCount(), 0);

    // Dismissed, the next opening asks again.
    const size_t asked = requestsTo("/api/").size();
    press(20, 20);
    release(20, 20);
    frames(31);
    openShelf();
    ASSERT_TRUE(deliverUntil([] { return ZLMoreUtil::dialog() != nullptr; }));
    EXPECT_EQ(requestsTo("/api/").size(), asked + 1);
  }
}

TEST_F(ZLMoreUtilTest, ALateAnswerAfterDisposeBuildsNothingAndShowsNothing) {
  // A late catalogue: nothing to fill.
  server.delayed("/api/", std::chrono::milliseconds(200), catalogue(2));
  setMore();
  pullTab(-60);
  ZLMoreUtil::dispose();
  EXPECT_EQ(shelf(), nullptr);
  EXPECT_EQ(ZLMoreUtil::preloader(), nullptr);
  EXPECT_EQ(stage().numChildren(), 0);
  ASSERT_TRUE(settle());
  EXPECT_EQ(stage().numChildren(), 0);
  EXPECT_TRUE(requestsTo("/img/0.png").empty());
  EXPECT_FALSE(ZLMoreUtil::requesting());

  // A late error: no alert.
  testing_support::RefusingPort refusing;
  platform::Settings::setApiUrl(refusing.url());
  setMore();
  pullTab(-60);
  ZLMoreUtil::dispose();
  ASSERT_TRUE(settle());
  EXPECT_EQ(ZLMoreUtil::dialog(), nullptr);
  EXPECT_EQ(stage().numChildren(), 0);

  // The menu built again before the catalogue comes: it fills the new shelf, which then
  // asks for nothing.
  platform::Settings::setApiUrl(server.url());
  server.delayed("/api/", std::chrono::milliseconds(200), catalogue(2));
  servePicture(0);
  servePicture(1);
  setMore();
  pullTab(-60);
  ZLMoreUtil::dispose();
  setMore();
  ASSERT_TRUE(deliverUntil([&] { return tileCount() == 2; }));
  openShelf();
  EXPECT_EQ(ZLMoreUtil::preloader(), nullptr);
  settle();
  EXPECT_EQ(requestsTo("/api/").size(), 2u);
}

TEST_F(ZLMoreUtilTest, AFailureOfTheLeftMenusRequestAlertsOnlyAShelfThatWaitsForIt) {
  struct Case {
    const char* what;
    bool refused;      // the server cannot be reached; else it replies with no catalogue
    bool openedAgain;  // the rebuilt menu's shelf is opened while the request runs
  };
  const Case cases[] = {
      {"a late reply that is no catalogue", false, false},
      {"a late connection error", true, false},
      {"a reply awaited by the new shelf", false, true},
      {"an error awaited by the new shelf", true, true},
  };
  testing_support::RefusingPort refusing;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ZLMoreUtil::resetForTests();
    server.delayed("/api/", std::chrono::milliseconds(200), "Service Unavailable");
    platform::Settings::setApiUrl(c.refused ? refusing.url() : server.url());
    setMore();
    pullTab(-60);
    ZLMoreUtil::dispose();
    setMore();  // the menu built again
    if (c.openedAgain) openShelf();
    ASSERT_TRUE(deliverUntil([] { return !ZLMoreUtil::requesting(); }));
    settle();
    frames(31);
    EXPECT_EQ(ZLMoreUtil::preloader(), nullptr);
    EXPECT_FALSE(ZLMoreUtil::timing());
    if (!c.openedAgain) {
      // The new menu is left as it was: closed, nothing over it.
      EXPECT_EQ(ZLMoreUtil::dialog(), nullptr);
      EXPECT_EQ(alertOnTop(), nullptr);
      EXPECT_EQ(shelf()->y, kClosedY);
      // Its first opening asks for itself, and learns of the failure.
      openShelf();
      ASSERT_TRUE(deliverUntil([] { return ZLMoreUtil::dialog() != nullptr; }));
    } else {
      EXPECT_NE(ZLMoreUtil::dialog(), nullptr);
      EXPECT_EQ(alertOnTop(), ZLMoreUtil::dialog());
      EXPECT_EQ(shelf()->y, kOpenY);
    }
  }
}

TEST_F(ZLMoreUtilTest, OnlyWebAddressesOfTheCatalogueAreFetchedOrOpened) {
  const std::string apps[] = {
      R"({"appName":"a","image":")" + server.url("/img/0.png") +
          R"j(","displayName":"A","link":"javascript:alert(1)"})j",
      R"({"appName":"b","image":"file:///etc/passwd","displayName":"B","link":"https://b/"})"};
  server.reply("/api/", R"({"campaignName":"x","apps":[)" + apps[0] + "," + apps[1] + "]}");
  servePicture(0);
  setMore();
  openShelf();
  // The local file counts as a picture that failed: its tile stays empty.
  ASSERT_TRUE(deliverUntil([] { return ZLMoreUtil::preloader() == nullptr; }));
  EXPECT_EQ(tile(0)->numChildren(), 5);
  EXPECT_EQ(tile(1)->numChildren(), 0);

  press(150, kOpenY + 165);
  release(150, kOpenY + 165);
  settle();
  EXPECT_TRUE(logged("open-url").empty());
  EXPECT_NE(std::find(traces.begin(), traces.end(), "navigateToURL refused: javascript:alert(1)"),
            traces.end());
  EXPECT_EQ(actions(), (Strings{"clickApp a", "openAppCatalog", "showApp a"}));
}

}  // namespace
