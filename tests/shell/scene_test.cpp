#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/display/MovieClip.h"
#include "tests/shell/ShellFixture.h"
#include "tests/support/Ink.h"

using platform::MovieClip;

namespace {

class SceneTest : public testing_support::ShellFixture {
 protected:
  void SetUp() override {
    ShellFixture::SetUp();
    start(1536, "en");
  }
  MovieClip* clip(const char* name) { return dynamic_cast<MovieClip*>(menuChild(name)); }
  // Taps the clip, lets it play until it stops, and returns the frames it rested on and the
  // cue it played.
  std::string tapAndRest(const char* name) {
    log.clear();
    tap(clip(name));
    for (int i = 0; i < 600 && clip(name)->isPlaying(); ++i) frames(1);
    std::string cue = "none";
    for (const auto& l : log) {
      if (l.rfind("sound start ", 0) == 0 && l.find("Click") == std::string::npos) {
        cue = l.substr(12, l.find(' ', 12) - 12);
      }
    }
    return std::to_string(clip(name)->currentFrame()) + " " + cue;
  }
};

TEST_F(SceneTest, TheSmallBirdsFlyTheirRoutesAStageATap) {
  const std::vector<std::string> bird2 = {"9 zel.sounds.birdSound", "24 zel.sounds.birdSound",
                                          "1 zel.sounds.birdSound", "9 zel.sounds.birdSound"};
  for (const auto& expected : bird2) EXPECT_EQ(tapAndRest("smallBird2_mc"), expected);
  const std::vector<std::string> bird1 = {"17 zel.sounds.birdSound", "33 zel.sounds.birdSound",
                                          "52 zel.sounds.birdSound", "1 zel.sounds.birdSound"};
  for (const auto& expected : bird1) EXPECT_EQ(tapAndRest("smallBird1_mc"), expected);
}

// The next stage starts on a frame whose script stops the bird at once: the stage is skipped
// and the counter goes on all the same.
TEST_F(SceneTest, ATapInMidFlightSkipsToTheNextStop) {
  struct Case {
    const char* bird;
    int stops;      // the start of the second stage, a stop frame
    int restAfter;  // where the next tap, the third stage, leaves it
  };
  // The blue bird's third stage starts on another stop frame, 33, which it now jumps to
  // from 17 rather than plays on from: it stops there at once again.
  for (const Case& c : {Case{"smallBird2_mc", 9, 1}, Case{"smallBird1_mc", 17, 33}}) {
    SCOPED_TRACE(c.bird);
    log.clear();
    tap(clip(c.bird));  // the first stage
    ASSERT_TRUE(clip(c.bird)->isPlaying());
    tap(clip(c.bird));  // in mid-flight
    EXPECT_EQ(clip(c.bird)->currentFrame(), c.stops);
    EXPECT_FALSE(clip(c.bird)->isPlaying());
    EXPECT_EQ(countLog("sound start zel.sounds.birdSound"), 2u);
    EXPECT_EQ(tapAndRest(c.bird), std::to_string(c.restAfter) + " zel.sounds.birdSound");
  }
}

TEST_F(SceneTest, TheButterflyAlternatesItsTwoFlightsSilently) {
  auto* butterfly = clip("butterfly");
  EXPECT_EQ(tapAndRest("butterfly"), "196 none");
  EXPECT_EQ(butterfly->getChild<MovieClip>("butter_mc")->currentFrame(), 1);
  EXPECT_EQ(tapAndRest("butterfly"), "386 none");
  EXPECT_EQ(tapAndRest("butterfly"), "196 none");
}

TEST_F(SceneTest, TheToadRestsOnItsLastFrameUntilTappedAgain) {
  EXPECT_EQ(tapAndRest("toad_mc"), "145 zel.sounds.toadSound");
  EXPECT_EQ(tapAndRest("toad_mc"), "1 zel.sounds.toadSound");
  EXPECT_EQ(tapAndRest("toad_mc"), "145 zel.sounds.toadSound");
}

TEST_F(SceneTest, SheepAndFountainPlayWholeAndRestOnFrameOne) {
  for (const char* sheep : {"ship_mc", "ship2_mc", "ship3_mc"}) {
    EXPECT_EQ(tapAndRest(sheep), "1 zel.sounds.sheepSound") << sheep;
  }
  EXPECT_EQ(tapAndRest("fountain_mc"), "1 zel.sounds.waterSound");
}

TEST_F(SceneTest, ANewMenuStartsTheCountersAgain) {
  tapAndRest("smallBird2_mc");
  tapAndRest("butterfly");
  tap(menuChild("toCount"));
  tap(activityChild("toBackMenu"));
  EXPECT_EQ(tapAndRest("smallBird2_mc"), "9 zel.sounds.birdSound");
  EXPECT_EQ(tapAndRest("butterfly"), "196 none");
}

// The sun with all its rays stands inside the screen, off the "Learn Numbers" disc.
TEST_F(SceneTest, TheSunIsWholeAndClearOfTheFirstButton) {
  auto* menu = dynamic_cast<platform::DisplayObjectContainer*>(main->window());
  ASSERT_TRUE(menu);
  const testing_support::Ink sun(*menu, menuChild("Sun_mc"), 1024, 768);
  const testing_support::Ink disc(*menu, menuChild("toUchim"), 1024, 768);
  const platform::Rectangle b = sun.bounds();
  EXPECT_GE(b.x, 3);
  EXPECT_GE(b.y, 3);
  EXPECT_GT(disc.bounds().width, 0);
  EXPECT_FALSE(sun.near(disc, 4));
}

}  // namespace
