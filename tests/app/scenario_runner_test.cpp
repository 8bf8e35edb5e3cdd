/*
 * Runs short scripts through app::ScenarioRunner on a HeadlessBackend and checks their effect on
 * the stage. It looks at which mouse events reach Pad sprites and on which frame, and how far the
 * run loop's clock moves. It also checks how the stage turns, what settle delivers or warns about,
 * and what shot writes. Script errors arrive as ScriptError carrying the script line, counted from
 * 1, while warnings go to a stream prefixed with the script name and line.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/ScenarioRunner.h"
#include "app/ScenarioScript.h"
#include "platform/backends/headless/HeadlessBackend.h"
#include "platform/display/Sprite.h"
#include "platform/display/Stage.h"
#include "platform/events/MouseEvent.h"
#include "platform/events/StageOrientationEvent.h"
#include "platform/time/RunLoop.h"
#include "tests/support/PlatformFixture.h"

using app::parseScript;
using app::ScriptError;
using namespace platform;
namespace fs = std::filesystem;

namespace {

// Writes down the mouse events that reach it, with the clock.
class Pad : public Sprite {
 public:
  // The filled 100 by 50 rectangle gives mouse hits an area to land on, and the sprite listens for
  // down, move, up and click.
  explicit Pad(std::vector<std::string>* out) : out_(out) {
    graphics().beginFill(0x336699);
    graphics().drawRect(0, 0, 100, 50);
    graphics().endFill();
    for (const auto* type : {&MouseEvent::MOUSE_DOWN, &MouseEvent::MOUSE_MOVE,
                             &MouseEvent::MOUSE_UP, &MouseEvent::CLICK}) {
      addEventListener(*type, this, &Pad::on);
    }
  }
  void on(MouseEvent& e) {
    std::ostringstream s;
    s << RunLoop::instance().frameCount() << " " << name << " " << e.type() << " " << e.stageX
      << "," << e.stageY;
    out_->push_back(s.str());
  }

 private:
  std::vector<std::string>* out_;
};

class ScenarioRunnerTest : public testing_support::PlatformFixture {
 protected:
  void run(const std::string& script) { runner.run(parseScript(script)); }
  std::shared_ptr<Pad> pad(const std::string& name, double x, double y) {
    auto p = std::make_shared<Pad>(&events);
    p->name = name;
    p->x = x;
    p->y = y;
    return p;
  }

  HeadlessBackend backend;
  std::ostringstream warnings;
  // Members are built in declaration order, so the backend and warnings stream exist before the
  // runner that takes them.
  app::ScenarioRunner runner{backend, "test.script", warnings};
  std::vector<std::string> events;  // "FRAME NAME TYPE X,Y"
};

TEST_F(ScenarioRunnerTest, TapPressesAndReleasesOneFrameApart) {
  stage().addChild(pad("a", 0, 0));
  run("tap 10 20");
  EXPECT_EQ(events, (std::vector<std::string>{"0 a mouseDown 10,20", "1 a mouseUp 10,20",
                                              "1 a click 10,20"}));
  // The press comes on frame 0 and the release one frame later, leaving the clock exactly one
  // frame on.
  EXPECT_DOUBLE_EQ(loop().now(), RunLoop::FRAME_MS);
}

TEST_F(ScenarioRunnerTest, TapByNameFindsTheFirstVisibleMatchAndTapsItsCentre) {
  auto hidden = pad("btn", 0, 0);
  hidden->visible = false;
  auto shown = pad("btn", 200, 100);
  auto menu = pad("menu", 0, 200);
  auto child = pad("btn", 50, 10);  // menu.btn: centre at 100,235 on the stage
  auto inHidden = pad("deep", 0, 0);
  hidden->addChild(inHidden);
  menu->addChild(child);
  stage().addChild(hidden);
  stage().addChild(shown);
  stage().addChild(menu);
  // The hidden btn is skipped, so the first match is the one at 200,100 with centre 250,125; the
  // dotted name looks for btn among menu's children.
  run("tap @btn\ntap @menu.btn");
  EXPECT_EQ(events,
            (std::vector<std::string>{
                "0 btn mouseDown 250,125", "1 btn mouseUp 250,125", "1 btn click 250,125",
                // the child hears its own events, and they bubble to the menu
                "1 btn mouseDown 100,235", "1 menu mouseDown 100,235", "2 btn mouseUp 100,235",
                "2 menu mouseUp 100,235", "2 btn click 100,235", "2 menu click 100,235"}));
  const auto cases = {"@deep", "@nothing", "@menu.nothing", "@btn.btn"};
  for (const char* name : cases) {
    try {
      run(std::string("wait 1\ntap ") + name);
      ADD_FAILURE() << "tapped " << name;
    } catch (const ScriptError& e) {
      EXPECT_EQ(e.line(), 2);
      EXPECT_EQ(std::string(e.what()), "no visible object named '" + std::string(name + 1) + "'");
    }
  }
  // With a trailing '?' a missing object is passed over, though its frame passes all the
  // same (frames 2 and 3), and a shown one is tapped as before.
  events.clear();
  run("tap @deep?\ntap @menu.nothing?\ntap @menu.btn?");
  EXPECT_EQ(events, (std::vector<std::string>{"4 btn mouseDown 100,235", "4 menu mouseDown 100,235",
                                              "5 btn mouseUp 100,235", "5 menu mouseUp 100,235",
                                              "5 btn click 100,235", "5 menu click 100,235"}));
}

TEST_F(ScenarioRunnerTest, SwipeMovesEveryFrameAndEndsAtTheEndPoint) {
  stage().addChild(pad("a", 0, 0));
  run("swipe 0 0 60 30 50");  // three frames
  // The path from 0,0 to 60,30 is split evenly at 20,10 per frame. The release and click come on
  // the frame of the last move.
  EXPECT_EQ(events, (std::vector<std::string>{"0 a mouseDown 0,0", "1 a mouseMove 20,10",
                                              "2 a mouseMove 40,20", "3 a mouseMove 60,30",
                                              "3 a mouseUp 60,30", "3 a click 60,30"}));
  EXPECT_DOUBLE_EQ(loop().now(), 50);
}

TEST_F(ScenarioRunnerTest, DownMoveUpAndWaitAreWhatTheySay) {
  stage().addChild(pad("a", 0, 0));
  run("down 5 5\nwait 100\nmove 6 7\nup 200 200");
  EXPECT_EQ(events, (std::vector<std::string>{"0 a mouseDown 5,5", "6 a mouseMove 6,7"}))
      << "the release off the pad goes to the stage";
  // The 100 ms wait steps six frames, so the move lands on frame 6 and the clock ends at 100.
  EXPECT_DOUBLE_EQ(loop().now(), 100);
  EXPECT_EQ(loop().frameCount(), 6u);
}

TEST_F(ScenarioRunnerTest, RotateTurnsTheStage) {
  run("rotate upside-down");
  EXPECT_EQ(stage().orientation(), StageOrientation::UPSIDE_DOWN);
  run("rotate landscape-left");
  EXPECT_EQ(stage().orientation(), StageOrientation::ROTATED_LEFT);
}

TEST_F(ScenarioRunnerTest, SettleDeliversFinishedWorkAndWarnsWhenTimeRunsOut) {
  int delivered = 0;
  loop().post([&] { ++delivered; });
  run("settle 100");
  EXPECT_EQ(delivered, 1);
  EXPECT_EQ(loop().now(), 0) << "the clock stands still";
  EXPECT_EQ(warnings.str(), "");

  loop().beginWork();  // a load that never finishes
  run("\nsettle 20");
  loop().endWork();
  EXPECT_EQ(warnings.str(), "test.script:2: settle: work still pending after 20 ms\n");
}

TEST_F(ScenarioRunnerTest, ShotWritesThePngOfTheStageOrFailsOnItsLine) {
  const fs::path dir = fs::temp_directory_path() / ("pipkin-shot-" + std::to_string(::getpid()));
  fs::create_directories(dir);
  const std::string file = (dir / "stage.png").string();
  stage().addChild(pad("a", 10, 10));
  run("shot " + file);
  std::ifstream png(file, std::ios::binary);
  unsigned char head[24] = {};
  png.read(reinterpret_cast<char*>(head), sizeof head);
  // A PNG starts with one byte and then the letters PNG. Its IHDR chunk stores width and height as
  // big-endian 32-bit values at bytes 16 and 20, here expected to be 480 by 320.
  EXPECT_EQ(std::string(reinterpret_cast<char*>(head + 1), 3), "PNG");
  EXPECT_EQ((head[16] << 24 | head[17] << 16 | head[18] << 8 | head[19]), 480);
  EXPECT_EQ((head[20] << 24 | head[21] << 16 | head[22] << 8 | head[23]), 320);

  const std::string bad = (dir / "no-such-dir" / "x.png").string();
  try {
    // The blank line makes shot the third line, which the error reports.
    run("wait 0\n\nshot " + bad);
    ADD_FAILURE() << "wrote into a missing directory";
  } catch (const ScriptError& e) {
    EXPECT_EQ(e.line(), 3);
    EXPECT_EQ(std::string(e.what()), "cannot write '" + bad + "'");
  }
  fs::remove_all(dir);
}

}  // namespace
