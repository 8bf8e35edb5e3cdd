// The timeline rules of platform/display/TIMELINE.md, each told as a golden trace.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/display/MovieClip.h"
#include "platform/display/Shape.h"
#include "platform/display/Symbols.h"
#include "platform/time/RunLoop.h"
#include "platform/time/Timer.h"
#include "platform/tween/TweenLite.h"
#include "tests/support/Golden.h"
#include "tests/support/PlatformFixture.h"

using namespace platform;

namespace {

std::vector<std::string>* gTrace = nullptr;

void note(const std::string& line) {
  gTrace->push_back("[frame " + std::to_string(RunLoop::instance().frameCount()) + "] " + line);
}

// A timeline of `frames` empty frames with the given labels.
std::shared_ptr<TimelineDef> timeline(const std::string& name, int frames,
                                      std::vector<FrameLabel> labels = {}) {
  auto def = std::make_shared<TimelineDef>();
  def->symbol = name;
  def->totalFrames = frames;
  def->labels = std::move(labels);
  return def;
}

// A clip whose scripts note their frame; `stops` lists the frames whose scripts also stop.
class ScriptedClip : public MovieClip {
 public:
  ScriptedClip(std::string label, std::shared_ptr<const TimelineDef> def, std::vector<int> scripted,
               std::vector<int> stops = {})
      : MovieClip(std::move(def)), label_(std::move(label)) {
    for (int f : scripted) {
      const bool stops_here = std::find(stops.begin(), stops.end(), f) != stops.end();
      addFrameScript(f - 1, [this, f, stops_here] {
        note(label_ + " script " + std::to_string(f) + (stops_here ? " (stop)" : ""));
        if (stops_here) stop();
      });
    }
  }
  void where() { note(label_ + " on " + std::to_string(currentFrame())); }

 private:
  std::string label_;
};

class TimelineTest : public testing_support::PlatformFixture {
 protected:
  void SetUp() override {
    PlatformFixture::SetUp();
    gTrace = &lines;
  }
  void TearDown() override {
    gTrace = nullptr;
    PlatformFixture::TearDown();
  }
  // Runs n frames, noting where the clip is after each.
  void watch(ScriptedClip& clip, int n) {
    for (int i = 0; i < n; ++i) {
      frames(1);
      clip.where();
    }
  }
  std::vector<std::string> lines;
};

TEST_F(TimelineTest, PlayingRunsEachScriptOnEntryAndWrapsToFrameOne) {
  auto clip = std::make_shared<ScriptedClip>("clip", timeline("c", 5), std::vector<int>{1, 3, 5});
  stage().addChild(clip);
  note("created on " + std::to_string(clip->currentFrame()));
  watch(*clip, 8);
  testing_support::expectGolden("platform/golden/play_and_wrap.txt", lines);
}

TEST_F(TimelineTest, AClipStoppedOnFrameOnePlaysOnePassAndRestsThere) {
  auto clip = std::make_shared<ScriptedClip>("sheep", timeline("s", 4), std::vector<int>{1},
                                             std::vector<int>{1});
  stage().addChild(clip);
  watch(*clip, 3);
  note("play() right after creation is undone by the frame-1 stop:");
  auto fresh = std::make_shared<ScriptedClip>("fresh", timeline("f", 4), std::vector<int>{1},
                                              std::vector<int>{1});
  fresh->play();
  watch(*fresh, 2);
  note("gotoAndPlay(2):");
  clip->gotoAndPlay(2);
  clip->where();
  watch(*clip, 5);
  testing_support::expectGolden("platform/golden/stop_on_first_frame.txt", lines);
}

// stop() and play() take hold at the next frame, whether the clip was stopped by a script,
// from outside, or by a jump, and a clip of one frame never moves.
TEST_F(TimelineTest, StopAndPlayTakeHoldAtTheNextFrame) {
  auto clip = std::make_shared<ScriptedClip>("clip", timeline("c", 6), std::vector<int>{3},
                                             std::vector<int>{3});
  auto single = std::make_shared<ScriptedClip>("single", timeline("one", 1), std::vector<int>{});
  stage().addChild(clip);
  stage().addChild(single);
  watch(*clip, 3);  // rests on the stop of frame 3
  note("play():");
  clip->play();
  watch(*clip, 2);
  note("stop() from outside, then play() a frame later:");
  clip->stop();
  watch(*clip, 1);
  clip->play();
  watch(*clip, 1);
  note("gotoAndStop(2), then play():");
  clip->gotoAndStop(2);
  watch(*clip, 1);
  clip->play();
  watch(*clip, 1);
  single->play();
  watch(*single, 2);
  testing_support::expectGolden("platform/golden/stop_and_play.txt", lines);
}

TEST_F(TimelineTest, AJumpToTheCurrentFrameRunsNothingAndPlaysOnFromThere) {
  // A bird of three stages resting on stop frames 1, 4 and 7.
  auto bird = std::make_shared<ScriptedClip>("bird", timeline("b", 10), std::vector<int>{1, 4, 7},
                                             std::vector<int>{1, 4, 7});
  stage().addChild(bird);
  frames(1);
  note("stage 1: gotoAndPlay(1) while resting on 1");
  bird->gotoAndPlay(1);
  watch(*bird, 4);
  note("stage 2: gotoAndPlay(4) while resting on 4");
  bird->gotoAndPlay(4);
  watch(*bird, 4);
  note("gotoAndStop(7) while on 7");
  bird->gotoAndStop(7);
  bird->where();
  note("last stage: gotoAndPlay(8)");
  bird->gotoAndPlay(8);
  watch(*bird, 4);
  note("a tap in mid-flight: gotoAndPlay(1), then gotoAndPlay(4) on frame 2");
  bird->gotoAndPlay(1);
  watch(*bird, 1);
  bird->gotoAndPlay(4);
  bird->where();
  watch(*bird, 2);
  testing_support::expectGolden("platform/golden/jump_to_current_frame.txt", lines);
}

TEST_F(TimelineTest, JumpsRunTheTargetScriptBeforeReturningAndUnknownLabelsStay) {
  auto clip =
      std::make_shared<ScriptedClip>("clip", timeline("sw", 3, {{"On", 1}, {"Off", 2}, {"End", 3}}),
                                     std::vector<int>{1, 2, 3}, std::vector<int>{1});
  stage().addChild(clip);
  frames(1);
  clip->gotoAndStop("Off");
  note("returned from gotoAndStop(\"Off\"), label " + clip->currentLabel());
  clip->gotoAndStop("Sideways");
  note("returned from gotoAndStop(\"Sideways\"), frame " + std::to_string(clip->currentFrame()));
  for (const auto& t : traces) note("trace: " + t);
  clip->gotoAndPlay("End");
  note("returned from gotoAndPlay(\"End\")");
  watch(*clip, 2);
  testing_support::expectGolden("platform/golden/jumps_and_labels.txt", lines);
}

// A leaf that says which symbol it was made from.
class Tagged : public Shape {
 public:
  explicit Tagged(std::string tag) : tag(std::move(tag)) { graphics().drawRect(0, 0, 10, 10); }
  std::string tag;
};

TEST_F(TimelineTest, ChildrenFollowTheFrameAndNamedFieldsFollowTheChildren) {
  Symbols::defineMaker("ipadSwitch", [] { return std::make_shared<Tagged>("ipad switch"); });
  Symbols::defineMaker("iphoneSwitch", [] { return std::make_shared<Tagged>("iphone switch"); });
  Symbols::defineMaker("background", [] { return std::make_shared<Tagged>("background"); });
  auto def = timeline("Screen", 2, {{"Ipad", 1}, {"Iphone", 2}});
  def->layers.resize(2);
  def->layers[0].spans.push_back({1, 2, "background", "bg", {{1, {}, false}}});
  def->layers[1].spans.push_back({1, 1, "ipadSwitch", "toSoundChange", {{1, {10, 20}, false}}});
  def->layers[1].spans.push_back({2, 2, "iphoneSwitch", "toSoundChange", {{2, {5, 6}, false}}});
  auto screen = std::make_shared<MovieClip>(def);
  screen->stop();
  Named<Tagged> toSoundChange{screen.get(), "toSoundChange"};
  auto describe = [&](const std::string& when) {
    std::string kids;
    for (int i = 0; i < screen->numChildren(); ++i) {
      auto* c = screen->getChildAt(i);
      auto* t = dynamic_cast<Tagged*>(c);
      kids += (i ? ", " : "") + (c->name.empty() ? std::string("(code)") : c->name) + "=" +
              (t ? t->tag : std::string("sprite"));
    }
    note(when + ": field -> " + (toSoundChange ? toSoundChange->tag : std::string("null")) +
         " at " + (toSoundChange ? std::to_string(int(toSoundChange->x)) : std::string("-")) +
         "; children [" + kids + "]");
  };
  describe("new");
  screen->addChild(std::make_shared<Sprite>());
  describe("code added a sprite");
  screen->gotoAndStop("Iphone");
  describe("gotoAndStop(\"Iphone\") returned");
  screen->gotoAndStop("Ipad");
  describe("gotoAndStop(\"Ipad\") returned");
  testing_support::expectGolden("platform/golden/children_and_fields.txt", lines);
}

TEST_F(TimelineTest, AClipOffTheDisplayListStillPlays) {
  auto clip = std::make_shared<ScriptedClip>("offstage", timeline("o", 3), std::vector<int>{2});
  EXPECT_EQ(clip->stage(), nullptr);
  watch(*clip, 4);
  testing_support::expectGolden("platform/golden/off_display_list.txt", lines);
}

// A clip that notes its second frame and then does what it is told.
class HookedClip : public MovieClip {
 public:
  HookedClip(const std::string& label, std::function<void()> onSecond = {})
      : MovieClip(timeline(label, 3)) {
    addFrameScript(1, [label, onSecond] {
      note(label + " on 2");
      if (onSecond) onSecond();
    });
  }
};

// Clips are visited in order of creation while others come and go around them: a clip
// destroyed by an earlier clip's script is not visited, a clip made during a frame starts
// with the next, and a crowd gone at once leaves the rest playing.
TEST_F(TimelineTest, ClipsComingAndGoingLeaveTheOthersPlayingInOrder) {
  const size_t before = MovieClip::liveCount();
  std::vector<std::shared_ptr<MovieClip>> crowd;
  for (int i = 0; i < 100; ++i) crowd.push_back(std::make_shared<MovieClip>(timeline("still", 1)));
  std::shared_ptr<MovieClip> victim, late;
  auto first = std::make_shared<HookedClip>("first", [&] {
    crowd.clear();
    victim.reset();
    late = std::make_shared<HookedClip>("late");
  });
  victim = std::make_shared<HookedClip>("victim");
  auto last = std::make_shared<HookedClip>("last");
  frames(4);
  EXPECT_EQ(lines, (std::vector<std::string>{"[frame 2] first on 2", "[frame 2] last on 2",
                                             "[frame 4] late on 2"}));
  EXPECT_EQ(MovieClip::liveCount(), before + 3);
}

// One frame in which a clip enters a scripted frame, a tween ends, a timer ticks and a
// posted delivery arrives.
class Owner : public EventDispatcher {
 public:
  void tweenDone() { note("tween complete"); }
  void tick(TimerEvent&) { note("timer tick"); }
};

TEST_F(TimelineTest, TheFramePhasesRunInAFixedOrder) {
  auto owner = std::make_shared<Owner>();
  auto clip = std::make_shared<ScriptedClip>("clip", timeline("p", 3), std::vector<int>{2});
  frames(1);  // the clip shows frame 1 once
  auto target = std::make_shared<Shape>();
  TweenLite::to(target, 0.001, {.x = 5, .onComplete = Callback(owner.get(), &Owner::tweenDone)});
  auto timer = std::make_shared<Timer>(1, 1);
  timer->addEventListener(TimerEvent::TIMER, owner.get(), &Owner::tick);
  timer->start();
  timer.reset();  // a running timer lives on by itself
  loop().post([] { note("delivery"); });
  note("one frame:");
  frames(1);
  testing_support::expectGolden("platform/golden/frame_phases.txt", lines);
}

}  // namespace
