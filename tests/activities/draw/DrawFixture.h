#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "activities/draw/DrawSymbols.h"
#include "activities/draw/HitPoint.h"
#include "activities/draw/TracingPage.h"
#include "assets/classes/ShellSymbols.h"
#include "audio/SounManager.h"
#include "audio/Sounds.h"
#include "lang/Language.h"
#include "platform/display/Symbols.h"
#include "platform/input/Input.h"
#include "platform/library/Library.h"
#include "platform/render/BitmapData.h"
#include "platform/system/Log.h"
#include "platform/system/Settings.h"
#include "tests/support/PlatformFixture.h"
#include "tests/support/RecordedLog.h"

namespace testing_support {

using Path = std::vector<platform::Point>;

// The asset library with the tracing game's classes, the sound player and the event log,
// set up afresh for each test and cleared after it.
class DrawFixture : public PlatformFixture, protected RecordedLog {
 protected:
  void SetUp() override {
    PlatformFixture::SetUp();
    platform::Settings::setApplicationDirectory(std::string(PIPKIN_SOURCE_DIR) + "/assets");
    platform::Symbols::clear();
    platform::Library::load(platform::Settings::applicationDirectory());
    registerShellSymbols();
    registerDrawSymbols();
    cls::sounds::Sounds::resetForTests();
    cls::lang::Language::resetForTests();
    startRecording();
  }
  void TearDown() override {
    stopRecording();
    PlatformFixture::TearDown();
    platform::Symbols::clear();
  }

  // The stage of a layout: 1024 x 768 or 480 x 320.
  void useStage(bool ipad) { loop().reset(ipad ? 1024 : 480, ipad ? 768 : 320); }

  // The centre lines of a page's digit in page coordinates, stroke by stroke, as the art
  // was drawn from them.
  static std::vector<Path> centreLines(const std::string& pageClass, int page) {
    std::ifstream in(std::string(PIPKIN_TEST_DATA_DIR) + "/activities/draw/centre_lines.json");
    const auto doc = nlohmann::json::parse(in);
    std::vector<Path> strokes;
    for (const auto& s : doc.at(pageClass).at(std::to_string(page))) {
      Path p;
      for (const auto& pt : s) p.push_back({pt[0].get<double>(), pt[1].get<double>()});
      strokes.push_back(densify(p, 3));
    }
    return strokes;
  }

  // Points no more than `step` apart along the path, as a finger reports them.
  static Path densify(const Path& p, double step) {
    Path out{p.front()};
    for (size_t i = 1; i < p.size(); ++i) {
      const double dx = p[i].x - p[i - 1].x, dy = p[i].y - p[i - 1].y;
      const int n = std::max(1, static_cast<int>(std::ceil(std::hypot(dx, dy) / step)));
      for (int k = 1; k <= n; ++k)
        out.push_back({p[i - 1].x + dx * k / n, p[i - 1].y + dy * k / n});
    }
    return out;
  }

  // One stroke of the primary finger along the path: down, a move to every point, up.
  void stroke(const Path& path) {
    platform::Input::touchBegin(0, path.front().x, path.front().y);
    for (const auto& p : path) platform::Input::touchMove(0, p.x, p.y);
    platform::Input::touchEnd(0, path.back().x, path.back().y);
  }
  // A finger pressed and lifted at one point, moving not at all.
  void press(double x, double y) {
    platform::Input::touchBegin(0, x, y);
    platform::Input::touchEnd(0, x, y);
  }
  // A press with one move on the spot: the probe comes to rest there.
  void touchAt(double x, double y) {
    platform::Input::touchBegin(0, x, y);
    platform::Input::touchMove(0, x, y);
    platform::Input::touchEnd(0, x, y);
  }

  // The digit's body as the mask of the drawing sees it, on the stage: a pixel is the
  // digit's when more than half of it is covered.
  struct Body {
    platform::Point origin;  // the stage point of the raster's top-left corner
    int width = 0, height = 0;
    std::vector<bool> inside;

    bool at(double sx, double sy) const {
      const int x = static_cast<int>(std::floor(sx - origin.x));
      const int y = static_cast<int>(std::floor(sy - origin.y));
      return x >= 0 && y >= 0 && x < width && y < height && inside[size_t(y * width + x)];
    }
  };
  static Body bodyOf(cls::interfaces::drawnumbers::TracingPage& page) {
    const platform::DisplayObject* body = page.Num->getChildByName("body");
    EXPECT_NE(body, nullptr);
    Body out;
    if (!body) return out;
    const auto box = body->getBounds(body);
    out.origin = body->localToGlobal({0, 0});
    out.width = static_cast<int>(std::ceil(box.right()));
    out.height = static_cast<int>(std::ceil(box.bottom()));
    platform::BitmapData shot(out.width, out.height, true, 0);
    shot.draw(*body);
    out.inside.assign(size_t(out.width * out.height), false);
    for (int y = 0; y < out.height; ++y) {
      for (int x = 0; x < out.width; ++x) {
        out.inside[size_t(y * out.width + x)] = (shot.getPixel32(x, y) >> 24) >= 128;
      }
    }
    return out;
  }

  static std::vector<cls::interfaces::drawnumbers::HitPoint*> hitPoints(
      cls::interfaces::drawnumbers::TracingPage& page) {
    std::vector<cls::interfaces::drawnumbers::HitPoint*> out;
    auto* zone = page.Num->getChild<platform::MovieClip>("NumberZone");
    for (int i = 0; i < zone->numChildren(); ++i) {
      out.push_back(dynamic_cast<cls::interfaces::drawnumbers::HitPoint*>(zone->getChildAt(i)));
    }
    return out;
  }
};

}  // namespace testing_support
